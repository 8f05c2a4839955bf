# Sourced by the scripts that run a program under a private session bus: starts the
# accessibility bus there and stops it again.

a11y_launcher=

a11y_bus_up() {
  dbus-send --session --print-reply --reply-timeout=2000 --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}

# The session bus normally starts the accessibility bus on first use; start it by hand where
# that activation is missing. Fails when the bus is still not up.
start_a11y_bus() {
  if ! a11y_bus_up; then
    /usr/libexec/at-spi-bus-launcher --launch-immediately 3>&- &
    a11y_launcher=$!
    for _ in $(seq 50); do a11y_bus_up && break; sleep 0.1; done
  fi
  a11y_bus_up
}

stop_a11y_bus() {
  if [[ -n $a11y_launcher ]]; then
    kill "$a11y_launcher" 2>/dev/null
    wait "$a11y_launcher" 2>/dev/null
  fi
}

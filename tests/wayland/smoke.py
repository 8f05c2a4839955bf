#!/usr/bin/python3
"""Drives Vantor as a Wayland client through accessibility actions, since nothing outside a
Wayland compositor can type into its windows.

Usage: smoke.py PROGRAM

Needs WAYLAND_DISPLAY, a session bus and the accessibility bus; the `run` script next to this
file provides them. Prints one line per check and a last line "N passed, M failed".
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "atspi"))

import pyatspi  # noqa: E402
from check_tree import (Bail, by_name, by_role, children, describe, find_app,  # noqa: E402
                        name_of, run_checks, states_of, top_window, wait_for)

SECTIONS = ["Check English", "Check Math", "Check Reading", "Check Science"]
EXIT_TIMEOUT = 5.0
# Two Usage/Mechanics questions right lift English off its lowest score of 1.
ENGLISH_ROW = "English: scale score 2, 1 percent at or below; 2 more correct answers give 3"


def act(acc, action_name):
    """Runs the named accessible action, as a screen reader's user would."""
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == action_name:
            return action.doAction(i)
    raise Bail(f"{describe(acc)} has no action {action_name!r}")


def press(r, window, name):
    button = by_name(window, name, pyatspi.ROLE_PUSH_BUTTON)
    r.gate(f"\"{name_of(window)}\" has a \"{name}\" button", button is not None)
    act(button, "Press")


def gone(app, title):
    return wait_for(lambda: top_window(app, title) is None)


def open_window(r, app, main, button, title):
    press(r, main, button)
    window = wait_for(lambda: top_window(app, title))
    r.gate(f"\"{button}\" opens \"{title}\"", window is not None,
           "top-level children: " + ", ".join(describe(w) for w in children(app)))
    return window


def step_sections(r, app, main):
    """Opens every section in turn, ticks English's first two questions, and closes each."""
    for caption in SECTIONS:
        section = open_window(r, app, main, caption, caption)
        boxes = by_role(section, pyatspi.ROLE_CHECK_BOX)
        r.check(f"\"{caption}\" shows its questions", len(boxes) >= 40, f"found {len(boxes)}")
        if caption == "Check English":
            for box in boxes[:2]:
                act(box, "Toggle")
                r.check(f"{name_of(box)} ticks",
                        wait_for(lambda b=box: pyatspi.STATE_CHECKED in states_of(b)) is True,
                        describe(box))
        press(r, section, "Done")
        r.gate(f"\"Done\" closes \"{caption}\"", gone(app, caption) is True)


def step_results(r, app, main):
    results = open_window(r, app, main, "Show Results", "Test Results")
    rows = [name_of(n) or "" for n in by_role(results, pyatspi.ROLE_LABEL)]
    r.check("the results count the ticked question", ENGLISH_ROW in rows, "; ".join(rows))
    press(r, results, "Close")
    r.gate("\"Close\" closes the results", gone(app, "Test Results") is True)


def steps_over_wayland(r, proc):
    app = wait_for(lambda: find_app(proc.pid))
    r.gate("the program joins the accessibility tree", app is not None)
    main_window = wait_for(lambda: top_window(app, "Vantor"))
    r.gate("the main window shows", main_window is not None,
           ", ".join(describe(w) for w in children(app)))
    step_sections(r, app, main_window)
    step_results(r, app, main_window)
    press(r, main_window, "Exit")
    try:
        status = proc.wait(timeout=EXIT_TIMEOUT)
    except subprocess.TimeoutExpired:
        status = None
    r.check(f"\"Exit\" ends the program with status 0 within {EXIT_TIMEOUT:g} seconds",
            status == 0, "still running" if status is None else f"exit status {status}")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: smoke.py PROGRAM")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="wayland")
    env.pop("DISPLAY", None)  # no X fallback: Wayland or nothing
    return run_checks(os.path.abspath(sys.argv[1]), env, steps_over_wayland)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Drives Vantor from the keyboard and checks, step by step, what a screen reader is told.

Usage: check_tree.py PROGRAM

Needs an X display with nothing else on it, a session bus and the accessibility bus; the
`run` script next to this file provides all three. Keys go through xdotool to whichever
window has the X input focus, as a user's keys would. Everything is read from the AT-SPI
tree, never from pixels.
"""

import os
import re
import subprocess
import sys
import time
import traceback

import pyatspi

STEP_TIMEOUT = float(os.environ.get("ATSPI_STEP_TIMEOUT", "8"))
EXIT_TIMEOUT = 5.0
POLL = 0.05

MAIN_BUTTONS = ["Check English", "Check Math", "Check Reading", "Check Science",
                "Show Results", "Exit"]
MAIN_ACCESS_KEYS = ["Alt+E", "Alt+M", "Alt+R", "Alt+S", "Alt+W", "Alt+X"]

# Two Usage/Mechanics questions ticked, nothing else: English is the only row off its
# lowest score (raw 2 gives 2), and every row sits at 1 percent.
EXPECTED_RESULTS = [
    ("English", 2, 1),
    ("Usage/Mechanics", 1, 1),
    ("Rhetorical Skills", 1, 1),
    ("Mathematics", 2, 1),
    ("Pre-Algebra/Elem Algebra", 1, 1),
    ("Inter Algebra/Coord Geometry", 1, 1),
    ("Plane Geometry/Trigonometry", 3, 1),
    ("Reading", 1, 1),
    ("Social Studies/Sciences", 1, 1),
    ("Arts/Literature", 1, 1),
    ("Science Reasoning", 2, 1),
    ("Composite", 2, 1),
]
# With English raw 2 and the rest at 0: English needs raw 4 for 3; two answers in Mathematics,
# Reading or Science lift a scale score enough for a mean of 2.5.
EXPECTED_NEXT_SCORES = [
    ("English", "2 more correct answers give 3"),
    ("Composite",
     "2 more correct answers in Mathematics, Reading or Science Reasoning: a Composite of 3"),
]
# A row's name ends with what its next score costs, as its description tells it.
RESULT_SENTENCE = re.compile(r"^(.+): scale score (\d+), (\d+) percent at or below; (.+)$")
QUESTION_NAME = re.compile(r"^Question (\d+), key ([A-Z])$")


class Bail(Exception):
    """A step could not reach the state the next steps need."""


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, label, ok, detail=""):
        if not isinstance(ok, bool):  # an accessible object's truth is its child count
            raise TypeError(f"check {label!r} got {type(ok).__name__}, not bool")
        if ok:
            self.passed += 1
            print(f"ok - {label}", flush=True)
        else:
            self.failed += 1
            print(f"not ok - {label}" + (f": {detail}" if detail else ""), flush=True)
        return ok

    def gate(self, label, ok, detail=""):
        if not self.check(label, ok, detail):
            raise Bail(label)


# --- reading the tree -------------------------------------------------------------------

def children(acc):
    try:
        return [c for c in acc if c is not None]
    except Exception:  # the object went away while we looked
        return []


def descendants(acc):
    stack = list(reversed(children(acc)))
    while stack:
        node = stack.pop()
        yield node
        stack.extend(reversed(children(node)))


def name_of(acc):
    try:
        return acc.name
    except Exception:
        return None


def role_of(acc):
    try:
        return acc.getRole()
    except Exception:
        return None


def states_of(acc):
    try:
        return set(acc.getState().getStates())
    except Exception:
        return set()


def state_names(acc):
    return sorted(pyatspi.stateToString(s) for s in states_of(acc))


def role_name(role):
    return role.value_nick.replace("-", " ") if role is not None else "?"


def describe(acc):
    return f"[{role_name(role_of(acc))}] {name_of(acc)!r}"


def wait_for(probe, timeout=STEP_TIMEOUT):
    """Polls `probe` until it returns something truthy; returns its last answer."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Exception:
            value = None
        # Not plain truthiness: pyatspi gives objects a length, so a leaf would count as false.
        if (value is not None and value is not False) or time.monotonic() >= deadline:
            return value
        time.sleep(POLL)


def find_app(pid):
    for app in children(pyatspi.Registry.getDesktop(0)):
        try:
            if app.get_process_id() == pid:
                # Read every property live: a stale cache would hide the very changes we test.
                app.setCacheMask(pyatspi.cache.NONE)
                return app
        except Exception:
            continue
    return None


def top_window(app, title):
    for window in children(app):
        if name_of(window) == title and pyatspi.STATE_SHOWING in states_of(window):
            return window
    return None


def focused_in(window):
    for node in descendants(window):
        if pyatspi.STATE_FOCUSED in states_of(node):
            return node
    return None


def by_role(window, role):
    return [n for n in descendants(window) if role_of(n) == role]


def same(a, b):
    """Whether two handles name one object: their object paths agree."""
    try:
        return a is not None and b is not None and a.path == b.path
    except Exception:
        return False


def press_binding(acc):
    """The key binding of the object's Press action, as a screen reader reads it out."""
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return None
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            return action.getKeyBinding(i)
    return None


def by_name(window, name, role=None):
    for node in descendants(window):
        if name_of(node) == name and (role is None or role_of(node) == role):
            return node
    return None


# --- the keyboard -----------------------------------------------------------------------

def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True, timeout=10)


def give_focus_to(title):
    """Puts the X input focus on the window titled `title`.

    This display has no window manager, so this stands in for one: it focuses a program's
    first window, and picks the window left on top when the focused one closes.
    """
    try:
        pattern = "^" + re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", title) + "$"
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", pattern],
                               capture_output=True, text=True, timeout=STEP_TIMEOUT)
        ids = found.stdout.split()
        if not ids:
            return False
        subprocess.run(["xdotool", "windowfocus", "--sync", ids[0]], check=True,
                       timeout=STEP_TIMEOUT)
    except (subprocess.TimeoutExpired, subprocess.CalledProcessError):
        return False
    return True


def back_to(window, title):
    """After the focused window closed: is `window` active again, by Qt or a stand-in manager?"""
    def active():
        return pyatspi.STATE_ACTIVE in states_of(window)
    if wait_for(active, timeout=1.0):
        return True
    return give_focus_to(title) and wait_for(active)


# --- the steps --------------------------------------------------------------------------

def step_main_window(r, proc):
    app = wait_for(lambda: find_app(proc.pid))
    r.gate("the program registers as an application on the accessibility bus",
           app is not None, f"no application with process id {proc.pid}")
    r.check("the application is named Vantor", name_of(app) == "Vantor",
            f"it is named {name_of(app)!r}")

    main = wait_for(lambda: top_window(app, "Vantor"))
    r.gate("the main window \"Vantor\" is in the tree and showing", main is not None,
           "top-level children: " + ", ".join(describe(w) for w in children(app)))
    r.check("the main window has the role frame", role_of(main) == pyatspi.ROLE_FRAME,
            f"its role is {role_name(role_of(main))}")

    wrong = []
    for label in MAIN_BUTTONS:
        button = by_name(main, label)
        if button is None:
            wrong.append(f"{label!r} missing")
        elif role_of(button) != pyatspi.ROLE_PUSH_BUTTON:
            wrong.append(f"{label!r} is {role_name(role_of(button))}")
        elif not {pyatspi.STATE_FOCUSABLE, pyatspi.STATE_ENABLED} <= states_of(button):
            wrong.append(f"{label!r} states {state_names(button)}")
    shown = [name_of(b) for b in by_role(main, pyatspi.ROLE_PUSH_BUTTON)]
    r.check("the main window shows the six push buttons, enabled and focusable",
            not wrong and shown == MAIN_BUTTONS, "; ".join(wrong) + f" (push buttons: {shown})")

    bindings = []
    for label in MAIN_BUTTONS:
        button = by_name(main, label)
        bindings.append(press_binding(button) if button is not None else None)
    r.check("the six buttons announce their access keys Alt+E, M, R, S, W, X",
            [(b or "").lower() for b in bindings] == [k.lower() for k in MAIN_ACCESS_KEYS],
            f"they announce {bindings}")

    r.gate("the main window can be given the keyboard focus", give_focus_to("Vantor"),
           "xdotool found no visible window titled Vantor")
    focus = wait_for(lambda: focused_in(main))
    r.check("\"Check English\" has the focus when the program starts",
            focus is not None and name_of(focus) == "Check English",
            f"focus is on {describe(focus) if focus else 'nothing'}")
    return app, main


def count_labels(window):
    return [name_of(n) for n in by_role(window, pyatspi.ROLE_LABEL)
            if re.search(r": \d+ of \d+ correct$", name_of(n) or "")]


def open_dialog(r, app, keys, keys_said, title):
    """Presses `keys` and checks that they open the dialog `title` and make it active."""
    key(keys)
    dialog = wait_for(lambda: top_window(app, title))
    r.gate(f"{keys_said} opens the \"{title}\" window", dialog is not None,
           "top-level children: " + ", ".join(describe(w) for w in children(app)))
    r.check(f"\"{title}\" has the role dialog and becomes active",
            role_of(dialog) == pyatspi.ROLE_DIALOG
            and wait_for(lambda: pyatspi.STATE_ACTIVE in states_of(dialog)),
            f"{describe(dialog)} states {state_names(dialog)}")
    return dialog


def step_open_english(r, app):
    english = open_dialog(r, app, "alt+e", "Alt+E", "Check English")

    boxes = by_role(english, pyatspi.ROLE_CHECK_BOX)
    names = [name_of(b) for b in boxes]
    r.check("it has 75 check boxes", len(boxes) == 75, f"found {len(boxes)}")
    parsed = [QUESTION_NAME.match(n or "") for n in names]
    numbers = [int(m.group(1)) for m in parsed if m]
    r.check("every check box is named \"Question N, key X\", questions 1 to 75 in order",
            all(parsed) and numbers == list(range(1, 76)),
            f"names not matching: {[n for n, m in zip(names, parsed) if not m][:5]}, "
            f"numbers {numbers[:5]}...")
    # The printed form alternates its letter sets: A-D for odd questions, F-J for even ones.
    off = [n for n, m in zip(names, parsed)
           if m and m.group(2) not in ("ABCD" if int(m.group(1)) % 2 else "FGHJ")]
    r.check("each key letter comes from its question's letter set (A-D odd, F-J even)",
            all(parsed) and not off, f"out of place: {off[:5]}")
    for name in ["Question 1, key D", "Question 12, key J", "Question 75, key A"]:
        r.check(f"a check box is named \"{name}\"", name in names)
    ticked = [name_of(b) for b in boxes if pyatspi.STATE_CHECKED in states_of(b)]
    r.check("no question is ticked yet", not ticked, f"ticked: {ticked}")
    unfocusable = [name_of(b) for b in boxes if pyatspi.STATE_FOCUSABLE not in states_of(b)]
    r.check("every question is focusable", not unfocusable, f"not focusable: {unfocusable[:5]}")

    expected = ["Usage/Mechanics: 0 of 40 correct", "Rhetorical Skills: 0 of 35 correct",
                "Total: 0 of 75 correct"]
    counts = count_labels(english)
    r.check("the count labels read 0 of 40, 0 of 35 and 0 of 75", counts == expected,
            f"they read {counts}")

    done = by_name(english, "Done", pyatspi.ROLE_PUSH_BUTTON)
    r.check("\"Done\" is a push button and the default one",
            done is not None and pyatspi.STATE_IS_DEFAULT in states_of(done),
            f"{describe(done)} states {state_names(done)}" if done else "no Done push button")

    focus = wait_for(lambda: focused_in(english))
    r.gate("the first question has the focus", bool(boxes) and same(focus, boxes[0]),
           f"focus is on {describe(focus) if focus else 'nothing'}")
    return english, boxes


def checked(box):
    return pyatspi.STATE_CHECKED in states_of(box)


def ticked_numbers(boxes):
    """Question numbers of the ticked boxes, counting the boxes in the tree's order."""
    return [i + 1 for i, box in enumerate(boxes) if checked(box)]


def step_tick_two(r, english, boxes):
    first, second = boxes[0], boxes[1]
    key("space")
    r.check("Space ticks question 1 (state checked)", wait_for(lambda: checked(first)),
            f"states {state_names(first)}")

    key("Tab")
    moved = wait_for(lambda: pyatspi.STATE_FOCUSED in states_of(second))
    r.gate("Tab moves the focus to question 2", moved,
           f"focus is on {describe(focused_in(english) or english)}")
    r.check("question 2 is named \"Question 2, key G\"", name_of(second) == "Question 2, key G",
            f"it is named {name_of(second)!r}")
    r.check("question 2 is still unticked before Space", not checked(second))

    key("space")
    r.check("Space ticks question 2", wait_for(lambda: checked(second)),
            f"states {state_names(second)}")
    r.check("question 1 stays ticked", checked(first))
    r.check("exactly questions 1 and 2 are ticked", ticked_numbers(boxes) == [1, 2],
            f"ticked: {[name_of(b) for b in boxes if checked(b)]}")

    expected = ["Usage/Mechanics: 2 of 40 correct", "Rhetorical Skills: 0 of 35 correct",
                "Total: 2 of 75 correct"]
    counts = wait_for(lambda: count_labels(english) == expected and expected) \
        or count_labels(english)
    r.check("the count labels now read 2 of 40, 0 of 35 and 2 of 75", counts == expected,
            f"they read {counts}")


def step_close_english(r, app, main, english, boxes):
    key("Escape")
    # Shift+Tab after Esc: once its focus move shows, Esc has been handled as well.
    key("shift+Tab")
    moved = wait_for(lambda: pyatspi.STATE_FOCUSED in states_of(boxes[0]))
    r.check("after Esc the window still answers keys (Shift+Tab back to question 1)", moved,
            f"focus is on {describe(focused_in(english) or english)}")
    still_open = top_window(app, "Check English") is not None
    r.check("Esc leaves \"Check English\" open", still_open)
    if still_open:
        r.check("Esc changes no tick", ticked_numbers(boxes) == [1, 2],
                f"ticked: {[name_of(b) for b in boxes if checked(b)]}")
        key("Return")
        gone = wait_for(lambda: top_window(app, "Check English") is None)
        r.gate("Enter closes \"Check English\" (it leaves the tree)", gone,
               "still there: " + ", ".join(describe(w) for w in children(app)))
    r.gate("the main window is active again", back_to(main, "Vantor"),
           f"main window states {state_names(main)}")


def step_results(r, app):
    results = open_dialog(r, app, "alt+w", "Alt+W", "Test Results")

    sentences = [name_of(n) for n in by_role(results, pyatspi.ROLE_LABEL)
                 if RESULT_SENTENCE.match(name_of(n) or "")]
    expected = [f"{row}: scale score {score}, {percent} percent at or below"
                for row, score, percent in EXPECTED_RESULTS]
    r.check("twelve row captions read as sentences", len(sentences) == 12,
            f"found {len(sentences)}: {sentences}")
    for want in expected:
        r.check(f"a row reads \"{want}; ...\"", any(s.startswith(want + "; ") for s in sentences),
                "rows read: " + "; ".join(s for s in sentences
                                          if s.startswith(want.split(":")[0] + ":")))
    r.check("the rows come in the table's order",
            [s.split(";")[0] for s in sentences] == expected)

    descriptions = {row: None for row, _, _ in EXPECTED_RESULTS}
    costs = {}
    for node in by_role(results, pyatspi.ROLE_LABEL):
        match = RESULT_SENTENCE.match(name_of(node) or "")
        if match and match.group(1) in descriptions:
            costs[match.group(1)] = match.group(4)
            try:
                descriptions[match.group(1)] = node.description
            except Exception:
                pass
    for row, want in EXPECTED_NEXT_SCORES:
        r.check(f"the {row} row is described as \"{want}\"", descriptions[row] == want,
                f"it is described as {descriptions[row]!r}")
    spoken = [row for row, cost in costs.items()
              if descriptions[row] and cost == descriptions[row][0].lower() + descriptions[row][1:]]
    r.check("every row's name ends with the cost its description tells", len(spoken) == 12,
            "names and descriptions: " + "; ".join(f"{row}: {costs.get(row)!r} / {d!r}"
                                                    for row, d in descriptions.items()))

    bars = by_role(results, pyatspi.ROLE_PROGRESS_BAR)
    r.check("twelve bars have the role progress bar", len(bars) == 12, f"found {len(bars)}")
    r.check("the bars are named after their rows, in order",
            [name_of(b) for b in bars] == [row for row, _, _ in EXPECTED_RESULTS],
            f"names {[name_of(b) for b in bars]}")
    wrong = []
    for bar in bars:
        try:
            value = bar.queryValue()
            reading = (value.currentValue, value.minimumValue, value.maximumValue)
        except NotImplementedError:
            wrong.append(f"{name_of(bar)}: no Value interface")
            continue
        percent = next((p for row, _, p in EXPECTED_RESULTS if row == name_of(bar)), None)
        if reading != (percent, 0, 100):
            wrong.append(f"{name_of(bar)}: value, minimum, maximum {reading}, "
                         f"expected ({percent}, 0, 100)")
    r.check("each bar's Value is its row's percent, on a scale of 0 to 100",
            len(bars) == 12 and not wrong, "; ".join(wrong))

    printing = by_name(results, "Print", pyatspi.ROLE_PUSH_BUTTON)
    closing = by_name(results, "Close", pyatspi.ROLE_PUSH_BUTTON)
    r.check("the window has the push buttons \"Print\" and \"Close\"",
            printing is not None and closing is not None)
    focus = wait_for(lambda: focused_in(results))
    r.gate("\"Print\" has the focus", focus is not None and name_of(focus) == "Print"
           and role_of(focus) == pyatspi.ROLE_PUSH_BUTTON,
           f"focus is on {describe(focus) if focus else 'nothing'}")
    return results


def step_print_and_close(r, app, main, results):
    key("Return")

    def print_dialog():
        window = top_window(app, "Print Results")
        return window if window is not None and pyatspi.STATE_ACTIVE in states_of(window) \
            else None
    dialog = wait_for(print_dialog)
    r.gate("Enter on \"Print\" opens an active dialog titled \"Print Results\"",
           dialog is not None,
           "top-level children: " + ", ".join(f"{describe(w)} {state_names(w)}"
                                               for w in children(app)))
    r.check("\"Print Results\" has the role dialog", role_of(dialog) == pyatspi.ROLE_DIALOG,
            f"its role is {role_name(role_of(dialog))}")

    key("Escape")
    r.gate("Esc cancels \"Print Results\" (it leaves the tree)",
           wait_for(lambda: top_window(app, "Print Results") is None),
           "still there: " + ", ".join(describe(w) for w in children(app)))
    r.check("\"Test Results\" is still open", top_window(app, "Test Results") is not None)
    r.gate("\"Test Results\" is active again", back_to(results, "Test Results"),
           f"states {state_names(results)}")

    key("Escape")
    r.gate("Esc closes \"Test Results\" (it leaves the tree)",
           wait_for(lambda: top_window(app, "Test Results") is None),
           "still there: " + ", ".join(describe(w) for w in children(app)))
    r.gate("the main window is active again", back_to(main, "Vantor"),
           f"main window states {state_names(main)}")


def step_exit(r, proc, pid):
    key("alt+x")
    try:
        status = proc.wait(timeout=EXIT_TIMEOUT)
    except subprocess.TimeoutExpired:
        status = None
    r.check(f"Alt+X ends the program with status 0 within {EXIT_TIMEOUT:g} seconds",
            status == 0,
            "still running" if status is None else f"exit status {status}")
    r.check("the application leaves the accessibility tree",
            wait_for(lambda: find_app(pid) is None))


def run_checks(program, env, steps):
    """Starts PROGRAM with ENV, runs steps(r, proc) against it and prints the summary line.
    Returns the exit status: 0 only when every check passed."""
    # Touch the desktop first, so that the registry runs before the program looks for it.
    pyatspi.Registry.getDesktop(0)

    r = Report()
    # The program's own output is diagnostics, kept apart from the check lines.
    proc = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL, stdout=sys.stderr)
    try:
        steps(r, proc)
    except Bail as stop:
        print(f"# stopped after \"{stop}\": the later steps depend on it", flush=True)
    except Exception as error:  # pylint: disable=broad-except
        traceback.print_exc()
        r.check("the run finished without an error in the checker", False, repr(error))
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait(timeout=10)
    print(f"{r.passed} passed, {r.failed} failed", flush=True)
    return 0 if r.failed == 0 and r.passed > 0 else 1


def steps_over_x11(r, proc):
    app, main_window = step_main_window(r, proc)
    english, boxes = step_open_english(r, app)
    step_tick_two(r, english, boxes)
    step_close_english(r, app, main_window, english, boxes)
    results = step_results(r, app)
    step_print_and_close(r, app, main_window, results)
    step_exit(r, proc, proc.pid)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_tree.py PROGRAM")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    return run_checks(os.path.abspath(sys.argv[1]), env, steps_over_x11)


if __name__ == "__main__":
    sys.exit(main())

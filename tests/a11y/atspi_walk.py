#!/usr/bin/env python3
"""Walks every window of a11y_windows over AT-SPI and fails on a control that takes the keyboard focus but
has no accessible name or no description of what it does, and on a window that is not there to walk.

    atspi_walk.py PROGRAM   (run inside a private D-Bus session with DISPLAY set)
"""
import subprocess
import sys
import time

import pyatspi

WINDOWS = [
    "MainMsg", "MainMsgReading", "About", "Notifier", "frmStubNotifier", "AutoDial", "Callers", "GetDir", "GetDir2", "Preferences",
    "PrintMsg", "frmDataOptions", "frmInputBox", "frmLogOptions", "frmRecipients", "ImapLogonDialog",
    "MailroomLogon", "MailroomPickName", "MailroomAddress", "History", "Reports", "HistoryMessage", "WaitBox",
]
# What a screen reader must be able to say: the picture buttons, the time field, the lists and the two kinds
# of "Returned Call" by their names.
EXPECTED = {
    "MainMsg": ["Recipient pick list", "Check names", "Address book", "Dial", "Time", "Pending Messages",
                "Returned Call", "Follow-up: Returned Call", "unread, urgent", "Jane Caller"],
    "MailroomAddress": ["Address book", "Recipients"],
    # Labels that show data say it: the sender with the word before it, the banner as it reads now.
    "MainMsgReading": ["By: Front Desk", "Urgent Message"],
}

# The painted frames, read as named groups.
GROUPS = {
    "MainMsg": ["Phone message", "Pending phone messages"],
    "Preferences": ["Action Defaults", "New Phone Messages", "Other Preferences"],
    "PrintMsg": ["Printer"],
    "AutoDial": ["Number to dial", "Modem setup"],
    "About": ["About Callnote"],
    "Notifier": ["New phone messages"],
    "frmStubNotifier": ["New phone message"],
}
# Parts of a control that take no focus of their own although AT-SPI marks them focusable.
PARTS = {pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU, pyatspi.ROLE_SEPARATOR}


def walk(node, path, problems, names, groups, depth=0):
    if depth > 40:
        return
    try:
        role = node.getRole()
        name = node.name or ""
        states = node.getState()
    except Exception as e:  # an object that went away while walked
        problems.append(f"{path}: unreadable ({e})")
        return
    names.add(name)
    # Qt hands a grouping to AT-SPI as a panel, as it does a group box.
    if role in (pyatspi.ROLE_GROUPING, pyatspi.ROLE_PANEL) and name and node.childCount > 0:
        groups.add(name)
    here = f"{path}/{node.getRoleName()}" + (f"[{name}]" if name else "")
    if states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING) and role not in PARTS:
        if not name.strip() and role not in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM):
            problems.append(f"{here}: a focusable {node.getRoleName()} with no name")
        cells = (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_COLUMN_HEADER)
        if role not in cells and not (node.description or "").strip():
            problems.append(f"{here}: a focusable {node.getRoleName()} that does not say what it does")
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, here, problems, names, groups, depth + 1)


def open_windows(program, env=None):
    """Starts PROGRAM and waits until all its windows are on the accessibility bus. Returns the process,
    the first line it printed after "ready" (the language it loaded) and its application node; the node is
    None when the windows did not come."""
    process = subprocess.Popen([program], stdout=subprocess.PIPE, text=True, env=env)
    line = process.stdout.readline().split()
    if not line or line[0] != "ready":
        print("the windows did not open", file=sys.stderr)
        return process, "", None
    deadline = time.time() + 20
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            try:
                # An earlier run's program may still be leaving the bus: only this process's windows count.
                a = desktop.getChildAtIndex(i)
                if a is None or a.get_process_id() != process.pid or a.childCount < len(WINDOWS):
                    continue
                titles = {a.getChildAtIndex(j).name for j in range(a.childCount)}
            except Exception:
                continue
            if set(WINDOWS) <= titles:
                return process, " ".join(line[1:]), a
        time.sleep(0.2)
    print("the program's windows are not on the accessibility bus", file=sys.stderr)
    return process, "", None


def close(process):
    process.terminate()
    process.wait(5)


def main():
    program, _, app = open_windows(sys.argv[1])
    try:
        if app is None:
            return 1
        failures = 0
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window.name not in WINDOWS:
                continue
            problems, names, groups = [], set(), set()
            walk(window, "", problems, names, groups)
            for wanted in GROUPS.get(window.name, []):
                if wanted not in groups:
                    problems.append(f"/{window.name}: no group {wanted!r} holding controls")
            for wanted in EXPECTED.get(window.name, []):
                if wanted not in names:
                    problems.append(f"/{window.name}: no control named {wanted!r}")

            for p in problems:
                print(p)
            failures += len(problems)
            print(f"{window.name}: {len(names)} names, {len(problems)} problems")
        return 1 if failures else 0
    finally:
        close(program)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Drives a running kelvas from the keyboard alone (xdotool) and checks, in
the AT-SPI tree and its events, what a screen reader gets on the way:

- every field's description is its caption's help;
- F1 and the status line's messages come as notifications a reader speaks;
- the menu items show their Ctrl keys, and Alt and a letter open a menu;
- Escape closes the converter and the maps;
- a square is picked on a map with the arrows and Enter;
- a map's window taken up again for another map says its new name, and no
  window repeats what it announced before it was last closed.

Each check prints "ok" or "FAIL" with what was found. Exit status 0: all
passed; 1: some failed; 2: the program was not found on the bus.

Run it through tools/atspi_keyboard_paths.sh, which starts the program on a
private display and bus.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

MAIN_TITLE = "TALVEN (Cruise Summary Report) - Form Entry"

failures = []
notifications = []
shown_menus = []  # the names of the items whose menus came up
activated = []  # the names of the windows as a reader hears them come up


def check(what, passed, found=""):
    print("%-4s %s%s" % ("ok" if passed else "FAIL", what, (": %r" % found) if found else ""))
    if not passed:
        failures.append(what)


def pump(seconds=0.5):
    """Lets the events of the last moments arrive. In the event loop a
    screen reader runs, so that names come from what the program told, as
    a reader gets them, not asked afresh."""
    def stop():
        Atspi.event_quit()
        return False
    GLib.timeout_add(int(seconds * 1000), stop)
    Atspi.event_main()


def wait_for(predicate, seconds=8.0):
    end = time.time() + seconds
    while time.time() < end:
        pump(0.1)
        value = predicate()
        if value:
            return value
    return None


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
        pump(0.3)


def on_showing(event):
    source = event.source
    try:
        if event.detail1 != 1:
            return
        if source.getRole() == pyatspi.ROLE_NOTIFICATION:
            notifications.append(source.name)
        elif source.getRole() == pyatspi.ROLE_POPUP_MENU and source.parent is not None:
            shown_menus.append(source.parent.name)
    except Exception:  # an object gone meanwhile
        pass


def on_activate(event):
    try:
        activated.append(event.source.name)
    except Exception:  # a window gone meanwhile
        pass


def find_app(name, timeout=20.0):
    return wait_for(lambda: next((a for a in pyatspi.Registry.getDesktop(0)
                                  if a is not None and a.name == name), None), timeout)


def children(node):
    try:
        return [c for c in node if c is not None]
    except Exception:
        return []


def frame(app, start):
    """The shown window whose title starts so; a closed one may live on hidden."""
    for w in children(app):
        try:
            if w.getRoleName() == "frame" and w.name.startswith(start) and \
                    w.getState().contains(pyatspi.STATE_VISIBLE):
                return w
        except Exception:  # a window closing meanwhile
            pass
    return None


def wait_frame(app, start, gone=False):
    if gone:
        return wait_for(lambda: frame(app, start) is None)
    return wait_for(lambda: frame(app, start))


def descendants(node, role):
    for child in children(node):
        if child.getRole() == role:
            yield child
        yield from descendants(child, role)


def named(node, role, name):
    return next((c for c in descendants(node, role) if c.name == name), None)


def field(node, name):
    """A text field by its name; Qt gives single-line fields the text role."""
    return named(node, pyatspi.ROLE_TEXT, name) or named(node, pyatspi.ROLE_ENTRY, name)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def focused(app):
    for w in children(app):
        for node in [w] + list(descendants(w, pyatspi.ROLE_ENTRY)) + \
                list(descendants(w, pyatspi.ROLE_LIST)) + list(descendants(w, pyatspi.ROLE_PANEL)):
            try:
                if node.getState().contains(pyatspi.STATE_FOCUSED):
                    return node
            except Exception:
                pass
    return None


def main():
    app = find_app("KELVAS")
    if app is None:
        print("kelvas is not on the accessibility bus", file=sys.stderr)
        return 2
    main_window = wait_frame(app, MAIN_TITLE)
    # Registered once the program is up: it asks which events are wanted
    # when it starts and when a listener comes, and might miss one that
    # came while it started.
    pump(1)
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_activate, "window:activate")
    # A reader listens for new names; the program sends them only then.
    pyatspi.Registry.registerEventListener(lambda event: None,
                                           "object:property-change:accessible-name")
    pump(1)

    # The menus: Ctrl keys of the File items, Alt+F opening File.
    new = next(i for i in descendants(main_window, pyatspi.ROLE_MENU_ITEM) if i.name == "New")
    binding = new.queryAction().getKeyBinding(0)
    check("File > New tells its key", "Ctrl+N" in binding or "<Control>n" in binding, binding)
    keys("alt+f")
    check("Alt+F opens File", wait_for(lambda: "File" in shown_menus, 3) is not None, shown_menus)
    keys("Escape", "Escape")

    # A status message: ClearForms > Page1 by its keys.
    notifications.clear()
    keys("alt+c", "p")
    check("the status line's message is announced",
          wait_for(lambda: "Page 1 cleared" in notifications, 3) is not None, notifications)

    # Page 1 by Forms > General: the field's description, and F1.
    keys("alt+o", "g")
    general = wait_frame(app, "Cruise Summary Report -  General")
    form_id = field(general, "Form ID")
    description = form_id.description if form_id else ""
    check("Form ID is described by its help", description.startswith("ID: This field"),
          description[:40])
    notifications.clear()
    keys("F1")
    check("F1 announces the help",
          wait_for(lambda: any(n.startswith("ID: This field") for n in notifications), 3)
          is not None, [n[:30] for n in notifications])

    # Page 3 by page 1's own menu from the keyboard: a right-hand field.
    keys("alt+o")
    observations = wait_frame(app, "Cruise Summary Report - Page 3")
    right = field(observations, "No., row 20") if observations else None
    description = right.description if right else ""
    check("page 3's right half is described by the left caption's help",
          description.startswith("OBSERVATIONS"), description[:40])

    # The converter: opened from the main window's keys, closed by Escape.
    keys("alt+g")  # page 3's General
    wait_frame(app, "Cruise Summary Report -  General")
    subprocess.run(["xdotool", "search", "--name", "^TALVEN", "windowactivate", "--sync"],
                   check=False)
    pump(0.5)
    keys("alt+u", "o")
    converter = wait_frame(app, "Our2inf")
    check("Utility > Our2inf by its keys opens the converter", converter is not None)
    keys("Escape")
    check("Escape closes the converter",
          converter is not None and wait_frame(app, "Our2inf", gone=True) is not None)

    # A map: page 2, its IHB Areas/Marsden Squares > North Atlantic > North
    # Atlantic Ocean, then the arrows and Enter.
    keys("alt+o", "l")
    location = wait_frame(app, "Cruise Summary Report - Location")
    keys("alt+i", "n", "n")
    atlantic = wait_frame(app, "Marsden Squares - North Atlantic")
    check("the North Atlantic map opens from the keyboard", atlantic is not None)
    notifications.clear()
    keys("Right", "Down")
    readout = field(atlantic, "Position and Marsden square") \
        if atlantic else None
    shown = text_of(readout) if readout else ""
    check("the arrows move the mark, the read-out follows and is announced",
          "Marsden Square:" in shown and shown.strip() in notifications, [shown, notifications])
    keys("Return")
    slot = field(location, "Area 1") if location else None
    added = text_of(slot) if slot else ""
    code = shown.split("Marsden Square: ")[-1]
    check("Enter adds the marked 5-degree square", added and added == code[:5],
          "%s from %s" % (added, code))
    keys("Escape")
    check("Escape closes the map", atlantic is not None and
          wait_frame(app, "Marsden Squares - North Atlantic", gone=True) is not None)
    # The closed map's window comes back for the next map: a reader that
    # keeps what it was told must hear the new map's name.
    notifications.clear()
    activated.clear()
    keys("alt+i", "n", "s")
    check("the next map's window is called by its own name",
          wait_for(lambda: "North Sea" in activated, 3) is not None, activated)
    pump(1)
    check("and repeats no earlier announcement", not notifications, notifications)
    keys("Escape")

    print("%d checks failed" % len(failures) if failures else "all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Lists the controls of a running kelvas that a screen reader finds without
a name, as the AT-SPI tree shows them.

It opens every window first through the program's own menus (the four
pages, the parameter-code picker, the converter, the IHB list and the maps),
then walks each window. Exit status 0: every control is named; 1: some are
not (they are listed); 2: the program was not found on the bus.

Run it through tools/atspi_unnamed_fields.sh, which starts the program on a
private display and bus. --page1 also prints page 1's fields with their texts.
"""
import sys
import time

import pyatspi

# Roles of the controls a user types into or chooses from.
CONTROL_ROLES = {
    pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_TEXT,
    pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_PARAGRAPH,
    pyatspi.ROLE_LIST,
    pyatspi.ROLE_LIST_BOX,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_TREE,
    pyatspi.ROLE_TREE_TABLE,
    pyatspi.ROLE_TABLE,
    pyatspi.ROLE_SPIN_BUTTON,
}

MAIN_TITLE = "TALVEN (Cruise Summary Report) - Form Entry"


def find_app(name, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.5)
    return None


def frames(app):
    return [w for w in app if w is not None and w.getRoleName() == "frame"]


def frame_titled(app, start, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        for w in frames(app):
            if w.name.startswith(start):
                return w
        time.sleep(0.3)
    raise SystemExit("no window titled %r" % start)


def children(node):
    try:
        return [c for c in node if c is not None]
    except Exception:  # a window closing while it is walked
        return []


def menu_item(root, path):
    """The menu item reached from `root` (a frame) by the captions in `path`,
    searched breadth-first so that a bar item is found before a sub-item."""
    level = [root]
    for caption in path:
        found = None
        queue = list(level)
        while queue and found is None:
            node = queue.pop(0)
            for child in children(node):
                role = child.getRole()
                if role in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU) and \
                        child.name.replace("&", "") == caption:
                    found = child
                    break
                if role in (pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU,
                            pyatspi.ROLE_MENU_ITEM):
                    queue.append(child)
        if found is None:
            raise SystemExit("no menu item %r in %r" % (" > ".join(path), root.name))
        level = [found]
    return level[0]


def press(root, *path):
    item = menu_item(root, path)
    item.queryAction().doAction(0)  # a menu item's one action: Press
    time.sleep(0.5)


def leaf_items(menu):
    """The items under `menu` that do something: those without a sub-menu."""
    for child in children(menu):
        if children(child):
            yield from leaf_items(child)
        elif child.getRole() == pyatspi.ROLE_MENU_ITEM and child.name:
            yield child


def open_every_window(app):
    main = frame_titled(app, MAIN_TITLE)
    for page in ("General (page 1)", "Location (page 2)", "Observations (Page 3)",
                 "Time Series (page 4)"):
        press(main, "Forms", page)
    press(main, "Utility", "Our2inf")
    press(frame_titled(app, "Cruise Summary Report - Page 3"), "Parameter-Codes")
    location = frame_titled(app, "Cruise Summary Report - Location")
    areas = menu_item(location, ["IHB Areas/Marsden Squares"])
    for item in list(leaf_items(areas)):
        item.queryAction().doAction(0)
        time.sleep(0.5)


def controls(node, path=()):
    for child in children(node):
        here = path + ("%s %r" % (child.getRoleName(), child.name),)
        if child.getRole() in CONTROL_ROLES:
            yield child, here
            # A list's entries or a tree's rows are not controls of their own.
            continue
        yield from controls(child, here)


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""


def main():
    app = find_app("KELVAS")
    if app is None:
        print("kelvas is not on the accessibility bus", file=sys.stderr)
        return 2
    open_every_window(app)
    time.sleep(1)
    unnamed_total = 0
    checked_total = 0
    for frame in sorted(frames(app), key=lambda f: f.name):
        found = list(controls(frame))
        unnamed = [path for node, path in found if not node.name.strip()]
        checked_total += len(found)
        unnamed_total += len(unnamed)
        print("%-52s %4d controls, %d unnamed" % (frame.name[:52], len(found), len(unnamed)))
        for path in unnamed:
            print("    unnamed: " + " > ".join(path))
        if "--page1" in sys.argv and frame.name.startswith("Cruise Summary Report -  General"):
            for node, _ in found:
                print("    %s = %r" % (node.name, text_of(node)))
    print("%d windows, %d controls, %d unnamed" % (len(frames(app)), checked_total, unnamed_total))
    return 1 if unnamed_total else 0


if __name__ == "__main__":
    sys.exit(main())

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The menu bars from the keyboard: F10 opens the active window's first menu,
// and leaving the bar, by an item chosen or by Escape, gives the keyboard
// focus back to where the bar took it from.

class QMainWindow;

namespace kelvas::ui {

// Opens the first menu of the window's menu bar; a bar whose first item is a
// command of its own gets that item highlighted, ready for Enter.
void OpenFirstMenu(QMainWindow* window);

}  // namespace kelvas::ui

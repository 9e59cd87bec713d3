// SPDX-License-Identifier: Apache-2.0
#pragma once
// The menu bars from the keyboard: every item has an access key (Alt and a
// letter on the bar, the letter in an open menu), F10 opens the active
// window's first menu, and leaving the bar, by an item chosen or by Escape,
// gives the keyboard focus back to where the bar took it from.

class QMainWindow;
class QWidget;

namespace kelvas::ui {

// Opens the first menu of the window's menu bar; a bar whose first item is a
// command of its own gets that item highlighted, ready for Enter.
void OpenFirstMenu(QMainWindow* window);

// Gives each item of `bar` and of its menus, those there now and those added
// later, an access key of its own within its bar or menu: the first letter
// of a word of its caption not taken by an item before it, else its first
// free digit or letter. A caption that names its key ("E&xit") keeps it.
// The caption's words stay as they are.
void GiveAccessKeys(QWidget* bar);

}  // namespace kelvas::ui

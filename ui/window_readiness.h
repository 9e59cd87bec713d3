// SPDX-License-Identifier: Apache-2.0
#pragma once
// Windows made ready while the program is idle, so that they open at once.
#include <functional>

class QWidget;

namespace kelvas::ui {

// Runs `then` from the event loop once the shown top-level `window` has
// been exposed and has drawn its first frame (at the next turn of the loop,
// when it has already). Nothing runs for a window never shown.
void AfterFirstFrame(QWidget& window, std::function<void()> then);

// Creates the hidden top-level `window`'s native window and its backing
// store at the window's present size, and touches every page of the store,
// so that the first frame, when the window is shown at that size, paints
// into memory the system has given already. The window stays hidden.
// Nothing happens for a window that is visible.
void ReadyBackingStore(QWidget& window);

}  // namespace kelvas::ui

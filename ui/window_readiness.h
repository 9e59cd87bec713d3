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

// Creates the top-level `window`'s native window and its backing store at
// the window's present size, and has the system give the store's memory on
// a thread of its own, so that the first frame (of a window just shown, or
// one shown later at that size) paints into memory given already, or being
// given beside it. A hidden window stays hidden. Nothing happens where the
// store has that size already (painted into, or made ready before).
void ReadyBackingStore(QWidget& window);

}  // namespace kelvas::ui

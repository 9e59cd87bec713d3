// SPDX-License-Identifier: Apache-2.0
// Adding a clicked Marsden square to page 2.
#include "location/add_marsden_square.h"

#include "core/text.h"
#include "location/area_slots.h"

namespace kelvas {

// Turns a map click into an area entry: the button and held keys decide how much of the square
// code is kept, and the result goes into the first empty slot, or a notice says none is left.
std::string SquareForClick(int button, int shiftState, const std::string& squareCode) {
    // A held key adds at least 2, so Shift with the left button gives 3 and keeps the whole code.
    const int selector = button + 2 * shiftState;
    if (selector == 1) return LeftChars(squareCode, 5);
    if (selector == 2) return LeftChars(squareCode, 3);
    return squareCode;
}

void AddMarsdenSquare(int button, int shiftState, const std::string& currentSquareCode,
                      CruiseForm& form, Platform& platform) {
    if (!FillFirstEmptyAreaSlot(form, SquareForClick(button, shiftState, currentSquareCode))) {
        platform.ShowMessage(Notice(kNoMoreSquaresMessage));
    }
}

}  // namespace kelvas

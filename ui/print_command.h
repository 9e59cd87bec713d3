// SPDX-License-Identifier: Apache-2.0
#pragma once
// File > Print: the print dialog, then the report on the chosen printer.

namespace kelvas::ui {

struct AppContext;

// Cancelling the dialog ends silently; a finished job shows "Print Completed",
// a failure "Error " and its number.
void RunPrintCommand(AppContext& ctx);

}  // namespace kelvas::ui

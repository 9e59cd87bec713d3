// SPDX-License-Identifier: Apache-2.0
#pragma once
// The platform as the windows see it: everything of Platform plus the print
// dialog, which needs a Qt printer to fill in.

#include "core/platform.h"

class QPrinter;

namespace kelvas::ui {

class UiPlatform : public Platform {
  public:
    // Shows the print dialog for `printer` (print-to-file box hidden, no
    // selection or page range). Returns 0 when the user chose to print, or
    // kErrDialogCancelled.
    virtual int ShowPrintDialog(QPrinter& printer) = 0;
};

}  // namespace kelvas::ui

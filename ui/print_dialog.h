// SPDX-License-Identifier: Apache-2.0
#pragma once
// The print dialog on a real desktop.

class QPrinter;
class QWidget;

namespace kelvas::ui {

// Returns 0 when the user chose to print, kErrDialogCancelled otherwise.
int ShowQtPrintDialog(QPrinter& printer, QWidget* parent);

}  // namespace kelvas::ui

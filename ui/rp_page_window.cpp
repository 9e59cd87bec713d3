// SPDX-License-Identifier: Apache-2.0
// The RP form test of pages 3 and 4 on a real loss of focus.
#include "ui/rp_page_window.h"

#include <QAction>
#include <QTimer>

#include "codes/rp_check.h"
#include "pages/form_rules.h"
#include "ui/command_guard.h"
#include "ui/ui_platform.h"

namespace kelvas::ui {

RpPageWindow::RpPageWindow(AppContext& context, const PageLayout& layout, QWidget* parent)
    : PageWindow(context, layout, parent) {
    // The page that loads last is where picked codes go until a page opens
    // the picker itself.
    context.shared.SendCodesTo(layout.page);
}

RpPageWindow::~RpPageWindow() = default;

void RpPageWindow::AddPickerMenu(const char* name, const char* caption) {
    const int page = Page();
    connect(AddMenuAction(name, caption), &QAction::triggered, this,
            Guarded(context().platform, [this, page] {
                if (!LeaveCurrentField()) return;
                context().shared.SendCodesTo(page);
                context().windows.ShowParameterPicker(page);
            }));
}

void RpPageWindow::FieldLostFocus(int index) {
    if (inFormTest_) return;
    const FieldRef field{Page(), index};
    if (!IsRpField(field) || !FormTestMessage(context().form.Text(field))) return;
    // Test once the focus has arrived where the user sent it: a message box
    // opened in the middle of a focus change would nest its own focus changes
    // inside this one.
    QTimer::singleShot(0, this, [this, index] { RunFormTest(index); });
}

void RpPageWindow::RunFormTest(int index) {
    // A page hidden meanwhile shows no message; its field is tested when the
    // user leaves it after coming back.
    if (!isVisible()) return;
    LeaveField(index);
}

bool RpPageWindow::LeaveField(int index) {
    if (inFormTest_) return true;
    inFormTest_ = true;
    const bool rejected = context().rules.RpFieldLeft({Page(), index});
    if (rejected) {
        // The keyboard focus is back in the field only once its window is
        // active again; closing the message box need not make it so.
        if (!isActiveWindow()) activateWindow();
        FocusField(index);
    }
    inFormTest_ = false;
    return !rejected;
}

}  // namespace kelvas::ui

// SPDX-License-Identifier: Apache-2.0
// Page 3, Observations.
#include "ui/observations_page_window.h"

#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "pages/observations_page.h"
#include "pages/observations_rules.h"
#include "ui/page_widgets.h"
#include "ui/ui_platform.h"

namespace kelvas::ui {

QCursor IconPointer() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Drawn twice, black inside white, so it shows on light and dark alike.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRect(6, 6, 19, 19);
    painter.drawRect(13, 13, 5, 5);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(6, 6, 19, 19);
    painter.fillRect(13, 13, 6, 6, Qt::black);
    painter.end();
    return QCursor(pixmap, 16, 16);
}

ObservationsPageWindow::ObservationsPageWindow(AppContext& context, QWidget* parent)
    : RpPageWindow(context, ObservationsPageLayout(), parent) {
    const QCursor pointer = IconPointer();
    for (int k = 0; k < kEnquiryLetterCount; ++k) {
        if (ClickLabel* letter = Label("LABA", k)) letter->setCursor(pointer);
    }

    // Drawn as text on the window: it takes no clicks, so a click on it is a
    // click on the bare surface.
    // A larger font draws each character wider: as many fewer, so the line
    // keeps its length.
    separator_ = new QLabel(QString::fromStdString(SeparatorText(OuterWidthTwips() / FontScale())),
                            ClientArea());
    separator_->setObjectName("separator");
    separator_->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QRect at =
        ToPixels({kSeparatorLeft, kSeparatorTop, FitCaption(), FitCaption()}, separator_->text());
    separator_->setGeometry(at);
    separator_->lower();

    AddPickerMenu(kObservationsPickerMenuName, kObservationsPickerMenuCaption);
}

void ObservationsPageWindow::EnquiryLetterClicked(int letter) {
    AppContext& app = context();
    if (auto focus = TransferEnquiryLetter(app.form, app.platform, letter)) {
        FocusField(focus->index);
    }
}

}  // namespace kelvas::ui

// SPDX-License-Identifier: Apache-2.0
// Fixed colours that come in pairs.
#include "ui/fixed_colours.h"

#include <QPalette>
#include <QWidget>

namespace kelvas::ui {

void FixWindowColours(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, text);
    // Some styles draw the items of a menu bar on the window colour in the
    // button text colour.
    pal.setColor(QPalette::ButtonText, text);
    widget->setPalette(pal);
}

void FixBoxColours(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Text, text);
    widget->setPalette(pal);
}

}  // namespace kelvas::ui

// SPDX-License-Identifier: Apache-2.0
#pragma once
// Where the program fixes a colour of its own, it fixes its partner too: a
// background with its text colour, a text colour with its background. Left
// to the desktop, the partner may be the very colour fixed (white text on a
// white surface under a dark palette).

#include <QColor>

class QWidget;

namespace kelvas::ui {

// The window background (surfaces, labels and menu bars on them) and the
// text drawn on it.
void FixWindowColours(QWidget* widget, const QColor& background, const QColor& text = Qt::black);
// The background of text boxes, fields and lists and the text typed in them.
void FixBoxColours(QWidget* widget, const QColor& background, const QColor& text = Qt::black);

}  // namespace kelvas::ui

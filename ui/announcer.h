// SPDX-License-Identifier: Apache-2.0
#pragma once
// Texts a screen reader is to speak although the focus does not move to
// them: the help F1 shows in a box beside the field, the status line's
// messages, a map's read-out. Each window has one small notification object
// for them; showing it with a new text is what the reader hears.

class QString;
class QWidget;

namespace kelvas::ui {

// Has `text` spoken for the window of `widget`. Nothing is drawn.
void Announce(QWidget* widget, const QString& text);

}  // namespace kelvas::ui

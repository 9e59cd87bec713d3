// SPDX-License-Identifier: Apache-2.0
#pragma once
// A menu item's caption as its words read: the mark of its access key taken
// out ("F&orms" reads "Forms"), a doubled ampersand read as one.

#include <QAction>
#include <QString>

namespace kelvas::testing {

inline QString Caption(const QAction* action) {
    const QString text = action->text();
    QString words;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        words += text[i];
    }
    return words;
}

}  // namespace kelvas::testing

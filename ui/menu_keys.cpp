// SPDX-License-Identifier: Apache-2.0
// F10 and the way back from the menu bar.
#include "ui/menu_keys.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace kelvas::ui {
namespace {

// Qt's bar gives the focus back on its own only when it was reached by Alt;
// reached by F10 it would keep the focus after the item has run, and typing
// would go nowhere. This brings it back to where it was, as Alt's way does.
class FocusReturn : public QObject {
  public:
    explicit FocusReturn(QMenuBar* bar) : QObject(bar), bar_(bar) {
        bar->installEventFilter(this);
        // The bar hears of its items before their own commands do, so a
        // command finds the focus where the user was.
        connect(bar, &QMenuBar::triggered, this, [this] { Return(); });
    }

    static FocusReturn& Of(QMenuBar* bar) {
        for (QObject* child : bar->children()) {
            if (auto* existing = dynamic_cast<FocusReturn*>(child)) return *existing;
        }
        return *new FocusReturn(bar);
    }

    void Remember(QWidget* widget) { back_ = widget == bar_ ? nullptr : widget; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Looked at once the bar has taken the key: Escape in an open
            // menu only closes that menu.
            QTimer::singleShot(0, this, [this] {
                if (!bar_->activeAction()) Return();
            });
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The focus went somewhere of the user's choosing.
            if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason) back_ = nullptr;
        }
        return false;
    }

  private:
    void Return() {
        QWidget* back = back_;
        back_ = nullptr;
        if (back && bar_->window()->focusWidget() == bar_) back->setFocus(Qt::MenuBarFocusReason);
    }

    QMenuBar* bar_;
    QPointer<QWidget> back_;
};

}  // namespace

void OpenFirstMenu(QMainWindow* window) {
    if (!window) return;
    QMenuBar* bar = window->menuBar();
    for (QAction* action : bar->actions()) {
        if (!action->isVisible() || action->isSeparator()) continue;
        FocusReturn::Of(bar).Remember(window->focusWidget());
        bar->setFocus(Qt::MenuBarFocusReason);
        bar->setActiveAction(action);
        return;
    }
}

}  // namespace kelvas::ui

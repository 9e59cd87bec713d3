// SPDX-License-Identifier: Apache-2.0
// F10 and the way back from the menu bar.
#include "ui/menu_keys.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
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

// Where the caption names its access key: the character after a single "&".
int KeyIndex(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return static_cast<int>(i + 1);
        ++i;  // "&&" is an ampersand shown
    }
    return -1;
}

int ChooseKey(const QString& caption, const QSet<QChar>& taken) {
    auto free = [&](qsizetype i) {
        return caption[i].isLetterOrNumber() && !taken.contains(caption[i].toUpper());
    };
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
        if (wordStart && free(i)) return static_cast<int>(i);
    }
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i].isDigit() && free(i)) return static_cast<int>(i);
    }
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (free(i)) return static_cast<int>(i);
    }
    return -1;
}

// Keeps the items of one bar or menu keyed as they come.
class AccessKeys : public QObject {
  public:
    explicit AccessKeys(QWidget* container) : QObject(container), container_(container) {
        container->installEventFilter(this);
        for (QAction* action : container->actions()) Watch(action);
        Assign();
    }

    static void On(QWidget* container) {
        for (QObject* child : container->children()) {
            if (dynamic_cast<AccessKeys*>(child)) return;
        }
        new AccessKeys(container);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ActionAdded) {
            Watch(static_cast<QActionEvent*>(event)->action());
            Assign();
        }
        return false;
    }

  private:
    static void Watch(QAction* action) {
        if (QMenu* menu = action->menu()) On(menu);
    }

    // Items keep the keys they have; only those without one get one, after
    // the keys of every item before them.
    void Assign() {
        QSet<QChar> taken;
        for (QAction* action : container_->actions()) {
            const QString caption = action->text();
            if (const int key = KeyIndex(caption); key >= 0) taken.insert(caption[key].toUpper());
        }
        for (QAction* action : container_->actions()) {
            QString caption = action->text();
            if (action->isSeparator() || caption.isEmpty() || KeyIndex(caption) >= 0) continue;
            const int key = ChooseKey(caption, taken);
            if (key < 0) continue;
            taken.insert(caption[key].toUpper());
            action->setText(caption.insert(key, '&'));
        }
    }

    QWidget* container_;
};

}  // namespace

void GiveAccessKeys(QWidget* bar) {
    AccessKeys::On(bar);
}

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

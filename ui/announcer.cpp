// SPDX-License-Identifier: Apache-2.0
// The windows' notifications for a screen reader.
#include "ui/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QString>
#include <QWidget>

namespace kelvas::ui {
namespace {

// An empty, zero-sized child of a window, there only for assistive tools.
class Announcement : public QWidget {
  public:
    explicit Announcement(QWidget* window) : QWidget(window) {
        setObjectName("announcement");
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        window->installEventFilter(this);
    }

  protected:
    // Left shown, it would come up again with its window, and the reader
    // would say a page's old help or the last map's position once more when
    // the window is next shown, for whatever map it then shows.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Hide) hide();
        return false;
    }
};

// A notification, in the tools' terms: readers speak one as it comes up,
// wherever the focus is.
QAccessibleInterface* NotificationFactory(const QString&, QObject* object) {
    if (auto* announcement = dynamic_cast<Announcement*>(object)) {
        return new QAccessibleWidget(announcement, QAccessible::Notification);
    }
    return nullptr;
}

}  // namespace

void Announce(QWidget* widget, const QString& text) {
    if (!widget || text.isEmpty()) return;
    static const bool installed = [] {
        QAccessible::installFactory(NotificationFactory);
        return true;
    }();
    (void)installed;
    QWidget* window = widget->window();
    Announcement* announcement = nullptr;
    for (QObject* child : window->children()) {
        if ((announcement = dynamic_cast<Announcement*>(child))) break;
    }
    if (!announcement) announcement = new Announcement(window);
    announcement->setAccessibleName(text);
    // Coming up again is the event the reader speaks, also for a text the
    // same as the last.
    announcement->hide();
    announcement->show();
}

}  // namespace kelvas::ui

// SPDX-License-Identifier: Apache-2.0
#include "ui/window_readiness.h"

#include <QBackingStore>
#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace kelvas::ui {
namespace {

// Waits for the first expose of a window, whose widgets paint and flush
// while it is handled; the work waits for the loop's next turn, after the
// frame has gone out.
class FirstFrameWatch : public QObject {
  public:
    FirstFrameWatch(QWindow* window, std::function<void()> then)
        : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed() &&
            then_) {
            QTimer::singleShot(0, parent(), std::exchange(then_, nullptr));
            deleteLater();
        }
        return false;
    }

  private:
    std::function<void()> then_;
};

}  // namespace

void AfterFirstFrame(QWidget& window, std::function<void()> then) {
    QWindow* handle = window.windowHandle();
    if (handle == nullptr || !window.isVisible()) return;
    if (handle->isExposed()) {
        QTimer::singleShot(0, &window, std::move(then));
    } else {
        new FirstFrameWatch(handle, std::move(then));
    }
}

void ReadyBackingStore(QWidget& window) {
    if (!window.isWindow() || window.isVisible()) return;
    // The native window, hidden, and with it the backing store the widgets
    // are painted into.
    window.winId();
    QBackingStore* store = window.backingStore();
    if (store == nullptr) return;
    const QRect all(QPoint(), window.size());
    store->resize(all.size());
    // Filling it is what makes the system give the pages: the fresh store
    // of a large window costs its first paint several milliseconds in page
    // faults alone.
    store->beginPaint(all);
    if (QPaintDevice* device = store->paintDevice()) {
        QPainter painter(device);
        painter.fillRect(all, window.palette().window());
    }
    store->endPaint();
}

}  // namespace kelvas::ui

// SPDX-License-Identifier: Apache-2.0
#include "ui/window_readiness.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstddef>
#include <cstdint>
#include <system_error>
#include <thread>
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
    if (!window.isWindow()) return;
    // The native window (hidden, if the window is), and with it the backing
    // store the widgets are painted into.
    window.winId();
    QBackingStore* store = window.backingStore();
    // A store of the window's size has been painted into, or made ready.
    if (store == nullptr || store->size() == window.size()) return;
    store->resize(window.size());
    QPaintDevice* device = store->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return;
    const auto* image = static_cast<const QImage*>(device);
    // The system gives a fresh store's pages as they are first written: for
    // a large window several milliseconds of the first paint. Asked for on a
    // thread of their own, they are given while the program goes on (shows
    // the window, paints another); the request writes nothing, so the paint
    // may run into pages not yet given, and a store gone meanwhile only
    // makes it fail. The request starts at the page the pixels begin in.
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t intoPage = reinterpret_cast<std::uintptr_t>(image->constBits()) % pageSize;
    void* first = const_cast<uchar*>(image->constBits() - intoPage);
    const auto length =
        static_cast<std::size_t>(intoPage) + static_cast<std::size_t>(image->sizeInBytes());
    try {
        std::thread([first, length] { madvise(first, length, MADV_POPULATE_WRITE); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the first paint asks for the pages itself.
    }
}

}  // namespace kelvas::ui

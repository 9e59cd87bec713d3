// SPDX-License-Identifier: Apache-2.0
#pragma once
// Items of work done on several threads and taken in their order, so that a
// command over many files says and writes what it would one file after the
// other, in the time the machine's CPUs allow.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/temp_registry.h"

namespace kelvas::cli {

template <typename Outcome>
class OrderedWork {
  public:
    // Does item `i`; runs on the threads, at once on several, and throws
    // nothing.
    using Do = std::function<Outcome(std::size_t i)>;

    // Items 0 to `count` - 1 on up to `threads` threads, at most `window`
    // items ahead of the one taken next, so that what the outcomes hold
    // stays bounded. Null when not even one thread could be started: then
    // the caller does the work itself.
    static std::unique_ptr<OrderedWork> Start(std::size_t count, std::size_t threads,
                                              std::size_t window, Do work) {
        std::unique_ptr<OrderedWork> pool(new OrderedWork(count, window, std::move(work)));
        // The signals that remove temporaries go to the caller's thread
        // alone, which holds them off while it writes a file over in place:
        // a thread started now inherits them held off, for good.
        CleanupSignalsBlocked blocked;
        try {
            for (std::size_t i = 0; i < threads; ++i) {
                pool->threads_.emplace_back([p = pool.get()] { p->Work(); });
            }
        } catch (const std::system_error&) {
            // Fewer threads than asked for (the system has no more to give).
        }
        if (pool->threads_.empty()) return nullptr;
        return pool;
    }

    // Items not taken are left undone or dropped.
    ~OrderedWork() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        room_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;

    // The outcome of item `i`, once done; items are taken in order, 0 first.
    Outcome Take(std::size_t i) {
        std::unique_lock lock(mutex_);
        std::optional<Outcome>& slot = slots_[i % slots_.size()];
        ready_.wait(lock, [&] { return slot.has_value(); });
        Outcome o = std::move(*slot);
        slot.reset();
        taken_ = i + 1;
        room_.notify_all();
        return o;
    }

    // Whether item `i`, not yet taken, is done (false past the last).
    bool Done(std::size_t i) {
        std::lock_guard lock(mutex_);
        return i < count_ && i < taken_ + slots_.size() && slots_[i % slots_.size()].has_value();
    }

  private:
    OrderedWork(std::size_t count, std::size_t window, Do work)
        : count_(count), work_(std::move(work)), slots_(window) {}

    void Work() {
        for (;;) {
            std::size_t i = 0;
            {
                std::unique_lock lock(mutex_);
                room_.wait(lock, [&] {
                    return stop_ || next_ >= count_ || next_ < taken_ + slots_.size();
                });
                if (stop_ || next_ >= count_) return;
                i = next_++;
            }
            Outcome o = work_(i);
            {
                std::lock_guard lock(mutex_);
                slots_[i % slots_.size()] = std::move(o);
            }
            ready_.notify_all();
        }
    }

    const std::size_t count_;
    const Do work_;
    std::mutex mutex_;
    std::condition_variable ready_, room_;
    std::vector<std::optional<Outcome>> slots_;  // item i in i % window
    std::size_t next_ = 0, taken_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace kelvas::cli

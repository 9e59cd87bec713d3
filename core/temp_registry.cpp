// SPDX-License-Identifier: Apache-2.0
// Removing named temporaries on a fatal signal (POSIX).
#include "core/temp_registry.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace kelvas {
namespace {

// Plain fixed slots and lock-free atomics: the signal handler may read them
// at any instant.
constexpr int kTempSlots = 8;
enum SlotState : int { kSlotFree, kSlotFilling, kSlotLive };
static_assert(std::atomic<int>::is_always_lock_free);

struct TempSlot {
    std::atomic<int> state{kSlotFree};
    int folderFd = -1;
    char name[NAME_MAX + 1];
};
TempSlot gTempSlots[kTempSlots];

constexpr int kCleanupSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void RemoveTempsAndEnd(int signalNumber) {
    for (TempSlot& slot : gTempSlots) {
        if (slot.state.load() == kSlotLive) ::unlinkat(slot.folderFd, slot.name, 0);
    }
    // End as the signal would have ended the program without us: the default
    // action, delivered as soon as this handler returns.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
    ::raise(signalNumber);
}

}  // namespace

void RemoveTemporaryFilesOnSignals() {
    for (int s : kCleanupSignals) {
        struct sigaction current {};
        if (::sigaction(s, nullptr, &current) != 0) continue;
        // Leave a signal that is ignored (nohup) or handled by someone else.
        if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = RemoveTempsAndEnd;
        sigemptyset(&action.sa_mask);
        for (int other : kCleanupSignals) sigaddset(&action.sa_mask, other);
        ::sigaction(s, &action, nullptr);
    }
}

CleanupSignalsBlocked::CleanupSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kCleanupSignals) sigaddset(&set, s);
    ::pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

CleanupSignalsBlocked::~CleanupSignalsBlocked() {
    ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

RegisteredTemp::RegisteredTemp(int folderFd, const std::string& name) {
    if (name.size() > NAME_MAX) return;
    for (int i = 0; i < kTempSlots; ++i) {
        int expected = kSlotFree;
        if (gTempSlots[i].state.compare_exchange_strong(expected, kSlotFilling)) {
            gTempSlots[i].folderFd = folderFd;
            std::memcpy(gTempSlots[i].name, name.c_str(), name.size() + 1);
            gTempSlots[i].state.store(kSlotLive);
            slot_ = i;
            return;
        }
    }
}

void RegisteredTemp::Release() {
    if (slot_ >= 0) gTempSlots[slot_].state.store(kSlotFree);
    slot_ = -1;
}

}  // namespace kelvas

// SPDX-License-Identifier: Apache-2.0
// The guard around the windows' commands.
#include "ui/command_guard.h"

#include <new>

#include "core/error_numbers.h"
#include "core/error_words.h"
#include "core/form_commands.h"
#include "core/memory_reserve.h"
#include "core/platform.h"

namespace kelvas::ui {

std::string CommandFailureText(const std::exception_ptr& failure) {
    int number = kErrInternal;
    std::string reason = ErrorWords(kErrInternal);
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        number = kErrOutOfMemory;
        reason = ErrorWords(kErrOutOfMemory);
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
    }
    return ErrorText(number) + " encountered\r\n\r\n" + reason;
}

void RunGuarded(Platform& platform, const std::function<void()>& command) {
    try {
        command();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // Saying so may itself fail when memory is short; then the command
        // ends without a word rather than the program.
        try {
            platform.SetBusy(false);
            platform.ShowMessage(Notice(CommandFailureText(failure)));
        } catch (...) {
        }
        // The room given up for this failure, kept back again for the next.
        KeepMemoryForFailures();
    }
}

}  // namespace kelvas::ui

// SPDX-License-Identifier: Apache-2.0
// The application object's guard.
#include "ui/guarded_application.h"

#include <exception>

#include "core/platform.h"
#include "ui/command_guard.h"

namespace kelvas::ui {

// Passes events on to QApplication and catches what their handling throws, reporting it through
// the platform if one is set.
GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (platform_ != nullptr) {
            const std::exception_ptr failure = std::current_exception();
            // Rethrown inside RunGuarded, so that it meets the same handlers as a command's
            // exception.
            RunGuarded(*platform_, [&] { std::rethrow_exception(failure); });
        }
        return false;
    }
}

}  // namespace kelvas::ui

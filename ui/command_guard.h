// SPDX-License-Identifier: Apache-2.0
#pragma once
// Every command of the windows runs guarded: whatever its layers throw
// (memory running out, a library that cannot be loaded, a fault of the
// program) ends that command with a message in the program's own form, and
// the program, its windows and the unsaved form go on as they were. The
// guard sits at each of our slots, so that nothing is ever thrown through
// the toolkit's own code, which is built without exceptions.

#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace kelvas {
class Platform;
}  // namespace kelvas

namespace kelvas::ui {

// "Error  7 encountered", a blank line, and the reason.
std::string CommandFailureText(const std::exception_ptr& failure);

// Runs `command`; shows CommandFailureText on `platform` for what it throws.
void RunGuarded(Platform& platform, const std::function<void()>& command);

// `command` as a slot for connect(), guarded. One that takes no arguments
// ignores the signal's; any other takes them all.
template <typename Command>
auto Guarded(Platform& platform, Command command) {
    if constexpr (std::is_invocable_v<Command&>) {
        return [&platform, command = std::move(command)]() { RunGuarded(platform, command); };
    } else {
        // Callable only with the arguments `command` takes, so that connect()
        // finds how many of the signal's to pass.
        return [&platform, command = std::move(command) ]<typename... Args>(
            Args && ... args) requires std::is_invocable_v<const Command&, Args...> {
            RunGuarded(platform, [&] { command(std::forward<Args>(args)...); });
        };
    }
}

}  // namespace kelvas::ui

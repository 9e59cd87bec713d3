// SPDX-License-Identifier: Apache-2.0
#pragma once
// Running part of a test as the unprivileged user, for what root's rights
// would hide: root may write any file whatever its mode, so a refusal of a
// file the user may not write only shows for someone else.

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "support/temp_dir.h"

namespace kelvas::testing {

inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNogroup = 65534;

// Why a test that acts as nobody cannot run here, or "" when it can: only
// root may become another user, and that user must reach the test's folder
// (a clone under /root with a private TMPDIR leaves none).
inline std::string WhyNotAsNobody() {
    if (::geteuid() != 0) return "acting as another user needs root";
    if (!SharedTempBase()) return "no temporary folder another user may reach";
    return "";
}

// Runs `body` in a child process as nobody:nogroup and returns what it
// returned (0 to 254), or -1 when the child could not become that user or
// did not end normally. Needs root; gtest's checks inside `body` are lost, so
// `body` says what it found through its result.
inline int AsNobody(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0) {
            std::_Exit(255);
        }
        std::_Exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    int code = WEXITSTATUS(status);
    return code == 255 ? -1 : code;
}

}  // namespace kelvas::testing

// SPDX-License-Identifier: Apache-2.0
// The user's configuration and data folders: the XDG variable where it is an
// absolute path, else the folder in the home directory.
#include "core/user_folders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/scoped_env.h"

namespace kelvas {
namespace {

using testing::ScopedEnv;

TEST(UserFolders, TheXdgVariableWhenAbsoluteElseTheFolderInHome) {
    struct Case {
        std::optional<std::string> value;
        std::string config, data;
    };
    const Case cases[] = {
        {"/srv/centre/xdg", "/srv/centre/xdg", "/srv/centre/xdg"},
        {std::nullopt, "/home/chief/.config", "/home/chief/.local/share"},
        {"", "/home/chief/.config", "/home/chief/.local/share"},
        {"relative/xdg", "/home/chief/.config", "/home/chief/.local/share"},
        {"~/xdg", "/home/chief/.config", "/home/chief/.local/share"},
    };
    ScopedEnv home("HOME", "/home/chief");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.value_or("(unset)"));
        {
            ScopedEnv config("XDG_CONFIG_HOME", c.value);
            ScopedEnv data("XDG_DATA_HOME", std::nullopt);
            EXPECT_EQ(UserConfigFolder(), c.config);
        }
        {
            ScopedEnv data("XDG_DATA_HOME", c.value);
            ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
            EXPECT_EQ(UserDataFolder(), c.data);
        }
    }
}

// What must be there before the data folder is made in it: the home
// directory, never made by the program, unless $XDG_DATA_HOME names the
// folder; none at all without a usable HOME.
TEST(UserFolders, TheDataFolderIsMadeInTheHomeDirectoryOnly) {
    struct Case {
        std::optional<std::string> xdg, home;
        const char* base;
    };
    const Case cases[] = {
        {"/srv/centre/xdg", "/home/chief", "/"},
        {std::nullopt, "/home/chief", "/home/chief"},
        {"relative/xdg", "/nonexistent", "/nonexistent"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "", ""},
        {std::nullopt, "chief", ""},
        {"/srv/centre/xdg", std::nullopt, "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)") + " " + c.home.value_or("(unset)"));
        ScopedEnv data("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(UserDataFolderBase(), c.base);
    }
}

}  // namespace
}  // namespace kelvas

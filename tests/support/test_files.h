// SPDX-License-Identifier: Apache-2.0
#pragma once
// Fixture files several test files of a layer share, named once so that the
// test programs can be built from one translation unit per batch of files.

#include <string>

namespace kelvas::testing {

// The form of tests/data/report/: every page filled, as a data centre gets it.
inline const std::string kReportForm = std::string(KELVAS_TEST_DATA) + "/report/TLVRP.OUR";

// Settings that give the example forms a record.
inline const std::string kCsrSettings = std::string(KELVAS_TEST_DATA) + "/csr/csr-settings.json";

// What the program asks before a window with changes closes.
inline constexpr const char* kExitQuestion =
    "You have made changes since last save. Do you really want to exit?";

}  // namespace kelvas::testing

// SPDX-License-Identifier: Apache-2.0
// ISO 8601 times as ships' data systems and GPX write them.
#include "track/utc_time.h"

#include <gtest/gtest.h>

#include <optional>

namespace kelvas::track {
namespace {

// 2024-05-01T12:34:56Z.
constexpr UtcMillis kNoonish = (1714521600LL + 12LL * 3600 + 34LL * 60 + 56) * 1000;

// Each text is paired with the instant it means, or with nullopt where the parser must refuse it.
TEST(UtcTime, ReadsTheExtendedAndBasicForms) {
    struct Case {
        const char* text;
        std::optional<UtcMillis> time;
    };
    // An offset is subtracted to reach UTC: 14:34:56+02:00 and 11:04:56-0130 are both 12:34:56Z. A
    // time without a zone counts as UTC. Digits past the milliseconds are cut, so ,123456 adds
    // 123. Hour 24 is valid only as 24:00:00, the midnight that begins the next day.
    const Case cases[] = {
        {"2024-05-01T12:34:56Z", kNoonish},
        {"2024-05-01 12:34:56", kNoonish},
        {"2024-05-01t12:34:56z", kNoonish},
        {"2024-05-01T12:34:56.25Z", kNoonish + 250},
        {"2024-05-01T12:34:56,123456Z", kNoonish + 123},
        {"2024-05-01T14:34:56+02:00", kNoonish},
        {"2024-05-01T11:04:56-0130", kNoonish},
        {"2024-05-01T12:34:56+00", kNoonish},
        {"20240501T123456Z", kNoonish},
        {"2024-05-01T12:34Z", kNoonish - 56000},
        {"2024-02-29T00:00:00Z", 1709164800LL * 1000},
        {"2024-05-01T24:00:00Z", (1714521600LL + 86400) * 1000},
        {"1969-12-31T23:59:59Z", -1000},
        // No time of day, impossible dates and times, mixed forms, tails.
        {"2024-05-01", std::nullopt},
        {"2023-02-29T00:00:00Z", std::nullopt},
        {"2024-13-01T00:00:00Z", std::nullopt},
        {"2024-05-01T25:00:00Z", std::nullopt},
        {"2024-05-01T24:00:01Z", std::nullopt},
        {"2024-05-01T12:60:00Z", std::nullopt},
        {"2024-05-01T12:34:56Z junk", std::nullopt},
        {"2024-0501T12:34:56Z", std::nullopt},
        {"20240501 123456", std::nullopt},
        {"2024-05-01T12:34:56+2", std::nullopt},
        {"2024-05-01T12:34:56.Z", std::nullopt},
        {"1 May 2024 12:34", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseIsoTime(c.text), c.time) << c.text;
}

TEST(UtcTime, WritesWholeSecondsInUtc) {
    // The 999 milliseconds are dropped; rounding would give second 57.
    EXPECT_EQ(FormatIsoTime(kNoonish + 999), "2024-05-01T12:34:56Z");
    // One second before the epoch belongs to the previous day, so the split into days must round
    // down: day -1, second 86399. Division truncating toward zero would give day 0 and a negative
    // time.
    EXPECT_EQ(FormatIsoTime(-1000), "1969-12-31T23:59:59Z");
    EXPECT_EQ(FormatIsoTime(1709164800LL * 1000), "2024-02-29T00:00:00Z");
}

}  // namespace
}  // namespace kelvas::track

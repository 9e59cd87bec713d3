// SPDX-License-Identifier: Apache-2.0
// The track file beside a form.
#include "track/track_beside.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace kelvas::track {
namespace {

TEST(TrackFileBeside, TheFormsNameWithATracksExtensionInThatOrder) {
    testing::TempDir dir;
    const std::string form = dir.File("TLVAB.OUR");
    EXPECT_EQ(TrackFileBeside(form), "");
    testing::WriteBytes(dir.File("TLVAB.CSV"), "lat,lon\n");
    EXPECT_EQ(TrackFileBeside(form), dir.File("TLVAB.CSV"));
    testing::WriteBytes(dir.File("TLVAB.gpx"), "<gpx/>");
    EXPECT_EQ(TrackFileBeside(form), dir.File("TLVAB.gpx"));
    std::filesystem::create_directory(dir.File("TLVAB.nmea"));  // no file
    EXPECT_EQ(TrackFileBeside(form), dir.File("TLVAB.gpx"));
    // Another form's track, or the form's name with something after it, is
    // not this form's.
    testing::WriteBytes(dir.File("TLVCD.nmea"), "");
    testing::WriteBytes(dir.File("TLVEF.OUR.nmea"), "");
    EXPECT_EQ(TrackFileBeside(dir.File("TLVEF.OUR")), "");
    EXPECT_EQ(TrackFileBeside(""), "");
    EXPECT_EQ(TrackFileBeside(dir.Path().string() + "/"), "");
}

}  // namespace
}  // namespace kelvas::track

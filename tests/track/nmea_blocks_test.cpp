// SPDX-License-Identifier: Apache-2.0
// A file read in blocks on several threads gives what reading it line by
// line gives: every line is read once, whichever block it starts in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/track_generator.h"
#include "track/format_readers.h"
#include "track/track_reader.h"

namespace kelvas::track {
namespace {

void ExpectSameTrack(const Track& blocks, const Track& lines, const std::string& what) {
    const TrackCounts& a = blocks.summary.counts;
    const TrackCounts& b = lines.summary.counts;
    EXPECT_EQ(a.read, b.read) << what;
    EXPECT_EQ(a.kept, b.kept) << what;
    EXPECT_EQ(a.badChecksum, b.badChecksum) << what;
    EXPECT_EQ(a.invalidFix, b.invalidFix) << what;
    EXPECT_EQ(a.unreadable, b.unreadable) << what;
    EXPECT_EQ(a.tooFast, b.tooFast) << what;
    EXPECT_EQ(blocks.summary.firstTime, lines.summary.firstTime) << what;
    EXPECT_EQ(blocks.summary.lastTime, lines.summary.lastTime) << what;
    EXPECT_EQ(blocks.squares.codes, lines.squares.codes) << what;
    EXPECT_EQ(blocks.line, lines.line) << what;
}

TEST(NmeaBlocks, GiveWhatLineByLineGives) {
    // Across several squares, every sentence kind, flaws, lines without a
    // position and one line far longer than a block.
    const std::vector<testing::GenFix> fixes =
        testing::Along({{53.5, 9.5}, {55.5, 12.5}, {54.2, 14.8}}, 300);
    testing::NmeaOptions options;
    options.cycle = {testing::Sentence::Rmc, testing::Sentence::Gga, testing::Sentence::Gll};
    options.flaws = {{7, testing::Flaw::BadChecksum}, {100, testing::Flaw::NotValid}};
    std::string text = testing::Nmea(fixes, options);
    text.insert(text.size() / 2, std::string(5000, 'x') + "\r\n");
    testing::NmeaOptions crOnly;
    crOnly.lineEnd = "\r";

    testing::TempDir dir;
    struct Case {
        std::string text;
        char lineEnd;
    };
    const Case cases[] = {{text, '\n'}, {testing::Nmea(fixes, crOnly), '\r'}};
    for (const Case& c : cases) {
        TrackBuilder byLine;
        TextSource source(c.text);
        ASSERT_EQ(ReadNmea(source, c.lineEnd, byLine), 0);
        const Track lines = byLine.Finish(TrackFormat::Nmea);
        ASSERT_GT(lines.summary.counts.kept, 590);

        const std::string path = dir.File("track.nmea");
        testing::WriteBytes(path, c.text);
        // Blocks smaller than a line, a line's size, and many lines.
        for (std::size_t blockBytes : {std::size_t{7}, std::size_t{71}, std::size_t{4096}}) {
            for (int workers : {0, 1, 3}) {
                const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
                ASSERT_GE(fd, 0);
                TrackBuilder byBlock;
                EXPECT_EQ(ReadNmeaFile(fd, c.lineEnd, byBlock, blockBytes, workers), 0);
                ::close(fd);
                ExpectSameTrack(
                    byBlock.Finish(TrackFormat::Nmea), lines,
                    std::to_string(blockBytes) + " bytes, " + std::to_string(workers) + " workers");
            }
        }
    }
}

}  // namespace
}  // namespace kelvas::track

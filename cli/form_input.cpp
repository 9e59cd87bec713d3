// SPDX-License-Identifier: Apache-2.0
// Reading the commands' inputs.
#include "cli/form_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <istream>

#include "cli/std_streams.h"
#include "core/error_numbers.h"
#include "core/error_words.h"
#include "core/file_bytes.h"
#include "core/form_commands.h"
#include "core/form_file.h"
#include "core/safe_file.h"
#include "track/track_text.h"

namespace kelvas::cli {
namespace {

// Fetches the bytes or the track behind an input name: "-" goes to the stream in Io, any other
// name to the file readers. ReadAll serves both ReadInput and LoadForm for the stream; input over
// the limit is no error to it, so the caller must compare the size with the limit.
IoError ReadAll(std::istream& in, std::size_t limit, std::string& bytes) {
    bytes.clear();
    // Read straight into the string, a block at a time, never beyond the
    // limit and one byte: no buffer on the stack.
    constexpr std::size_t kBlock = std::size_t{64} * 1024;
    while (bytes.size() <= limit) {
        const std::size_t have = bytes.size();
        bytes.resize(have + kBlock);
        // A short last block sets failbit, so gcount tells what arrived: for 100 bytes the string
        // grows to 65536, is cut back to 100, and the next round gets 0 and stops.
        const std::streamsize got = in.read(bytes.data() + have, kBlock).gcount();
        bytes.resize(have + static_cast<std::size_t>(got));
        if (got == 0) break;
    }
    // Only badbit counts as a failure, because reaching the end of input sets failbit as well.
    if (in.bad()) return IoError::FromErrno(StreamErrno(in));
    return {};
}

}  // namespace

bool IsTheInputFile(const std::string& input, const std::string& output) {
    if (input == kStdStreamName || output == kStdStreamName) return false;
    struct stat in {
    }, out{};
    // An inode number is unique only within its device, so both must match.
    return ::stat(input.c_str(), &in) == 0 && ::stat(output.c_str(), &out) == 0 &&
           in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

IoError ReadInput(const std::string& name, std::size_t limit, std::string& bytes, Io& io) {
    if (name == kStdStreamName) return ReadAll(io.in, limit, bytes);
    // Once, without blocking, only a regular file and never beyond the bound.
    return ReadFileBytes(name, bytes, limit).Error();
}

track::TrackRead ReadTrackInput(const std::string& name, Io& io) {
    if (name == kStdStreamName) {
        track::StreamSource source(io.in);
        return track::ReadTrack(source);
    }
    return track::ReadTrackFile(name);
}

std::string TrackProblem(const track::TrackRead& read) {
    if (read.error != 0) return ReasonWords(read.Error());
    // Must come before the next line, which dereferences track.
    if (!read.track) return read.problem;
    return track::NoFixProblem(read.track->summary);
}

IoError LoadForm(const std::string& name, CruiseForm& form, Platform& platform, Io& io) {
    if (name != kStdStreamName) return LoadFormFile(name, form, platform);
    std::string bytes;
    if (IoError error = ReadAll(io.in, kMaxInputFileBytes, bytes)) return error;
    // Input of exactly the limit still passes; more is refused before any parsing.
    if (bytes.size() > kMaxInputFileBytes) return IoError::Own(kErrPathFileAccess, EFBIG);
    ReadResult result = ReadFormBytes(bytes, form);
    if (result.error != 0) return result.Error();
    if (result.warning) platform.ShowMessage(Notice(kFormatWarning));
    return {};
}

}  // namespace kelvas::cli

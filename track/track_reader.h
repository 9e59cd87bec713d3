// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reading a ship's navigation file, whatever its kind: NMEA 0183 sentences,
// a GPX document or a table of CSV or tab-separated text. The kind is told
// from the content, never from the name.

#include <optional>
#include <string>

#include "core/io_error.h"
#include "track/byte_source.h"
#include "track/track.h"

namespace kelvas::track {

struct TrackRead {
    std::optional<Track> track;  // none when the input could not be read as a track
    int error = 0;               // a failed read: the error number (core/error_numbers.h), else 0
    int errnoValue = 0;          // and the system's reason for it, when there is one
    std::string problem;  // the input is no track: why ("is not well-formed XML: ..."), else ""

    IoError Error() const { return {error, errnoValue}; }
};

TrackRead ReadTrack(ByteSource& source);

// The file at `path`, refused unless it is a regular file.
TrackRead ReadTrackFile(const std::string& path);

}  // namespace kelvas::track

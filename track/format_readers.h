// SPDX-License-Identifier: Apache-2.0
#pragma once
// The three readers behind ReadTrack. Each hands every position record of
// its input to the builder and returns "" or why the input is not a track
// of its kind.

#include <string>

#include "track/byte_source.h"
#include "track/track.h"

namespace kelvas::track {

void ReadNmea(ByteSource& source, char lineEnd, TrackBuilder& builder);

// The table's format (comma, semicolon or tab) goes into `format`.
std::string ReadTable(ByteSource& source, char lineEnd, TrackBuilder& builder, TrackFormat& format);

// Track points go to `builder`, route points to `routes`: the caller keeps
// the routes only when the document has no track point.
std::string ReadGpx(ByteSource& source, TrackBuilder& builder, TrackBuilder& routes);

}  // namespace kelvas::track

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The three readers behind ReadTrack. Each hands every position record of
// its input to the builder and returns "" or why the input is not a track
// of its kind.

#include <string>

#include "track/byte_source.h"
#include "track/track.h"

namespace kelvas::track {

// Returns 0 or the errno of a failed read.
int ReadNmea(ByteSource& source, char lineEnd, TrackBuilder& builder);

// ReadNmea as it reads a regular file, whole from its start whatever has been
// read of it: blocks of `blockBytes` read and parsed by `workers` threads,
// the fixes handed to the builder in their order by two more; with no
// workers, or where the threads cannot be started, all on the calling one.
int ReadNmeaFile(int fd, char lineEnd, TrackBuilder& builder, std::size_t blockBytes, int workers);

// The table's format (comma, semicolon or tab) goes into `format`.
std::string ReadTable(ByteSource& source, char lineEnd, TrackBuilder& builder, TrackFormat& format);

// Track points go to `builder`, route points to `routes`: the caller keeps
// the routes only when the document has no track point.
std::string ReadGpx(ByteSource& source, TrackBuilder& builder, TrackBuilder& routes);

}  // namespace kelvas::track

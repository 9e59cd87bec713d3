// SPDX-License-Identifier: Apache-2.0
#pragma once
// Replacing a file without ever leaving a truncated one in its place: the new
// content goes to a temporary file beside the target, which is renamed over
// the target only when everything was written.

#include <functional>
#include <ostream>
#include <string>

namespace kelvas {

// Calls `write` with a stream on a temporary file in the target's directory,
// then renames it to `path`. Returns 0, or the error number (see
// error_numbers.h) of the first failure; on failure, or when `write` throws,
// the temporary file is removed and `path` is as it was. `write` returns 0 or
// an error number.
// A device, pipe or socket at `path` is never replaced (kErrPathFileAccess),
// nor a file the user may not write (the access error). The new file keeps
// the replaced one's owner, group and mode; a file with other hard links, or
// one whose owner a new file cannot get, is written over in place once the
// temporary is safely on disk, so it keeps its links and owner.
// A symbolic link at `path` is followed, a dangling one too, and the file it
// points to replaced or created, unless `atLink` says to replace the link
// itself (then a hard link is not written through either).
enum class AtLink { Follow, Replace };
int ReplaceFileAtomically(const std::string& path, const std::function<int(std::ostream&)>& write,
                          AtLink atLink = AtLink::Follow);

// From now on SIGTERM, SIGINT and SIGHUP remove the temporary file of a
// replacement in progress before they end the program as they would have.
// A signal that is ignored or has a handler already is left as it is. Call
// once, early in main().
void RemoveTemporaryFilesOnSignals();

// Opens `path` for reading to see whether a file is there: 0 when it opens,
// kErrFileNotFound or kErrPathNotFound when it is missing, another number on
// other failures.
int ProbeFileForReading(const std::string& path);

// The number shown when opening `path` for reading failed with `errnoValue`:
// a missing file and a missing directory are told apart.
int ErrorNumberForOpenFailure(const std::string& path, int errnoValue);

}  // namespace kelvas

// SPDX-License-Identifier: Apache-2.0
// The track file beside a form (POSIX).
#include "track/track_beside.h"

#include <sys/stat.h>

#include <array>

namespace kelvas::track {

std::string TrackFileBeside(const std::string& formPath) {
    const std::size_t slash = formPath.find_last_of('/');
    const std::size_t dot = formPath.find_last_of('.');
    // The dot counts only inside the file name and not as its first character: "d.1/TLVAB" and
    // "d/.form" stay whole.
    const std::string base =
        dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)
            ? formPath.substr(0, dot)
            : formPath;
    // Without a name, "d/" would lead to a search for "d/.nmea".
    if (base.empty() || base.back() == '/') return "";
    constexpr std::array<const char*, 6> kExtensions = {".nmea", ".NMEA", ".gpx",
                                                        ".GPX",  ".csv",  ".CSV"};
    for (const char* extension : kExtensions) {
        std::string path = base + extension;
        struct stat st {};
        // stat follows symbolic links, so a link to a regular file counts, while a directory with
        // such a name is passed over.
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
    }
    return "";
}

}  // namespace kelvas::track

// SPDX-License-Identifier: Apache-2.0
#pragma once
// A source's bytes as lines, each handed on where it lies in the buffer read,
// without a copy of its own.

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "track/byte_source.h"

namespace kelvas::track {

// No line of a navigation file comes near this; a longer one is handed on
// cut to this length and the rest of it skipped, so that a file without line
// ends cannot fill memory.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

// The line ends of `text` are LF (a CR before it is dropped) or, in a file
// that has no LF at all, a lone CR: `lineEnd`. Calls onLine(std::string_view)
// for each line of `text` that is ended; returns where the unended rest
// begins.
template <typename OnLine>
std::size_t SplitLines(std::string_view text, char lineEnd, OnLine&& onLine) {
    std::size_t start = 0;
    while (const void* found = std::memchr(text.data() + start, lineEnd, text.size() - start)) {
        const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        std::string_view line = text.substr(start, end - start);
        if (lineEnd == '\n' && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        onLine(line);
        start = end + 1;
    }
    return start;
}

// Calls onLine(std::string_view) for each line of `source`, the last one
// also when it has no line end.
template <typename OnLine>
void ForEachLine(ByteSource& source, char lineEnd, OnLine&& onLine) {
    std::vector<char> buffer(kMaxLineBytes);
    std::size_t have = 0;
    bool skipping = false;  // the rest of a line that was too long
    auto emit = [&](std::string_view line) {
        if (!skipping) onLine(line);
        skipping = false;
    };
    for (;;) {
        const std::size_t n = source.Read(buffer.data() + have, buffer.size() - have);
        if (n == 0) break;
        have += n;
        const std::size_t rest = SplitLines({buffer.data(), have}, lineEnd, emit);
        if (rest == 0 && have == buffer.size()) {
            if (!skipping) onLine({buffer.data(), have});
            skipping = true;
            have = 0;
            continue;
        }
        std::memmove(buffer.data(), buffer.data() + rest, have - rest);
        have -= rest;
    }
    if (have > 0) {
        std::string_view line(buffer.data(), have);
        if (lineEnd == '\n' && line.back() == '\r') line.remove_suffix(1);
        emit(line);
    }
}

}  // namespace kelvas::track

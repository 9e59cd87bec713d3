// SPDX-License-Identifier: Apache-2.0
#pragma once
// A source's bytes as lines, each handed on where it lies in the piece read
// and copied only when it runs across two pieces.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "track/byte_source.h"

namespace kelvas::track {

// No line of a navigation file comes near this; a longer one is handed on
// cut to this length, so that a file without line ends cannot fill memory.
inline constexpr std::size_t kMaxLineBytes = std::size_t{64} * 1024;

// Calls onLine(std::string_view) for each line of `source`, without its line
// end: LF, CR LF, or a lone CR in a file that has no LF at all (`lineEnd`).
template <typename OnLine>
void ForEachLine(ByteSource& source, char lineEnd, OnLine&& onLine) {
    std::string carry;
    bool cut = false;
    auto emit = [&](std::string_view line) {
        if (lineEnd == '\n' && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        onLine(line);
    };
    auto keep = [&](std::string_view part) {
        if (cut) return;
        const std::size_t room = kMaxLineBytes - carry.size();
        if (part.size() > room) {
            part = part.substr(0, room);
            cut = true;
        }
        carry.append(part);
    };
    for (std::string_view piece = source.Next(); !piece.empty(); piece = source.Next()) {
        while (!piece.empty()) {
            const void* found = std::memchr(piece.data(), lineEnd, piece.size());
            if (found == nullptr) {
                keep(piece);
                break;
            }
            const auto length =
                static_cast<std::size_t>(static_cast<const char*>(found) - piece.data());
            if (carry.empty() && !cut) {
                emit(piece.substr(0, length > kMaxLineBytes ? kMaxLineBytes : length));
            } else {
                keep(piece.substr(0, length));
                emit(carry);
                carry.clear();
                cut = false;
            }
            piece.remove_prefix(length + 1);
        }
    }
    if (!carry.empty()) emit(carry);
}

}  // namespace kelvas::track

// SPDX-License-Identifier: Apache-2.0
// The batch commands' platform.
#include "cli/recording_platform.h"

#include <algorithm>
#include <chrono>

#include "core/error_numbers.h"
#include "core/text.h"

namespace kelvas::cli {

Answer RecordingPlatform::ShowMessage(const Message& message) {
    messages.push_back(message);
    return message.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

FileDialogResult RecordingPlatform::ShowOpenDialog(const FileDialogRequest&) {
    return {kErrDialogCancelled, {}};
}

FileDialogResult RecordingPlatform::ShowSaveDialog(const FileDialogRequest&) {
    return {kErrDialogCancelled, {}};
}

Moment RecordingPlatform::Now() {
    return std::chrono::system_clock::now();
}

namespace {

// The length of the UTF-8 sequence at `text`[i], or 0 when none starts there.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC2 ? 2
                                              : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

std::string OneLine(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::string line = LineBreaksToBlanks(text);
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t length = SequenceLength(line, i);
        const auto lead = static_cast<unsigned char>(line[i]);
        const auto next = length == 2 ? static_cast<unsigned char>(line[i + 1]) : 0;
        // C0 controls, DEL, the C1 controls U+0080 to U+009F, and bytes that
        // start no character (which an 8-bit terminal may obey) are shown,
        // not sent.
        const bool control = (length == 1 && (lead < 0x20 || lead == 0x7F)) ||
                             (length == 2 && lead == 0xC2 && next <= 0x9F);
        if (length != 0 && !control) {
            out.append(line, i, length);
            i += length;
            continue;
        }
        for (std::size_t k = 0; k < std::max<std::size_t>(length, 1); ++k) {
            const auto byte = static_cast<unsigned char>(line[i + k]);
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
        i += std::max<std::size_t>(length, 1);
    }
    return out;
}

}  // namespace kelvas::cli

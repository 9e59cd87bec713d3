// SPDX-License-Identifier: Apache-2.0
// Telling the kind of a navigation file from its first bytes, then reading
// it with the reader of that kind.
#include "track/track_reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/error_numbers.h"
#include "track/format_readers.h"

namespace kelvas::track {
namespace {

// Enough of the start to hold a table's header or a few sentences; a pipe
// may deliver it in several pieces.
constexpr std::size_t kSniffBytes = std::size_t{64} * 1024;

// The bytes looked at first, then the rest of the source.
class ReplaySource : public ByteSource {
  public:
    ReplaySource(std::string_view start, ByteSource& rest) : start_(start), rest_(rest) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        if (!start_.empty()) {
            const std::size_t n = std::min(size, start_.size());
            std::memcpy(buffer, start_.data(), n);
            start_.remove_prefix(n);
            return n;
        }
        const std::size_t n = rest_.Read(buffer, size);
        errno_ = rest_.Errno();
        return n;
    }
    int Descriptor() const override { return rest_.Descriptor(); }

  private:
    std::string_view start_;
    ByteSource& rest_;
};

enum class Kind { Nmea, Gpx, Table };

bool IsNmeaAddressChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A line holding "$" and five letters of address and a comma: a sentence.
bool HasSentence(std::string_view line) {
    for (std::size_t at = line.find('$'); at != std::string_view::npos;
         at = line.find('$', at + 1)) {
        if (line.size() - at < 7 || line[at + 6] != ',') continue;
        bool address = true;
        for (std::size_t i = at + 1; i < at + 6; ++i)
            address = address && IsNmeaAddressChar(line[i]);
        if (address) return true;
    }
    return false;
}

Kind KindOf(std::string_view text, char lineEnd) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && text[first] == '<') return Kind::Gpx;
    while (!text.empty()) {
        const std::size_t end = text.find(lineEnd);
        if (HasSentence(text.substr(0, end))) return Kind::Nmea;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return Kind::Table;
}

}  // namespace

TrackRead ReadTrack(ByteSource& source) {
    TrackRead result;
    std::string start(kSniffBytes, '\0');
    std::size_t have = 0;
    while (have < start.size()) {
        const std::size_t n = source.Read(start.data() + have, start.size() - have);
        if (n == 0) break;
        have += n;
    }
    start.resize(have);
    if (source.Errno() != 0) {
        result.errnoValue = source.Errno();
        result.error = ErrorNumberFromErrno(result.errnoValue);
        return result;
    }
    if (start.empty()) {
        result.problem = "is empty";
        return result;
    }
    // A file whose lines end in a lone CR, as old Macintosh programs wrote.
    const char lineEnd =
        start.find('\n') == std::string::npos && start.find('\r') != std::string::npos ? '\r'
                                                                                       : '\n';
    // A byte-order mark says only that the text is UTF-8.
    std::string_view text = start;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    ReplaySource input(text, source);
    TrackBuilder builder;
    TrackFormat format = TrackFormat::Nmea;
    switch (KindOf(text, lineEnd)) {
        case Kind::Nmea:
            if (int error = ReadNmea(input, lineEnd, builder); error != 0) {
                result.errnoValue = error;
                result.error = ErrorNumberFromErrno(error);
                return result;
            }
            break;
        case Kind::Gpx: {
            format = TrackFormat::Gpx;
            TrackBuilder routes;
            result.problem = ReadGpx(input, builder, routes);
            if (builder.Read() == 0) builder = std::move(routes);
            break;
        }
        case Kind::Table:
            result.problem = ReadTable(input, lineEnd, builder, format);
            break;
    }
    if (input.Errno() != 0) {
        result.errnoValue = input.Errno();
        result.error = ErrorNumberFromErrno(result.errnoValue);
        result.problem.clear();
        return result;
    }
    if (!result.problem.empty()) return result;
    result.track = builder.Finish(format);
    return result;
}

TrackRead ReadTrackFile(const std::string& path) {
    FileSource source(path);
    if (source.OpenError() != 0) {
        TrackRead result;
        result.error = source.OpenError();
        result.errnoValue = source.Errno();
        return result;
    }
    return ReadTrack(source);
}

}  // namespace kelvas::track

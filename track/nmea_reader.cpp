// SPDX-License-Identifier: Apache-2.0
// NMEA 0183: the RMC, GGA and GLL sentences of any talker.
//
// This is the reader a month-long one-fix-a-second log goes through, so it
// takes each line where it lies and reads its numbers by hand.
#include <array>
#include <cstdint>
#include <string_view>

#include "track/format_readers.h"
#include "track/line_splitter.h"
#include "track/utc_time.h"

namespace kelvas::track {
namespace {

constexpr UtcMillis kMillisPerHour = UtcMillis{3600} * 1000;
constexpr UtcMillis kMillisPerDay = 24 * kMillisPerHour;

enum class Sentence { Rmc, Gga, Gll };

// A sentence has at most 82 characters; RMC of NMEA 4.1 has 13 fields.
constexpr std::size_t kMaxFields = 24;
using Fields = std::array<std::string_view, kMaxFields>;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "ddmm.mmmm" (latitude) or "dddmm.mmmm" (longitude) with its hemisphere
// letter, to signed degrees.
bool ReadAngle(std::string_view text, std::string_view hemisphere, char positive, char negative,
               double& degrees) {
    std::size_t i = 0;
    std::int64_t whole = 0;
    while (i < text.size() && IsDigit(text[i])) whole = whole * 10 + (text[i++] - '0');
    if (i < 3 || i > 5) return false;
    double fraction = 0;
    if (i < text.size()) {
        if (text[i++] != '.') return false;
        std::int64_t digits = 0;
        double scale = 1;
        const std::size_t first = i;
        while (i < text.size() && IsDigit(text[i]) && i - first < 12) {
            digits = digits * 10 + (text[i++] - '0');
            scale *= 10;
        }
        if (i != text.size()) return false;
        fraction = static_cast<double>(digits) / scale;
    }
    const double minutes = static_cast<double>(whole % 100) + fraction;
    if (minutes >= 60) return false;
    const std::int64_t wholeDegrees = whole / 100;
    degrees = static_cast<double>(wholeDegrees) + minutes / 60;
    if (hemisphere.size() != 1) return false;
    if (hemisphere[0] == negative) {
        degrees = -degrees;
    } else if (hemisphere[0] != positive) {
        return false;
    }
    return true;
}

// "hhmmss" or "hhmmss.sss" to milliseconds of the day.
bool ReadTimeOfDay(std::string_view text, UtcMillis& millis) {
    if (text.size() < 6) return false;
    for (std::size_t i = 0; i < 6; ++i) {
        if (!IsDigit(text[i])) return false;
    }
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[2] - '0') * 10 + (text[3] - '0');
    const int seconds = (text[4] - '0') * 10 + (text[5] - '0');
    if (hours > 23 || minutes > 59 || seconds > 60) return false;
    millis = ((hours * 60 + minutes) * 60 + seconds) * UtcMillis{1000};
    if (text.size() > 6) {
        if (text[6] != '.') return false;
        UtcMillis scale = 100;
        for (std::size_t i = 7; i < text.size(); ++i) {
            if (!IsDigit(text[i])) return false;
            millis += (text[i] - '0') * scale;
            scale /= 10;
        }
    }
    return true;
}

class NmeaReader {
  public:
    explicit NmeaReader(TrackBuilder& builder) : builder_(builder) {}
    void Line(std::string_view line);

  private:
    void Position(Sentence kind, const Fields& f, std::size_t count);
    bool ReadDate(std::string_view text);

    TrackBuilder& builder_;
    // The date of the last RMC, which GGA and GLL do not carry.
    UtcMillis date_ = kNoTime;
    UtcMillis lastRmc_ = kNoTime;
    std::array<char, 6> dateText_{};
};

void NmeaReader::Line(std::string_view line) {
    // Loggers often write their own time stamp before the sentence.
    const std::size_t dollar = line.find('$');
    if (dollar == std::string_view::npos) return;
    std::string_view s = line.substr(dollar + 1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    // Two letters of talker, three of sentence: only positions are read.
    if (s.size() < 6 || s[5] != ',') return;
    Sentence kind;
    const std::string_view type = s.substr(2, 3);
    if (type == "RMC") {
        kind = Sentence::Rmc;
    } else if (type == "GGA") {
        kind = Sentence::Gga;
    } else if (type == "GLL") {
        kind = Sentence::Gll;
    } else {
        return;
    }
    const std::size_t star = s.rfind('*');
    if (star != std::string_view::npos) {
        const std::string_view hex = s.substr(star + 1);
        const int high = hex.size() == 2 ? HexDigit(hex[0]) : -1;
        const int low = hex.size() == 2 ? HexDigit(hex[1]) : -1;
        unsigned sum = 0;
        for (std::size_t i = 0; i < star; ++i) sum ^= static_cast<unsigned char>(s[i]);
        if (high < 0 || low < 0 || sum != static_cast<unsigned>(high * 16 + low)) {
            builder_.Drop(DropReason::BadChecksum);
            return;
        }
        s = s.substr(0, star);
    }
    Fields f;
    std::size_t count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == ',') {
            if (count == kMaxFields) {
                builder_.Drop(DropReason::Unreadable);
                return;
            }
            f[count++] = s.substr(start, i - start);
            start = i + 1;
        }
    }
    Position(kind, f, count);
}

bool NmeaReader::ReadDate(std::string_view text) {
    if (text.size() != 6) return false;
    if (std::string_view(dateText_.data(), 6) == text && date_ != kNoTime) return true;
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    const int day = (text[0] - '0') * 10 + (text[1] - '0');
    const int month = (text[2] - '0') * 10 + (text[3] - '0');
    const int yy = (text[4] - '0') * 10 + (text[5] - '0');
    // Two digits of year: the receivers of satellite navigation date from 1980.
    const std::optional<UtcMillis> date = MillisOfDate(yy < 80 ? 2000 + yy : 1900 + yy, month, day);
    if (!date) return false;
    date_ = *date;
    std::copy(text.begin(), text.end(), dateText_.begin());
    return true;
}

void NmeaReader::Position(Sentence kind, const Fields& f, std::size_t count) {
    // Where each sentence keeps what, and how it says the fix is valid.
    std::size_t latitude = 0, timeField = 0;
    bool valid = true;
    switch (kind) {
        case Sentence::Rmc:
            if (count < 10) return builder_.Drop(DropReason::Unreadable);
            if (f[2] == "V" || (count > 12 && f[12] == "N"))
                valid = false;
            else if (f[2] != "A")
                return builder_.Drop(DropReason::Unreadable);
            timeField = 1;
            latitude = 3;
            break;
        case Sentence::Gga:
            if (count < 7) return builder_.Drop(DropReason::Unreadable);
            if (f[6].empty() || f[6] == "0")
                valid = false;
            else if (!IsDigit(f[6][0]))
                return builder_.Drop(DropReason::Unreadable);
            timeField = 1;
            latitude = 2;
            break;
        case Sentence::Gll:
            if (count < 5) return builder_.Drop(DropReason::Unreadable);
            // NMEA 1.5 had no time and status here.
            if ((count > 6 && f[6] == "V") || (count > 7 && f[7] == "N")) valid = false;
            timeField = count > 5 ? 5 : 0;
            latitude = 1;
            break;
    }
    if (!valid) return builder_.Drop(DropReason::InvalidFix);
    Fix fix;
    if (!ReadAngle(f[latitude], f[latitude + 1], 'N', 'S', fix.latitude) ||
        !ReadAngle(f[latitude + 2], f[latitude + 3], 'E', 'W', fix.longitude)) {
        return builder_.Drop(DropReason::Unreadable);
    }
    UtcMillis ofDay = 0;
    const bool hasTime = timeField != 0 && !f[timeField].empty();
    if (hasTime && !ReadTimeOfDay(f[timeField], ofDay))
        return builder_.Drop(DropReason::Unreadable);
    if (kind == Sentence::Rmc && !f[9].empty() && !ReadDate(f[9])) {
        return builder_.Drop(DropReason::Unreadable);
    }
    if (hasTime && date_ != kNoTime) {
        fix.time = date_ + ofDay;
        if (kind == Sentence::Rmc) {
            lastRmc_ = fix.time;
        } else if (lastRmc_ != kNoTime && fix.time < lastRmc_ - 12 * kMillisPerHour) {
            // Past midnight since the last RMC: the date has moved on.
            fix.time += kMillisPerDay;
        }
    }
    builder_.Offer(fix);
}

}  // namespace

void ReadNmea(ByteSource& source, char lineEnd, TrackBuilder& builder) {
    NmeaReader reader(builder);
    ForEachLine(source, lineEnd, [&reader](std::string_view line) { reader.Line(line); });
}

}  // namespace kelvas::track

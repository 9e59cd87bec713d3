// SPDX-License-Identifier: Apache-2.0
// Tracks as tables: CSV (commas or semicolons) or tab-separated text with a
// header naming the columns, as ships' data systems export them.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.h"
#include "core/text.h"
#include "track/format_readers.h"
#include "track/line_splitter.h"
#include "track/utc_time.h"

namespace kelvas::track {
namespace {

// The names a column goes by, compared without case and blanks.
constexpr std::array<std::string_view, 3> kLatitudeNames = {"lat", "latitude", "ship_latitude"};
constexpr std::array<std::string_view, 4> kLongitudeNames = {"lon", "long", "longitude",
                                                             "ship_longitude"};
// A column holding date and time together; "time" holds them together too
// unless a "date" column is there, when it holds the time of that date.
constexpr std::array<std::string_view, 2> kDateTimeNames = {"iso_time", "datetime"};

// Splits a line at `separator`, outside double quotes; the quotes around a
// cell are dropped.
void SplitCells(std::string_view line, char separator, std::vector<std::string_view>& cells) {
    // The caller's vector is emptied, not replaced, so ReadTable can pass the same one for every
    // row.
    cells.clear();
    std::size_t start = 0;
    bool quoted = false;
    // The loop runs one step past the last character, so that the end of the line closes the last
    // cell: "a;b;" gives three cells, the last one empty.
    for (std::size_t i = 0; i <= line.size(); ++i) {
        // A doubled quote inside a quoted cell flips the state twice, so a separator after it
        // still counts as quoted.
        if (i < line.size() && line[i] == '"') quoted = !quoted;
        if (i == line.size() || (line[i] == separator && !quoted)) {
            std::string_view cell = TrimBlanksAndTabs(line.substr(start, i - start));
            // The size test keeps a lone quote from being taken for both the opening and the
            // closing one. The second trim drops blanks inside the quotes.
            if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
                cell = TrimBlanksAndTabs(cell.substr(1, cell.size() - 2));
            }
            // Cells are views, not copies: they can be used only while the text behind `line`
            // lives.
            cells.push_back(cell);
            start = i + 1;
        }
    }
}

// Only the cell is folded to lower case, and only A to Z, so `name` must be given in lower case.
// The lengths are compared first because std::equal reads as many characters of `name` as the cell
// has.
bool SameName(std::string_view cell, std::string_view name) {
    return cell.size() == name.size() &&
           std::equal(cell.begin(), cell.end(), name.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
           });
}

// The outer loop runs over the names, so their order is a ranking: under the header "latitude,lat"
// the result is column 1, as "lat" comes first in the list. Of two columns with the same name the
// left one wins.
template <std::size_t N>
std::optional<std::size_t> FindColumn(const std::vector<std::string_view>& header,
                                      const std::array<std::string_view, N>& names) {
    for (std::string_view name : names) {
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (SameName(header[i], name)) return i;
        }
    }
    return std::nullopt;
}

// Either `dateTime` is set, or `date` and `time` are both set, or none of the three is. ReadTable
// relies on this when it uses `time` after testing `date` alone.
struct Columns {
    char separator = ',';
    std::size_t latitude = 0, longitude = 0;
    std::optional<std::size_t> dateTime, date, time;
};

// Takes the first separator under which both position columns turn up. "lat;lon;time" is one cell
// when split at tabs and matches nothing, but three cells when split at semicolons.
std::optional<Columns> ReadHeader(std::string_view line) {
    std::vector<std::string_view> cells;
    for (char separator : {'\t', ';', ','}) {
        SplitCells(line, separator, cells);
        const auto latitude = FindColumn(cells, kLatitudeNames);
        const auto longitude = FindColumn(cells, kLongitudeNames);
        if (!latitude || !longitude) continue;
        Columns columns{separator, *latitude, *longitude, FindColumn(cells, kDateTimeNames),
                        {},        {}};
        // A "time" column without "date" is read as date and time together. A "date" column
        // without "time" is ignored, and the fixes then carry no time.
        if (!columns.dateTime) {
            const auto date = FindColumn(cells, std::array<std::string_view, 1>{"date"});
            const auto time = FindColumn(cells, std::array<std::string_view, 1>{"time"});
            if (date && time) {
                columns.date = date;
                columns.time = time;
            } else {
                columns.dateTime = time;
            }
        }
        return columns;
    }
    return std::nullopt;
}

}  // namespace

// Returns "" on success, otherwise words that continue a sentence about the file. `format` is set
// only on success, and without the position columns nothing reaches `builder`.
std::string ReadTable(ByteSource& source, char lineEnd, TrackBuilder& builder,
                      TrackFormat& format) {
    std::optional<Columns> columns;
    bool headerSeen = false;
    std::vector<std::string_view> cells;
    std::string joined;
    ForEachLine(source, lineEnd, [&](std::string_view line) {
        const std::string_view trimmed = TrimBlanksAndTabs(line);
        if (trimmed.empty()) return;
        if (!headerSeen) {
            // Comment lines may come before the header.
            if (trimmed.front() == '#') return;
            // Set before the header is tried, so only one line ever gets the chance; if it fails,
            // the lines after it are skipped.
            headerSeen = true;
            // The untrimmed line is split, here and for the rows: in a tab-separated file a
            // leading tab means an empty first cell, and trimming it would shift the columns.
            columns = ReadHeader(line);
            return;
        }
        if (!columns) return;
        SplitCells(line, columns->separator, cells);
        auto cell = [&cells](std::size_t i) -> std::optional<std::string_view> {
            if (i >= cells.size()) return std::nullopt;
            return cells[i];
        };
        const auto latitudeText = cell(columns->latitude);
        const auto longitudeText = cell(columns->longitude);
        const std::optional<double> latitude =
            latitudeText ? ParseDecimal(*latitudeText) : std::nullopt;
        const std::optional<double> longitude =
            longitudeText ? ParseDecimal(*longitudeText) : std::nullopt;
        // Every row after a usable header ends in exactly one Drop or Offer, which keeps the
        // builder's counts right. Only the number is tested here; a latitude of 95 goes on to
        // Offer, which drops it as out of range.
        if (!latitude || !longitude) return builder.Drop(DropReason::Unreadable);
        Fix fix{*latitude, *longitude, kNoTime};
        // An empty time leaves the fix without one; a row too short for
        // its time, or half a date and time, is not read.
        std::optional<std::string_view> timeText;
        bool unreadable = false;
        if (columns->dateTime) {
            const auto text = cell(*columns->dateTime);
            unreadable = !text;
            if (text && !text->empty()) timeText = *text;
        } else if (columns->date) {
            const auto date = cell(*columns->date), time = cell(*columns->time);
            // Both cells empty is allowed and leaves the fix without a time; one empty and the
            // other filled is not.
            unreadable = !date || !time || date->empty() != time->empty();
            if (!unreadable && !date->empty()) {
                // `joined` is declared outside the callback because `timeText` only points into it
                // and is read after this block; its storage is also reused from row to row.
                // "2024-05-01" and "12:00:00" become "2024-05-01T12:00:00".
                joined.assign(*date).append("T").append(*time);
                timeText = joined;
            }
        }
        if (timeText) {
            // A time that is there but cannot be parsed drops the whole row, even with a good
            // position.
            const std::optional<UtcMillis> time = ParseIsoTime(*timeText);
            unreadable = !time;
            if (time) fix.time = *time;
        }
        if (unreadable) return builder.Drop(DropReason::Unreadable);
        builder.Offer(fix);
    });
    // Also reached for an empty input or one holding only blank and comment lines.
    if (!columns) {
        return "has no latitude and longitude columns (a header naming lat, latitude or "
               "ship_latitude and lon, long, longitude or ship_longitude)";
    }
    format = columns->separator == '\t' ? TrackFormat::TabSeparated : TrackFormat::Csv;
    return "";
}

}  // namespace kelvas::track

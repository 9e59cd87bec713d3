// SPDX-License-Identifier: Apache-2.0
#pragma once
// A ship's track as the program keeps it: what reading it counted, the
// squares it passes and its line. The readers hand every position record to
// a TrackBuilder, which keeps or drops it and never holds more than the
// squares and the thinned line, whatever the file's length.

#include <optional>
#include <vector>

#include "location/square_box.h"
#include "track/fix.h"
#include "track/passed_squares.h"
#include "track/track_line.h"

namespace kelvas::track {

enum class TrackFormat { Nmea, Gpx, Csv, TabSeparated };

// Why a position record was not kept.
enum class DropReason {
    BadChecksum,  // an NMEA sentence whose checksum does not match
    InvalidFix,   // the receiver said so: RMC or GLL status V, GGA quality 0
    Unreadable,   // a field that is not a position or a time
    OutOfRange,   // latitude beyond 90 or longitude beyond 180 degrees
    TooFast,      // more than kMaxKnots from the last fix kept
};

// A ship does not make more than this; a fix that implies it is a jump of
// the receiver.
inline constexpr double kMaxKnots = 50;

struct TrackCounts {
    long long read = 0;  // position records: NMEA RMC, GGA and GLL, GPX points, table rows
    long long kept = 0;
    long long badChecksum = 0, invalidFix = 0, unreadable = 0, outOfRange = 0, tooFast = 0;

    long long Dropped() const { return read - kept; }
};

struct TrackSummary {
    TrackFormat format = TrackFormat::Nmea;
    TrackCounts counts;
    // The earliest and the latest time of the kept fixes; kNoTime when none
    // has a time.
    UtcMillis firstTime = kNoTime, lastTime = kNoTime;
    std::optional<GeoBox> box;  // of the kept fixes; none when no fix was kept
};

struct Track {
    TrackSummary summary;
    AreaSquares squares;
    std::vector<LinePoint> line;
};

class TrackBuilder {
  public:
    // A position record that cannot be kept, for `reason`.
    void Drop(DropReason reason);

    // A position record read: kept unless it lies off the globe or is
    // further than kMaxKnots allow from the last kept fix with a time.
    void Offer(const Fix& fix) {
        if (Admit(fix)) Keep(fix.latitude, fix.longitude);
    }

    // Offer in two halves that share nothing, so that two threads can run
    // them on the fixes in turn: Admit counts the record and its time and
    // tells whether it is kept, Keep adds a kept fix to the squares, the line
    // and the box.
    bool Admit(const Fix& fix);
    void Keep(double latitude, double longitude);

    long long Read() const { return counts_.read; }

    Track Finish(TrackFormat format) const;

  private:
    bool TooFast(const Fix& fix) const;

    // What Admit writes, then what Keep writes, on cache lines of their
    // own: two threads writing neighbouring fields slow each other down
    // many times over.
    alignas(64) TrackCounts counts_;
    std::optional<Fix> lastTimed_;  // the last kept fix with a time
    UtcMillis firstTime_ = kNoTime, lastTime_ = kNoTime;

    alignas(64) PassedSquares squares_;
    TrackLine line_;
    // The box, longitudes unwrapped as on the line.
    double south_ = 90, north_ = -90, west_ = 0, east_ = 0;
    bool keptAny_ = false;
};

}  // namespace kelvas::track

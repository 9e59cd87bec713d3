// SPDX-License-Identifier: Apache-2.0
// Keeping or dropping the fixes of a track.
#include "track/track.h"

#include <algorithm>
#include <cmath>

namespace kelvas::track {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthRadiusMiles = 3440.065;  // nautical miles
constexpr double kHoursPerMilli = 1 / (3600.0 * 1000.0);
// Fixes are logged to the second: two fixes of one second (RMC and GGA of
// the same moment) are a second apart for the speed test.
constexpr double kShortestHours = 1.0 / 3600.0;

double Radians(double degrees) {
    return degrees * kPi / 180;
}

double GreatCircleMiles(const Fix& a, const Fix& b) {
    const double dLat = Radians(b.latitude - a.latitude);
    const double dLon = Radians(b.longitude - a.longitude);
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(Radians(a.latitude)) * std::cos(Radians(b.latitude)) *
                         std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * kEarthRadiusMiles * std::asin(std::sqrt(std::min(1.0, h)));
}

}  // namespace

void TrackBuilder::Drop(DropReason reason) {
    ++counts_.read;
    switch (reason) {
        case DropReason::BadChecksum:
            ++counts_.badChecksum;
            break;
        case DropReason::InvalidFix:
            ++counts_.invalidFix;
            break;
        case DropReason::Unreadable:
            ++counts_.unreadable;
            break;
        case DropReason::OutOfRange:
            ++counts_.outOfRange;
            break;
        case DropReason::TooFast:
            ++counts_.tooFast;
            break;
    }
}

bool TrackBuilder::TooFast(const Fix& fix) const {
    if (fix.time == kNoTime || !lastTimed_) return false;
    const double hours =
        std::max(std::abs(static_cast<double>(fix.time - lastTimed_->time)) * kHoursPerMilli,
                 kShortestHours);
    const double limit = kMaxKnots * hours;
    // No great circle between two points is longer than the way along the
    // meridian and then the parallel, which spares the trigonometry for the
    // fixes of a second apart that make up most tracks.
    double dLon = std::abs(fix.longitude - lastTimed_->longitude);
    if (dLon > 180) dLon = 360 - dLon;
    if (60 * (std::abs(fix.latitude - lastTimed_->latitude) + dLon) <= limit) return false;
    return GreatCircleMiles(*lastTimed_, fix) > limit;
}

bool TrackBuilder::Admit(const Fix& fix) {
    if (!(std::abs(fix.latitude) <= 90) || !(std::abs(fix.longitude) <= 180)) {
        Drop(DropReason::OutOfRange);
        return false;
    }
    if (TooFast(fix)) {
        Drop(DropReason::TooFast);
        return false;
    }
    ++counts_.read;
    ++counts_.kept;
    if (fix.time != kNoTime) {
        lastTimed_ = fix;
        firstTime_ = firstTime_ == kNoTime ? fix.time : std::min(firstTime_, fix.time);
        lastTime_ = std::max(lastTime_, fix.time);
    }
    return true;
}

void TrackBuilder::Keep(double latitude, double longitude) {
    squares_.Add(latitude, longitude);
    line_.Add(latitude, longitude);
    const double unwrapped = line_.LastLongitude();
    if (!keptAny_) {
        west_ = east_ = unwrapped;
        keptAny_ = true;
    }
    south_ = std::min(south_, latitude);
    north_ = std::max(north_, latitude);
    west_ = std::min(west_, unwrapped);
    east_ = std::max(east_, unwrapped);
}

Track TrackBuilder::Finish(TrackFormat format) const {
    Track track;
    track.summary.format = format;
    track.summary.counts = counts_;
    track.summary.firstTime = firstTime_;
    track.summary.lastTime = lastTime_;
    if (counts_.kept > 0) {
        GeoBox box{-180, 180, south_, north_};
        if (east_ - west_ < 360) {
            box.west = west_ - 360 * std::floor((west_ + 180) / 360);
            box.east = box.west + (east_ - west_);
            if (box.east > 180) box.east -= 360;
        }
        track.summary.box = box;
        track.squares = squares_.ForAreaSlots();
        track.line = line_.Points();
    }
    return track;
}

}  // namespace kelvas::track

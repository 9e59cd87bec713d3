// SPDX-License-Identifier: Apache-2.0
// Keeping or dropping the fixes of a track.
#include "track/track.h"

#include <algorithm>
#include <cmath>

namespace kelvas::track {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthRadiusMiles = 3440.065;  // nautical miles
constexpr double kMillisPerHour = 3600.0 * 1000.0;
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
        std::max(std::abs(static_cast<double>(fix.time - lastTimed_->time)) / kMillisPerHour,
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

void TrackBuilder::Offer(const Fix& fix) {
    if (!(std::abs(fix.latitude) <= 90) || !(std::abs(fix.longitude) <= 180)) {
        Drop(DropReason::OutOfRange);
        return;
    }
    if (TooFast(fix)) {
        Drop(DropReason::TooFast);
        return;
    }
    ++counts_.read;
    ++counts_.kept;
    squares_.Add(fix.latitude, fix.longitude);
    line_.Add(fix.latitude, fix.longitude);
    if (fix.time != kNoTime) {
        lastTimed_ = fix;
        firstTime_ = firstTime_ == kNoTime ? fix.time : std::min(firstTime_, fix.time);
        lastTime_ = std::max(lastTime_, fix.time);
    }
    south_ = std::min(south_, fix.latitude);
    north_ = std::max(north_, fix.latitude);
    if (counts_.kept == 1) {
        unwrapped_ = fix.longitude;
    } else {
        double delta = fix.longitude - lastLongitude_;
        if (delta > 180) delta -= 360;
        if (delta < -180) delta += 360;
        unwrapped_ += delta;
    }
    lastLongitude_ = fix.longitude;
    if (counts_.kept == 1 || unwrapped_ < west_) west_ = unwrapped_;
    if (counts_.kept == 1 || unwrapped_ > east_) east_ = unwrapped_;
}

Track TrackBuilder::Finish(TrackFormat format) const {
    Track track;
    track.summary.format = format;
    track.summary.counts = counts_;
    track.summary.firstTime = firstTime_;
    track.summary.lastTime = lastTime_;
    if (counts_.kept > 0) {
        TrackBox box{south_, north_, -180, 180};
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

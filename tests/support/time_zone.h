// SPDX-License-Identifier: Apache-2.0
#pragma once
// A time zone for the length of one test: TZ set, and the caller's put back.
// POSIX zone strings need no time-zone database: "XXX-2" is two hours east
// of Greenwich, "XXX+5" five hours west.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace kelvas::testing {

class TimeZone {
  public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

  private:
    std::optional<std::string> old_;
};

}  // namespace kelvas::testing

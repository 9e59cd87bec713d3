// SPDX-License-Identifier: Apache-2.0
#pragma once
// A failed file operation as a value: the number the windows show, and the
// system's errno behind it, so that a message can give the system's own
// reason without asking anyone what happened last.

#include "core/error_numbers.h"

namespace kelvas {

struct IoError {
    int number = 0;      // the error number shown (error_numbers.h); 0: no failure
    int errnoValue = 0;  // the system's reason, or 0 for a refusal of the program's own

    bool Failed() const { return number != 0; }
    explicit operator bool() const { return Failed(); }

    static IoError FromErrno(int errnoValue) {
        return {ErrorNumberFromErrno(errnoValue), errnoValue};
    }
    // A refusal of the program's own, told with a system's word where one fits.
    static IoError Own(int number, int errnoValue = 0) { return {number, errnoValue}; }
};

}  // namespace kelvas

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The form's fields as the record builder reads them, by name. The only
// place in csr/ that reads the form's fields.

#include <string>
#include <vector>

#include "core/cruise_form.h"

namespace kelvas::csr {

struct FormDate {
    std::string day, month, year;
};

struct ObservationRowText {
    int row = 0;  // 0-based, in page order
    std::string codes, count, enquiry, description;
};

struct TimeSeriesRowText {
    int row = 0;
    std::string code, enquiry, latitude, longitude, description;
};

// The texts the record is built from, copied out of the form.
struct FormFields {
    std::string formId, country, originatorsRef, project, coordinatingBody, ship, callSign,
        shipType, cruise, chiefScientist, laboratory;
    FormDate start, end;
    std::string departurePort, arrivalPort, narrative;
    std::string area, fixedLatitude, fixedLongitude;
    std::vector<std::string> areaSlots;            // every area slot, in filling order
    std::vector<std::string> enquiryAddresses;     // A to F
    std::vector<ObservationRowText> observations;  // rows in use only (any text given)
    std::vector<TimeSeriesRowText> timeSeries;     // rows in use only
};

FormFields ReadFormFields(const CruiseForm& form);

// Every text made safe for the record and trimmed (CleanText), the narrative
// keeping its line breaks: what the builder reads, so that a text is
// missing exactly when it is empty.
FormFields CleanFormFields(const FormFields& form);

}  // namespace kelvas::csr

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The largest form the reader accepts, made as large a CSR record as a form
// can make: every observation row and time series names every code of the
// catalogue, each code many times, and has the longest description that
// still fits; every enquiry address is named; the whole file stays within
// the 1 MiB and the 64 KiB a line that a form file may hold. The CSR
// benchmarks measure what a record of it costs in bytes, time and memory.

#include <string>

#include "codes/parameter_catalogue.h"
#include "core/cruise_form.h"
#include "core/file_bytes.h"
#include "core/form_reader.h"
#include "core/form_schema.h"

namespace kelvas::bench {

// Fills a fresh record with it.
inline void FillLargestForm(CruiseForm& form) {
    auto set = [&](FieldRef field, const std::string& text) { form.SetText(field, text); };
    set(kFormId, "ZZ");
    set(kCountry, "Germany");
    set(kShipName, "Polarstern");
    set(kShipType, "Research Vessel");
    set(kCruiseName, "PS-LARGEST");
    set(kChiefScientist, "Dr. A. Scientist");
    set(kLaboratory, "Marine Institute");
    set(kStartDay, "1");
    set(kStartMonth, "Jan");
    set(kStartYear, "2020");
    set(kEndDay, "28");
    set(kEndMonth, "Feb");
    set(kEndYear, "2020");
    set(kDeparturePort, "Kiel");
    set(kArrivalPort, "Bremerhaven");
    set(kNarrative, std::string(16000, 'n'));
    set(AreaSlot(0), "215;489");
    for (int a = 0; a < kEnquiryAddressCount; ++a) set(EnquiryAddress(a), "Marine Institute");

    // Every code once, then again and again: a row of codes that repeat.
    std::string allCodes;
    for (const std::string& entry : ParameterCatalogue()) {
        if (entry.empty()) continue;
        if (!allCodes.empty()) allCodes += ',';
        allCodes += ParameterCode(entry);
    }
    std::string codes = allCodes;
    while (codes.size() + 1 + allCodes.size() <= 4000) codes += "," + allCodes;

    // What is left of the megabyte goes to the rows' descriptions.
    constexpr int kRows = kObservationRowCount + kTimeSeriesRowCount;
    const std::size_t rowsShare = kMaxInputFileBytes - 48 * 1024;
    const std::size_t description = rowsShare / kRows - codes.size() - 64;
    std::string text;
    while (text.size() < description) text += "CTD casts with rosette sampler along the section, ";
    text.resize(description);
    for (int r = 0; r < kObservationRowCount; ++r) {
        const ObservationRowFields row = ObservationRow(r);
        set(row.rp, codes);
        set(row.number, "20 stations");
        set(row.enquiry, "ABCDEF");
        set(row.description, text);
    }
    for (int r = 0; r < kTimeSeriesRowCount; ++r) {
        const TimeSeriesRowFields row = TimeSeriesRow(r);
        set(row.rp, codes);
        set(row.enquiry, "ABCDEF");
        set(row.latitude, "5745.3N");
        set(row.longitude, "00830.0E");
        set(row.description, text);
    }
}

}  // namespace kelvas::bench

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The largest form the reader accepts, made as large a CSR record as a form
// can make: every observation row and time series names every code of the
// catalogue, each many times, with descriptions longer than a record keeps;
// the texts written once fill the rest of the megabyte a form file may
// hold, 64 KB a line at most, with "&", which XML writes as five bytes; no
// ship, so that each objective's platform repeats its function. The CSR
// benchmarks measure what a record of it costs in bytes, time and memory.

#include <algorithm>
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
    set(kShipType, "Research Vessel");
    set(kLaboratory, "Marine Institute");
    set(kStartDay, "1");
    set(kStartMonth, "Jan");
    set(kStartYear, "2020");
    set(kEndDay, "28");
    set(kEndMonth, "Feb");
    set(kEndYear, "2020");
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
    const std::string description(1000, '&');
    for (int r = 0; r < kObservationRowCount; ++r) {
        const ObservationRowFields row = ObservationRow(r);
        set(row.rp, codes);
        set(row.number, "20 stations");
        set(row.enquiry, "ABCDEF");
        set(row.description, description);
    }
    for (int r = 0; r < kTimeSeriesRowCount; ++r) {
        const TimeSeriesRowFields row = TimeSeriesRow(r);
        set(row.rp, codes);
        set(row.enquiry, "ABCDEF");
        set(row.latitude, "5745.3N");
        set(row.longitude, "00830.0E");
        set(row.description, description);
    }

    // The texts written once, as long as a line may be, until the file is
    // full: the cruise name (the title and the identifier) first.
    constexpr std::size_t kLine = kMaxFormLineBytes - 16;
    std::size_t left = kMaxInputFileBytes - std::size_t{8} * 1024 -
                       std::size_t{kObservationRowCount + kTimeSeriesRowCount} *
                           (codes.size() + description.size() + 64);
    for (const FieldRef field :
         {kCruiseName, kNarrative, kCoordinatingBody, kCallSign, kOriginatorsRef, kProjectName,
          kChiefScientist, kDeparturePort, kArrivalPort, kGeographicArea, kCountry}) {
        const std::size_t size = std::min(kLine, left);
        if (size == 0) break;
        set(field, field == kCruiseName ? std::string(size, 'C') : std::string(size, '&'));
        left -= size;
    }
}

}  // namespace kelvas::bench

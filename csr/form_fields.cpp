// SPDX-License-Identifier: Apache-2.0
// The texts of the fields the record uses, read by the schema's names.
#include "csr/form_fields.h"

#include "core/form_schema.h"
#include "core/text.h"
#include "csr/xml_text.h"

namespace kelvas::csr {
// Copies the form's texts into a FormFields and, as a separate step, cleans such a copy.
// ReadFormFields takes the texts as they stand and leaves out observation and time series rows
// whose texts are all blank; the others keep their 0-based row number, so their place on the page
// survives the gaps. CleanFormFields leaves its argument unchanged and does not filter the rows
// again.
FormFields ReadFormFields(const CruiseForm& form) {
    auto text = [&form](FieldRef field) { return form.Text(field); };
    FormFields f;
    f.formId = text(kFormId);
    f.country = text(kCountry);
    f.originatorsRef = text(kOriginatorsRef);
    f.project = text(kProjectName);
    f.coordinatingBody = text(kCoordinatingBody);
    f.ship = text(kShipName);
    f.callSign = text(kCallSign);
    f.shipType = text(kShipType);
    f.cruise = text(kCruiseName);
    f.chiefScientist = text(kChiefScientist);
    f.laboratory = text(kLaboratory);
    f.start = {text(kStartDay), text(kStartMonth), text(kStartYear)};
    f.end = {text(kEndDay), text(kEndMonth), text(kEndYear)};
    f.departurePort = text(kDeparturePort);
    f.arrivalPort = text(kArrivalPort);
    f.narrative = text(kNarrative);

    f.area = text(kGeographicArea);
    f.fixedLatitude = text(kFixedLatitude);
    f.fixedLongitude = text(kFixedLongitude);
    // Blank slots are kept, unlike blank rows, so the index in the vector is the slot's number.
    // The enquiry addresses below follow the same rule, with A at index 0.
    for (int j = 0; j < kAreaSlotCount; ++j) f.areaSlots.push_back(text(AreaSlot(j)));

    for (int k = 0; k < kEnquiryAddressCount; ++k) {
        f.enquiryAddresses.push_back(text(EnquiryAddress(k)));
    }
    for (int r = 0; r < kObservationRowCount; ++r) {
        const ObservationRowFields row = ObservationRow(r);
        // Filled by position, so the order must follow the members of ObservationRowText. The
        // texts are all strings, and two of them swapped would still compile.
        ObservationRowText t{r, text(row.rp), text(row.number), text(row.enquiry),
                             text(row.description)};
        // Joining the texts tests them together: a row with nothing but an enquiry letter is kept.
        // The row number plays no part.
        if (!IsBlank(t.codes + t.count + t.enquiry + t.description)) {
            f.observations.push_back(std::move(t));
        }
    }
    for (int r = 0; r < kTimeSeriesRowCount; ++r) {
        const TimeSeriesRowFields row = TimeSeriesRow(r);
        // Order matters here too: code, enquiry, latitude, longitude, description.
        TimeSeriesRowText t{r,
                            text(row.rp),
                            text(row.enquiry),
                            text(row.latitude),
                            text(row.longitude),
                            text(row.description)};
        if (!IsBlank(t.code + t.enquiry + t.latitude + t.longitude + t.description)) {
            f.timeSeries.push_back(std::move(t));
        }
    }
    return f;
}

// Cleans each text through a pointer to the member in the copy. A text added to FormFields must be
// added here as well; one left out would pass through uncleaned without any compile error.
FormFields CleanFormFields(const FormFields& form) {
    FormFields f = form;
    for (std::string* text :
         {&f.formId,           &f.country,        &f.originatorsRef, &f.project,
          &f.coordinatingBody, &f.ship,           &f.callSign,       &f.shipType,
          &f.cruise,           &f.chiefScientist, &f.laboratory,     &f.start.day,
          &f.start.month,      &f.start.year,     &f.end.day,        &f.end.month,
          &f.end.year,         &f.departurePort,  &f.arrivalPort,    &f.area,
          &f.fixedLatitude,    &f.fixedLongitude}) {
        *text = CleanText(*text);
    }
    // Kept out of the list above because that loop calls CleanText without LineBreaks::Keep.
    f.narrative = CleanText(f.narrative, LineBreaks::Keep);
    for (std::string& slot : f.areaSlots) slot = CleanText(slot);
    for (std::string& address : f.enquiryAddresses) address = CleanText(address);
    for (ObservationRowText& row : f.observations) {
        for (std::string* text : {&row.codes, &row.count, &row.enquiry, &row.description}) {
            *text = CleanText(*text);
        }
    }
    // Only the texts change; the row number stays as read.
    for (TimeSeriesRowText& row : f.timeSeries) {
        for (std::string* text :
             {&row.code, &row.enquiry, &row.latitude, &row.longitude, &row.description}) {
            *text = CleanText(*text);
        }
    }
    return f;
}

}  // namespace kelvas::csr

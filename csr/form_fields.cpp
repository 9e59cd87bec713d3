// SPDX-License-Identifier: Apache-2.0
// The texts of the fields the record uses, read by the schema's names.
#include "csr/form_fields.h"

#include "core/form_schema.h"

namespace kelvas::csr {
namespace {

bool InUse(const std::string& code) {
    return code.find_first_not_of(' ') != std::string::npos;
}

}  // namespace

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
    for (int j = 0; j < kAreaSlotCount; ++j) f.areaSlots.push_back(text(AreaSlot(j)));

    for (int k = 0; k < kEnquiryAddressCount; ++k) {
        f.enquiryAddresses.push_back(text(EnquiryAddress(k)));
    }
    for (int r = 0; r < kObservationRowCount; ++r) {
        const ObservationRowFields row = ObservationRow(r);
        ObservationRowText t{r, text(row.rp), text(row.number), text(row.enquiry),
                             text(row.description)};
        if (InUse(t.codes)) f.observations.push_back(std::move(t));
    }
    for (int r = 0; r < kTimeSeriesRowCount; ++r) {
        const TimeSeriesRowFields row = TimeSeriesRow(r);
        TimeSeriesRowText t{r,
                            text(row.rp),
                            text(row.enquiry),
                            text(row.latitude),
                            text(row.longitude),
                            text(row.description)};
        if (InUse(t.code)) f.timeSeries.push_back(std::move(t));
    }
    return f;
}

}  // namespace kelvas::csr

// Where each field the record uses stands in the form.
#include "csr/form_fields.h"

namespace kelvas::csr {
namespace {

// The form's layout under the names the form's schema gives them; once that
// schema is in core/, this block gives way to its header.
inline constexpr FieldRef kFormId = p1(0);
inline constexpr FieldRef kCountry = p1(1);
inline constexpr FieldRef kOriginatorsRef = p1(2);
inline constexpr FieldRef kProjectName = p1(3);
inline constexpr FieldRef kCoordinatingBody = p1(4);
inline constexpr FieldRef kShipName = p1(5);
inline constexpr FieldRef kCallSign = p1(6);
inline constexpr FieldRef kShipType = p1(7);
inline constexpr FieldRef kCruiseName = p1(8);
inline constexpr FieldRef kChiefScientist = p1(9);
inline constexpr FieldRef kLaboratory = p1(10);
inline constexpr FieldRef kStartDay = p1(11);
inline constexpr FieldRef kStartMonth = p1(12);
inline constexpr FieldRef kStartYear = p1(13);
inline constexpr FieldRef kEndDay = p1(14);
inline constexpr FieldRef kEndMonth = p1(15);
inline constexpr FieldRef kEndYear = p1(16);
inline constexpr FieldRef kDeparturePort = p1(17);
inline constexpr FieldRef kArrivalPort = p1(18);
inline constexpr FieldRef kNarrative = p1(19);
inline constexpr FieldRef kGeographicArea = p2(1);
inline constexpr FieldRef kFixedLatitude = p2(2);
inline constexpr FieldRef kFixedLongitude = p2(3);
inline constexpr int kAreaSlotCount = 18;
constexpr FieldRef AreaSlot(int j) {
    return p2(4 + j);
}
inline constexpr int kEnquiryAddressCount = 6;
constexpr FieldRef EnquiryAddress(int k) {
    return p3(k);
}
struct ObservationRowFields {
    FieldRef rp, number, enquiry, description;
};
inline constexpr int kObservationRowCount = 26;
constexpr ObservationRowFields ObservationRow(int r) {
    const int first = kEnquiryAddressCount + 4 * r;
    return {p3(first), p3(first + 1), p3(first + 2), p3(first + 3)};
}
struct TimeSeriesRowFields {
    FieldRef rp, enquiry, latitude, longitude, description;
};
inline constexpr int kTimeSeriesRowCount = 15;
constexpr TimeSeriesRowFields TimeSeriesRow(int r) {
    const int first = 5 * r;
    return {p4(first), p4(first + 1), p4(first + 2), p4(first + 3), p4(first + 4)};
}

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

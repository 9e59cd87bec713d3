// Where each field the record uses stands in the form.
#include "csr/form_fields.h"

#include "location/area_slots.h"

namespace kelvas::csr {
namespace {

constexpr int kEnquiryAddressCount = 6;
constexpr int kObservationRows = 26;
constexpr int kFirstObservationField = 6;
constexpr int kObservationRowWidth = 4;
constexpr int kTimeSeriesRows = 15;
constexpr int kTimeSeriesRowWidth = 5;

bool InUse(const std::string& code) {
    return code.find_first_not_of(' ') != std::string::npos;
}

}  // namespace

FormFields ReadFormFields(const CruiseForm& form) {
    auto text = [&form](FieldRef field) { return form.Text(field); };
    FormFields f;
    f.formId = text(p1(0));
    f.country = text(p1(1));
    f.originatorsRef = text(p1(2));
    f.project = text(p1(3));
    f.coordinatingBody = text(p1(4));
    f.ship = text(p1(5));
    f.callSign = text(p1(6));
    f.shipType = text(p1(7));
    f.cruise = text(p1(8));
    f.chiefScientist = text(p1(9));
    f.laboratory = text(p1(10));
    f.start = {text(p1(11)), text(p1(12)), text(p1(13))};
    f.end = {text(p1(14)), text(p1(15)), text(p1(16))};
    f.departurePort = text(p1(17));
    f.arrivalPort = text(p1(18));
    f.narrative = text(p1(19));

    f.area = text(p2(1));
    f.fixedLatitude = text(p2(2));
    f.fixedLongitude = text(p2(3));
    for (FieldRef slot : AreaSlots()) f.areaSlots.push_back(text(slot));

    for (int i = 0; i < kEnquiryAddressCount; ++i) f.enquiryAddresses.push_back(text(p3(i)));
    for (int r = 0; r < kObservationRows; ++r) {
        const int base = kFirstObservationField + kObservationRowWidth * r;
        ObservationRowFields row{r, text(p3(base)), text(p3(base + 1)), text(p3(base + 2)),
                                 text(p3(base + 3))};
        if (InUse(row.codes)) f.observations.push_back(std::move(row));
    }
    for (int r = 0; r < kTimeSeriesRows; ++r) {
        const int base = kTimeSeriesRowWidth * r;
        TimeSeriesRowFields row{r,
                                text(p4(base)),
                                text(p4(base + 1)),
                                text(p4(base + 2)),
                                text(p4(base + 3)),
                                text(p4(base + 4))};
        if (InUse(row.code)) f.timeSeries.push_back(std::move(row));
    }
    return f;
}

}  // namespace kelvas::csr

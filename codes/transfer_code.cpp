// SPDX-License-Identifier: Apache-2.0
// Placing a picked parameter code into the calling page.
#include "codes/transfer_code.h"

#include <string>

namespace kelvas {

std::vector<FieldRef> RpFieldsOfPage(int page) {
    std::vector<FieldRef> fields;
    if (page == ObservationRow(0).rp.page) {
        for (int r = 0; r < kObservationRowCount; ++r) fields.push_back(ObservationRow(r).rp);
    } else if (page == TimeSeriesRow(0).rp.page) {
        for (int r = 0; r < kTimeSeriesRowCount; ++r) fields.push_back(TimeSeriesRow(r).rp);
    }
    return fields;
}

std::optional<FieldRef> TransferCode(CruiseForm& form, Platform& platform, int callingPage,
                                     std::string_view code) {
    const std::vector<FieldRef> rpFields = RpFieldsOfPage(callingPage);
    if (rpFields.empty()) return std::nullopt;
    const std::optional<FieldRef> target = FirstEmptyField(form, rpFields);
    if (!target) {
        platform.ShowMessage(Notice(kNoMoreEntries));
        return std::nullopt;
    }
    form.SetText(*target, std::string(code));
    // The next field of the row: No. on page 3, Enq on page 4.
    if (auto r = ObservationRowOf(*target)) return ObservationRow(*r).number;
    return TimeSeriesRow(*TimeSeriesRowOf(*target)).enquiry;
}

}  // namespace kelvas

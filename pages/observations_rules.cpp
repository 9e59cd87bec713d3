// SPDX-License-Identifier: Apache-2.0
// Page 3's enquiry-letter transfer.
#include "pages/observations_rules.h"

#include <string>

#include "codes/transfer_code.h"

namespace kelvas {

// Lists the Enq fields in row order, so that the transfer below can fill the first empty one,
// provided the clicked letter has an address, and name the field that takes the focus next.
std::vector<FieldRef> EnquiryFields() {
    std::vector<FieldRef> fields;
    fields.reserve(kObservationRowCount);
    for (int r = 0; r < kObservationRowCount; ++r) fields.push_back(ObservationRow(r).enquiry);
    return fields;
}

std::optional<FieldRef> TransferEnquiryLetter(CruiseForm& form, Platform& platform, int letter) {
    if (letter < 0 || letter >= kEnquiryLetterCount) return std::nullopt;
    if (form.Text(EnquiryAddress(letter)).empty()) return std::nullopt;
    const std::optional<FieldRef> target = FirstEmptyField(form, EnquiryFields());
    if (!target) {
        platform.ShowMessage(Notice(kNoMoreEntries));
        return std::nullopt;
    }
    form.SetText(*target, std::string(1, static_cast<char>('A' + letter)));
    // Dereferenced without a check because the target came from EnquiryFields and so belongs to a
    // row.
    return ObservationRow(*ObservationRowOf(*target)).description;
}

}  // namespace kelvas

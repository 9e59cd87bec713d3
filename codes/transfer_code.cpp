// Placing a picked parameter code into the calling page.
#include "codes/transfer_code.h"

#include <string>

namespace kelvas {

std::vector<FieldRef> RpFieldsOfPage(int page) {
    std::vector<FieldRef> fields;
    if (page == 3) {
        for (int index = 6; index <= 106; index += 4) fields.push_back(p3(index));
    } else if (page == 4) {
        for (int index = 0; index <= 70; index += 5) fields.push_back(p4(index));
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
    return FieldRef{target->page, target->index + 1};
}

}  // namespace kelvas

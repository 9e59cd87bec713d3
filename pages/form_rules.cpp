// The page checks run on every change of a field.
#include "pages/form_rules.h"

#include "codes/rp_check.h"
#include "pages/general_checks.h"

namespace kelvas {

FormRules::FormRules(CruiseForm& form, Platform& platform) : form_(form), platform_(platform) {
    form_.SetRules(this);
}

FormRules::~FormRules() {
    form_.SetRules(nullptr);
}

void FormRules::FieldChanged(FieldRef field) {
    if (field.page == 1) {
        CheckGeneral(field.index);
    } else if (IsRpField(field)) {
        // Read the text now: a view told before us may not have changed it,
        // but a nested change may have, and the test is of the text as it is.
        std::string text = form_.Text(field);
        if (auto message = CatalogueTestMessage(text)) {
            platform_.ShowMessage(Notice(*message));
            form_.SetText(field, "");
        }
    }
}

void FormRules::CheckGeneral(int index) {
    const std::string text = form_.Text(p1(index));
    if (auto message = GeneralCheckMessage(index, text, platform_.Today().year)) {
        platform_.ShowMessage(Notice(*message));
    }
    // Enter at the end of the narrative leaves only its carriage return; the
    // write back runs these checks once more on the shortened text.
    if (index == 19 && !text.empty() && text.back() == '\n') {
        form_.SetText(p1(19), text.substr(0, text.size() - 1));
    }
}

bool FormRules::RpFieldLeft(FieldRef field) {
    if (!IsRpField(field)) return false;
    auto message = FormTestMessage(form_.Text(field));
    if (!message) return false;
    platform_.ShowMessage(Notice(*message));
    form_.SetText(field, "");
    return true;
}

}  // namespace kelvas

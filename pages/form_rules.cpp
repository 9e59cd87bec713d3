// SPDX-License-Identifier: Apache-2.0
// The page checks run on every change of a field.
#include "pages/form_rules.h"

#include <string>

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
        CheckGeneral(field);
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

void FormRules::CheckGeneral(FieldRef field) {
    const std::string text = form_.Text(field);
    if (auto message = GeneralCheckMessage(field, text, platform_.Today().year)) {
        platform_.ShowMessage(Notice(*message));
    }
    // Enter at the end of the narrative leaves only its carriage return. Every
    // trailing line feed goes in one write back, which runs these checks once
    // more on the shortened text: a file can end the narrative in any number
    // of them, and one write each would nest as deep and copy the text as
    // often.
    if (field == kNarrative) {
        const std::size_t kept = text.find_last_not_of('\n') + 1;  // npos + 1 is 0
        if (kept < text.size()) form_.SetText(kNarrative, text.substr(0, kept));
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

// SPDX-License-Identifier: Apache-2.0
// The open cruise summary report and its change notification.
#include "core/cruise_form.h"

#include <algorithm>
#include <stdexcept>

namespace kelvas {

CruiseForm::CruiseForm() {
    // Pages count from 1, so pages_[0] stays an empty vector. The sizes must be set before the
    // presets below are stored by index.
    for (int page = 1; page <= kPageCount; ++page) pages_[page].resize(kPageFieldCount[page]);
    for (const FieldPreset& preset : kFieldPresets) {
        pages_[preset.field.page][preset.field.index] = preset.text;
    }
}

const std::string& CruiseForm::Text(FieldRef field) const {
    if (!IsValidField(field)) throw std::out_of_range("field");
    return pages_[field.page][field.index];
}

void CruiseForm::SetText(FieldRef field, std::string text) {
    if (!IsValidField(field)) throw std::out_of_range("field");
    std::string& stored = pages_[field.page][field.index];
    // This also ends recursion: an observer that writes the same text back from FieldChanged stops
    // here instead of notifying again.
    if (stored == text) return;
    stored = std::move(text);
    changed_ = 1;
    // A view or check may add or remove views while being told; walk a copy.
    std::vector<FieldObserver*> views = views_;
    for (FieldObserver* view : views) {
        // Looked up in the live list, because a view removed by an earlier one in this loop may
        // already be destroyed. A view added meanwhile is not told of this change.
        if (std::find(views_.begin(), views_.end(), view) != views_.end())
            view->FieldChanged(field);
    }
    if (rules_) rules_->FieldChanged(field);
}

void CruiseForm::AddView(FieldObserver* view) {
    // Adding a view twice keeps one entry, so a single RemoveView is enough.
    if (std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void CruiseForm::RemoveView(FieldObserver* view) {
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

std::optional<FieldRef> FirstEmptyField(const CruiseForm& form,
                                        const std::vector<FieldRef>& fields) {
    for (const FieldRef& field : fields) {
        // Text throws std::out_of_range for an invalid reference, unless an earlier field was
        // empty and ended the search.
        if (form.Text(field).empty()) return field;
    }
    return std::nullopt;
}

}  // namespace kelvas

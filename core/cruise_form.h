// SPDX-License-Identifier: Apache-2.0
#pragma once
// The open cruise summary report: the text fields of the four pages laid out
// in form_schema.h, the changed flag, and the change notification that every
// write of a field raises.
//
// The record is the one owner of every field's text. Page windows show it and
// write the user's typing back into it; the file reader, the clear commands,
// the pickers and the checks write it the same way, so they all raise the
// same change handling.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/form_schema.h"

namespace kelvas {

// Told of every change of a field's text, after the text has been stored and
// the changed flag set.
class FieldObserver {
  public:
    virtual ~FieldObserver() = default;
    virtual void FieldChanged(FieldRef field) = 0;
};

class CruiseForm {
  public:
    // A fresh record, as at start-up: every field empty except those of
    // kFieldPresets, which hold their text without that counting as an edit.
    CruiseForm();
    CruiseForm(const CruiseForm&) = delete;
    CruiseForm& operator=(const CruiseForm&) = delete;

    const std::string& Text(FieldRef field) const;

    // Stores the text. When it differs from what the field held, sets the
    // changed flag to 1, tells the views, then runs the page's checks, all
    // before returning. Writing the text a field already holds does nothing.
    void SetText(FieldRef field, std::string text);

    std::int16_t Changed() const { return changed_; }
    void SetChanged(std::int16_t value) { changed_ = value; }

    // Views (page windows) are told first, so that a message raised by a check
    // shows the text it speaks of; the one rules observer (the page checks)
    // last. Observers are not owned.
    void AddView(FieldObserver* view);
    void RemoveView(FieldObserver* view);
    void SetRules(FieldObserver* rules) { rules_ = rules; }

  private:
    std::array<std::vector<std::string>, 5> pages_;
    std::int16_t changed_ = 0;
    std::vector<FieldObserver*> views_;
    FieldObserver* rules_ = nullptr;
};

// The first empty field among `fields`, in the given order; none when all
// hold text. The pickers and transfers fill slots this way.
std::optional<FieldRef> FirstEmptyField(const CruiseForm& form,
                                        const std::vector<FieldRef>& fields);

}  // namespace kelvas

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The page checks that every change of a field runs, wired to the record:
// page 1's warnings, the narrative's final line feed, and the parameter-code
// catalogue test of pages 3 and 4. The windows and kelvas-cli run the very
// same object, so a form opened by either shows the same messages.

#include "core/cruise_form.h"
#include "core/platform.h"

namespace kelvas {

class FormRules : public FieldObserver {
  public:
    FormRules(CruiseForm& form, Platform& platform);
    ~FormRules() override;
    FormRules(const FormRules&) = delete;
    FormRules& operator=(const FormRules&) = delete;

    void FieldChanged(FieldRef field) override;

    // The form test of an RP field that has really lost the focus. Shows its
    // message and empties the field when the text is rejected; returns true
    // then, so that the window gives the focus back to the field.
    bool RpFieldLeft(FieldRef field);

  private:
    void CheckGeneral(FieldRef field);

    CruiseForm& form_;
    Platform& platform_;
};

}  // namespace kelvas

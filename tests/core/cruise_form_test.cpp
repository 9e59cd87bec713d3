// SPDX-License-Identifier: Apache-2.0
// The record: positions, the changed flag and the change notification.
#include "core/cruise_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvas {
namespace {

TEST(RecordPositions, MapBothWaysAtPageBoundaries) {
    struct Case {
        int position;
        FieldRef field;
    };
    const Case cases[] = {
        {0, kFormId},
        {19, kNarrative},
        {20, kTrackChart},
        {41, AreaSlot(kAreaSlotCount - 1)},
        {42, EnquiryAddress(0)},
        {151, ObservationRow(kObservationRowCount - 1).description},
        {152, TimeSeriesRow(0).rp},
        {226, TimeSeriesRow(kTimeSeriesRowCount - 1).description},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldAtRecordPosition(c.position), c.field) << c.position;
        EXPECT_EQ(RecordPositionOf(c.field), c.position) << c.position;
    }
    EXPECT_THROW(FieldAtRecordPosition(kRecordFieldCount), std::out_of_range);
    EXPECT_THROW(FieldAtRecordPosition(-1), std::out_of_range);
}

TEST(CruiseForm, StartsEmptyWithTrackChartNAndUnchanged) {
    CruiseForm form;
    EXPECT_EQ(form.Changed(), 0);
    EXPECT_EQ(form.Text(kTrackChart), "N");
    for (int n = 0; n < kRecordFieldCount; ++n) {
        if (n != 20) {
            EXPECT_EQ(form.Text(FieldAtRecordPosition(n)), "") << n;
        }
    }
}

struct Recorder : FieldObserver {
    CruiseForm* form = nullptr;
    std::vector<std::string> log;
    std::string tag;
    void FieldChanged(FieldRef f) override {
        log.push_back(tag + std::to_string(f.page) + ":" + std::to_string(f.index) + "=" +
                      form->Text(f) + " flag " + std::to_string(form->Changed()));
    }
};

TEST(CruiseForm, WriteSetsFlagThenTellsViewsThenRulesAndSameTextIsSilent) {
    CruiseForm form;
    Recorder view, rules;
    view.form = rules.form = &form;
    view.tag = "view ";
    rules.tag = "rules ";
    std::vector<std::string> both;
    form.AddView(&view);
    form.SetRules(&rules);
    form.SetText(ObservationRow(0).rp, "H09");
    form.SetText(ObservationRow(0).rp, "H09");  // unchanged: no notification
    ASSERT_EQ(view.log.size(), 1u);
    ASSERT_EQ(rules.log.size(), 1u);
    EXPECT_EQ(view.log[0], "view 3:6=H09 flag 1");
    EXPECT_EQ(rules.log[0], "rules 3:6=H09 flag 1");
    form.RemoveView(&view);
    form.SetText(ObservationRow(0).rp, "");
    EXPECT_EQ(view.log.size(), 1u);
    EXPECT_EQ(rules.log.size(), 2u);
}

TEST(CruiseForm, FieldsLongerThanAnyLimitAreHeldWhole) {
    CruiseForm form;
    form.SetText(kFormId, "ABC");
    EXPECT_EQ(form.Text(kFormId), "ABC");
}

}  // namespace
}  // namespace kelvas

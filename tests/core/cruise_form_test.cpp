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

// Writes what it is told into a log it shares with the other observers, so
// that the order in which they were told shows.
struct Recorder : FieldObserver {
    CruiseForm* form = nullptr;
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void FieldChanged(FieldRef f) override {
        log->push_back(tag + " " + std::to_string(f.page) + ":" + std::to_string(f.index) + "=" +
                       form->Text(f) + " flag " + std::to_string(form->Changed()));
    }
};

// A page check that empties what it refuses, as the RP tests do.
struct EmptiesShortCodes : Recorder {
    void FieldChanged(FieldRef f) override {
        Recorder::FieldChanged(f);
        if (form->Text(f).size() == 2) form->SetText(f, "");
    }
};

TEST(CruiseForm, WriteSetsFlagThenTellsViewsThenRulesAndSameTextIsSilent) {
    CruiseForm form;
    std::vector<std::string> log;
    Recorder view;
    EmptiesShortCodes rules;
    view.form = rules.form = &form;
    view.log = rules.log = &log;
    view.tag = "view";
    rules.tag = "rules";
    // Added after the rules, the view is still told first: a view shows what
    // was typed before a check may change it, then shows the change.
    form.SetRules(&rules);
    form.AddView(&view);
    const FieldRef rp = ObservationRow(0).rp;
    form.SetText(rp, "H09");
    form.SetText(rp, "H09");  // unchanged: no notification
    form.SetText(rp, "H0");
    EXPECT_EQ(log, (std::vector<std::string>{
                       "view 3:6=H09 flag 1",
                       "rules 3:6=H09 flag 1",
                       "view 3:6=H0 flag 1",
                       "rules 3:6=H0 flag 1",
                       "view 3:6= flag 1",
                       "rules 3:6= flag 1",
                   }));
    form.RemoveView(&view);
    log.clear();
    form.SetText(rp, "B28");
    EXPECT_EQ(log, (std::vector<std::string>{"rules 3:6=B28 flag 1"}));
}

}  // namespace
}  // namespace kelvas

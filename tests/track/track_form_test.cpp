// SPDX-License-Identifier: Apache-2.0
// A track's squares and dates into the form.
#include "track/track_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/form_schema.h"

namespace kelvas::track {
namespace {

// Notes every field the form reports, in order and with repeats, so the size of changed counts
// notifications and a field raised twice would show.
class ChangeLog : public FieldObserver {
  public:
    void FieldChanged(FieldRef field) override { changed.push_back(field); }
    std::vector<FieldRef> changed;
};

Track TwoSquares() {
    Track track;
    track.squares.codes = {"215;140", "215;141"};
    track.summary.counts = {.read = 2, .kept = 2};
    // One millisecond before midnight UTC, so the day must come from rounding down: to the nearest
    // second it would be 1 May, where 30 April is expected. lastTime, exactly on midnight, already
    // belongs to 2 May.
    track.summary.firstTime = 1714521600LL * 1000 - 1;       // 2024-04-30T23:59:59.999Z
    track.summary.lastTime = (1714521600LL + 86400) * 1000;  // 2024-05-02T00:00:00Z
    return track;
}

TEST(WriteTrackIntoForm, ReplacesEverySlotAndFillsEmptyDates) {
    CruiseForm form;
    ChangeLog log;
    form.AddView(&log);
    form.SetText(AreaSlot(0), "IHB01");
    form.SetText(AreaSlot(5), "typed");
    form.SetText(AreaSlot(17), "215");
    EXPECT_TRUE(AreaSlotsHoldEntries(form));
    // The set-up above has itself changed fields, so the form's mark and the log both start afresh
    // and what follows counts only the write.
    form.SetChanged(0);
    log.changed.clear();

    WriteTrackIntoForm(TwoSquares(), form);
    EXPECT_EQ(form.Text(AreaSlot(0)), "215;140");
    EXPECT_EQ(form.Text(AreaSlot(1)), "215;141");
    for (int j = 2; j < kAreaSlotCount; ++j) EXPECT_EQ(form.Text(AreaSlot(j)), "") << j;
    EXPECT_EQ(form.Text(kStartDay), "30");
    EXPECT_EQ(form.Text(kStartMonth), "Apr");
    EXPECT_EQ(form.Text(kStartYear), "2024");
    EXPECT_EQ(form.Text(kEndDay), "2");
    EXPECT_EQ(form.Text(kEndMonth), "May");
    EXPECT_EQ(form.Text(kEndYear), "2024");
    EXPECT_EQ(form.Changed(), 1);
    // Slots 0, 1, 5, 17 and the six date fields changed, each raised once.
    EXPECT_EQ(log.changed.size(), 10U);
    // log is declared after form and destroyed before it, so the form lets go of it while both
    // exist.
    form.RemoveView(&log);
}

TEST(WriteTrackIntoForm, LeavesADateAnyOfWhoseFieldsHoldsText) {
    CruiseForm form;
    // One filled field is enough to protect a date, here a different one in each. Filling in the
    // rest would mix two dates, such as 30 Apr 1996.
    form.SetText(kStartYear, "1996");
    form.SetText(kEndMonth, "Jun");
    WriteTrackIntoForm(TwoSquares(), form);
    EXPECT_EQ(form.Text(kStartDay), "");
    EXPECT_EQ(form.Text(kStartMonth), "");
    EXPECT_EQ(form.Text(kStartYear), "1996");
    EXPECT_EQ(form.Text(kEndDay), "");
    EXPECT_EQ(form.Text(kEndYear), "");
    // A track without times leaves the dates alone too.
    CruiseForm untimed;
    Track track = TwoSquares();
    track.summary.firstTime = track.summary.lastTime = kNoTime;
    WriteTrackIntoForm(track, untimed);
    EXPECT_EQ(untimed.Text(kStartDay), "");
    EXPECT_EQ(untimed.Text(kEndYear), "");
    EXPECT_FALSE(AreaSlotsHoldEntries(CruiseForm()));
}

}  // namespace
}  // namespace kelvas::track

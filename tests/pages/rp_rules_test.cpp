// SPDX-License-Identifier: Apache-2.0
// The two RP tests of pages 3 and 4 as the pages run them: the catalogue
// test on every change of an RP field, the form test when one is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cruise_form.h"
#include "pages/form_rules.h"
#include "support/scripted_platform.h"

namespace kelvas {
namespace {

using testing::ScriptedPlatform;

constexpr const char* kNeedsCommas = "Multiple RP entries must be separated by commas";

struct RpFixture {
    CruiseForm form;
    ScriptedPlatform platform;
    FormRules rules{form, platform};

    // One change per key, as the page's text box reports them.
    void Type(FieldRef field, const std::string& keys) {
        for (char key : keys) form.SetText(field, form.Text(field) + key);
    }
};

std::string Name(FieldRef field) {
    return "p" + std::to_string(field.page) + "(" + std::to_string(field.index) + ")";
}

TEST(RpCatalogueTest, RunsOnTheThirdCharacterTyped) {
    struct Case {
        FieldRef field;
        std::string keys;
        std::string message;  // empty: none expected
        std::string after;
    };
    const std::vector<Case> cases = {
        {ObservationRow(0).rp, "H09", "", "H09"},
        {ObservationRow(0).rp, "h09", "Code Not Valid = h09", ""},
        {ObservationRow(0).rp, "XYZ", "Code Not Valid = XYZ", ""},
        {ObservationRow(kObservationRowCount / 2).rp, "XYZ", "Code Not Valid = XYZ",
         ""},  // right half
        {ObservationRow(kObservationRowCount - 1).rp, "XYZ", "Code Not Valid = XYZ", ""},
        {TimeSeriesRow(0).rp, "XYZ", "Code Not Valid = XYZ", ""},
        {TimeSeriesRow(0).rp, "H09", "", "H09"},
        {TimeSeriesRow(kTimeSeriesRowCount - 1).rp, "m01", "Code Not Valid = m01", ""},
        // Only the first code is looked up; what follows is the form test's.
        {ObservationRow(0).rp, "H09,XYZ", "", "H09,XYZ"},
        {ObservationRow(0).rp, "H09 XYZ", "", "H09 XYZ"},
        {ObservationRow(1).rp, "H0", "", "H0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.field) + " typed " + c.keys);
        RpFixture f;
        if (!c.message.empty()) {
            f.platform.ExpectMessage(c.message);
            // The box speaks of the text as typed; it is emptied only afterwards.
            const std::string typed = c.keys.substr(0, 3);
            f.platform.onMessage = [&f, &c, typed](const Message&) {
                EXPECT_EQ(typed, f.form.Text(c.field));
            };
        }
        f.Type(c.field, c.keys);
        EXPECT_EQ(c.after, f.form.Text(c.field));
        EXPECT_EQ(1, f.form.Changed());
    }
}

TEST(RpCatalogueTest, OtherFieldsOfPagesThreeAndFourTakeAnything) {
    RpFixture f;
    std::vector<FieldRef> others;
    others.reserve(kEnquiryAddressCount + 3 * (ObservationRowFields::kColumnCount - 1) +
                   2 * (TimeSeriesRowFields::kColumnCount - 1));
    for (int k = 0; k < kEnquiryAddressCount; ++k) others.push_back(EnquiryAddress(k));
    for (int r : {0, kObservationRowCount / 2, kObservationRowCount - 1}) {
        const ObservationRowFields row = ObservationRow(r);
        others.insert(others.end(), {row.number, row.enquiry, row.description});
    }
    for (int r : {0, kTimeSeriesRowCount - 1}) {
        const TimeSeriesRowFields row = TimeSeriesRow(r);
        others.insert(others.end(), {row.enquiry, row.latitude, row.longitude, row.description});
    }
    for (const FieldRef& field : others) {
        SCOPED_TRACE(Name(field));
        f.Type(field, "XYZ");
        EXPECT_EQ("XYZ", f.form.Text(field));
        f.form.SetText(field, "H0");
        EXPECT_FALSE(f.rules.RpFieldLeft(field));
        EXPECT_EQ("H0", f.form.Text(field));
    }
}

TEST(RpCatalogueTest, APastedTextOfFourOrMoreCharactersIsNotLookedUp) {
    RpFixture f;
    f.form.SetText(ObservationRow(0).rp, "XYZ,ABC");
    EXPECT_EQ("XYZ,ABC", f.form.Text(ObservationRow(0).rp));
}

TEST(RpFormTest, RejectsShortTextsAndMissingCommasWhenTheFieldIsLeft) {
    struct Case {
        std::string text;
        std::string message;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"H09", ""},
        {"H09,H10", ""},
        {"H09,XYZ", ""},
        {"H09,", ""},
        {"H09,H10,D01", ""},
        {"H", "Code Not Valid = H"},
        {"H0", "Code Not Valid = H0"},
        {"H09 H10", kNeedsCommas},
        {"H09;H10", kNeedsCommas},
        {"H09H10", kNeedsCommas},
        {"H09 ", kNeedsCommas},
    };
    for (FieldRef field : {ObservationRow(0).rp, ObservationRow(kObservationRowCount - 1).rp,
                           TimeSeriesRow(0).rp, TimeSeriesRow(7).rp}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(Name(field) + " holding \"" + c.text + "\"");
            RpFixture f;
            // Set in one change, as by pasting; the catalogue test skips it.
            f.form.SetText(field, c.text);
            if (!c.message.empty()) f.platform.ExpectMessage(c.message);

            const bool focusBack = f.rules.RpFieldLeft(field);

            EXPECT_EQ(!c.message.empty(), focusBack);
            EXPECT_EQ(c.message.empty() ? c.text : "", f.form.Text(field));
            // An emptied field passes at once: leaving it again shows nothing.
            EXPECT_FALSE(f.rules.RpFieldLeft(field));
        }
    }
}

TEST(RpFormTest, TwoCharactersTypedThenLeftGiveOneMessage) {
    RpFixture f;
    f.Type(ObservationRow(0).rp, "H0");
    f.platform.ExpectMessage("Code Not Valid = H0");
    EXPECT_TRUE(f.rules.RpFieldLeft(ObservationRow(0).rp));
    EXPECT_EQ("", f.form.Text(ObservationRow(0).rp));
}

}  // namespace
}  // namespace kelvas

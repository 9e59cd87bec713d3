// SPDX-License-Identifier: Apache-2.0
// Opening a form file runs the RP catalogue test on every field it fills.
#include <gtest/gtest.h>

#include <sstream>

#include "core/form_file.h"
#include "pages/form_rules.h"
#include "support/scripted_platform.h"

namespace kelvas {
namespace {

TEST(RpFormFile, AStoredTextThatIsNoCodeIsReportedWhileReadingAndEmptied) {
    CruiseForm form;
    testing::ScriptedPlatform platform;
    FormRules rules(form, platform);
    // Shown while reading: the field still holds the stored text then.
    platform.ExpectMessage("Code Not Valid = ZZZ");
    platform.onMessage = [&](const Message&) { EXPECT_EQ("ZZZ", form.Text(ObservationRow(1).rp)); };

    const ReadResult result = ReadFormFile(KELVAS_TEST_DATA "/pages/TLVZZ.OUR", form);

    EXPECT_EQ(0, result.error);
    EXPECT_FALSE(result.warning);
    EXPECT_EQ("", form.Text(ObservationRow(1).rp));
    EXPECT_EQ("3", form.Text(ObservationRow(1).number));  // the rest of the row is read as stored
    EXPECT_EQ("XYZ", form.Text(ObservationRow(1).enquiry));  // not an RP field
    EXPECT_EQ("H09", form.Text(ObservationRow(0).rp));
    EXPECT_EQ("XYZ", form.Text(EnquiryAddress(3)));
    EXPECT_EQ("D01", form.Text(TimeSeriesRow(0).rp));
}

TEST(RpFormFile, SavingCutsPageFourCodesAndTestsTheCutText) {
    CruiseForm form;
    testing::ScriptedPlatform platform;
    FormRules rules(form, platform);
    form.SetText(ObservationRow(0).rp, "H09,D01");
    form.SetText(TimeSeriesRow(0).rp, "H09,D01");
    form.SetText(TimeSeriesRow(1).rp, "XYZ,H09");
    // The cut leaves three characters that are no code: the catalogue test
    // rejects them while saving, and the field is saved empty.
    platform.ExpectMessage("Code Not Valid = XYZ");
    std::ostringstream out;

    CutTimeSeriesCodes(form);
    EXPECT_EQ(0, WriteFormFile(out, form));

    EXPECT_EQ("H09", form.Text(TimeSeriesRow(0).rp));
    EXPECT_EQ("", form.Text(TimeSeriesRow(1).rp));
    EXPECT_EQ("H09,D01", form.Text(ObservationRow(0).rp));
    const std::string file = out.str();
    EXPECT_NE(std::string::npos, file.find("\r\n32 H09,D01\r\n"));
    EXPECT_NE(std::string::npos, file.find("\r\n36 H09\r\n"));
    EXPECT_EQ(std::string::npos, file.find("D01\r\n37"));
    EXPECT_EQ(std::string::npos, file.find("XYZ"));
}

}  // namespace
}  // namespace kelvas

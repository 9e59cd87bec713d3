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
    platform.onMessage = [&](const Message&) { EXPECT_EQ("ZZZ", form.Text(p3(10))); };

    const ReadResult result = ReadFormFile(KELVAS_TEST_DATA "/pages/TLVZZ.OUR", form);

    EXPECT_EQ(0, result.error);
    EXPECT_FALSE(result.warning);
    EXPECT_EQ("", form.Text(p3(10)));
    EXPECT_EQ("3", form.Text(p3(11)));    // the rest of the row is read as stored
    EXPECT_EQ("XYZ", form.Text(p3(12)));  // not an RP field
    EXPECT_EQ("H09", form.Text(p3(6)));
    EXPECT_EQ("XYZ", form.Text(p3(3)));
    EXPECT_EQ("D01", form.Text(p4(0)));
}

TEST(RpFormFile, SavingCutsPageFourCodesAndTestsTheCutText) {
    CruiseForm form;
    testing::ScriptedPlatform platform;
    FormRules rules(form, platform);
    form.SetText(p3(6), "H09,D01");
    form.SetText(p4(0), "H09,D01");
    form.SetText(p4(5), "XYZ,H09");
    // The cut leaves three characters that are no code: the catalogue test
    // rejects them while saving, and the field is saved empty.
    platform.ExpectMessage("Code Not Valid = XYZ");
    std::ostringstream out;

    CutTimeSeriesCodes(form);
    EXPECT_EQ(0, WriteFormFile(out, form));

    EXPECT_EQ("H09", form.Text(p4(0)));
    EXPECT_EQ("", form.Text(p4(5)));
    EXPECT_EQ("H09,D01", form.Text(p3(6)));
    const std::string file = out.str();
    EXPECT_NE(std::string::npos, file.find("\r\n32 H09,D01\r\n"));
    EXPECT_NE(std::string::npos, file.find("\r\n36 H09\r\n"));
    EXPECT_EQ(std::string::npos, file.find("D01\r\n37"));
    EXPECT_EQ(std::string::npos, file.find("XYZ"));
}

}  // namespace
}  // namespace kelvas

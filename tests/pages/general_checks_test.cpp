// Page 1's checks while typing, driven through the record so the wiring that
// runs them on every write is tested too.
#include "pages/general_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cruise_form.h"
#include "pages/form_rules.h"
#include "support/scripted_platform.h"

namespace kelvas {
namespace {

using testing::ScriptedPlatform;

TEST(GeneralChecks, OneTextAtATime) {
    struct Case {
        int index;
        const char* text;
        const char* message;  // nullptr: no warning
    };
    const Case cases[] = {
        {1, "USSR", kUpperCaseOnlyMessage},
        {1, "GERMANY", nullptr},  // only four characters are tested
        {1, "Germ", nullptr},
        {3, "1234", kUpperCaseOnlyMessage},
        {3, "    ", kUpperCaseOnlyMessage},
        {19, "ABCD", kUpperCaseOnlyMessage},
        {0, "ABCD", nullptr},  // Form ID has no test
        {5, "ABCD", nullptr},
        {1, "ÉTÉS", kUpperCaseOnlyMessage},
        {1, "étés", nullptr},
        {11, "4", nullptr},
        {11, "04", nullptr},
        {11, "31", nullptr},
        {11, "00", kDayMessage},
        {11, "32", kDayMessage},
        {14, "ab", kDayMessage},
        {14, " 7", nullptr},
        {12, "jan", kMonthMessage},
        {12, "Jan", nullptr},
        {12, "Jun", nullptr},
        {12, "Jxx", nullptr},
        {15, "", nullptr},
        {15, " J", kMonthMessage},
        {15, "Dec", nullptr},
        {15, "Bar", kMonthMessage},
        {13, "2099", kFutureYearMessage},
        {13, "2026", nullptr},
        {13, "1996", nullptr},
        {16, "999", nullptr},
        {16, "abcd", kFutureYearMessage},
        {16, "2027", kFutureYearMessage},
    };
    for (const Case& c : cases) {
        auto message = GeneralCheckMessage(c.index, c.text, 2026);
        if (c.message) {
            EXPECT_EQ(message.value_or("(none)"), c.message) << c.index << " '" << c.text << "'";
        } else {
            EXPECT_FALSE(message) << c.index << " '" << c.text << "' gave " << *message;
        }
    }
}

TEST(GeneralChecks, LeadingNumberIsReadLeniently) {
    EXPECT_EQ(LeadingNumber("31"), 31);
    EXPECT_EQ(LeadingNumber(" 7"), 7);
    EXPECT_EQ(LeadingNumber("3x"), 3);
    EXPECT_EQ(LeadingNumber("ab"), 0);
    EXPECT_EQ(LeadingNumber(""), 0);
}

class GeneralRulesTest : public ::testing::Test {
  protected:
    CruiseForm form;
    ScriptedPlatform platform;
    FormRules rules{form, platform};
};

TEST_F(GeneralRulesTest, TypingGermanyWarnsOnceAtTheFourthCharacter) {
    platform.ExpectMessage(kUpperCaseOnlyMessage);
    std::string typed;
    for (char c : std::string("GERMANY")) {
        typed += c;
        form.SetText(kCountry, typed);
    }
    EXPECT_EQ(form.Text(kCountry), "GERMANY");
}

TEST_F(GeneralRulesTest, LowerCaseMonthWarnsAtEveryKeystrokeAndKeepsTheText) {
    for (int i = 0; i < 3; ++i) platform.ExpectMessage(kMonthMessage);
    form.SetText(kStartMonth, "j");
    form.SetText(kStartMonth, "ja");
    form.SetText(kStartMonth, "jan");
    EXPECT_EQ(form.Text(kStartMonth), "jan");
    EXPECT_EQ(form.Changed(), 1);
}

TEST_F(GeneralRulesTest, FutureYearUsesThePlatformsDate) {
    platform.today = {1995, 6, 1};
    platform.ExpectMessage(kFutureYearMessage);
    form.SetText(kStartYear, "1996");
}

TEST_F(GeneralRulesTest, EnterAtTheEndOfTheNarrativeLeavesCarriageReturnOnly) {
    form.SetText(kNarrative, "Survey\r\n");
    EXPECT_EQ(form.Text(kNarrative), "Survey\r");
    form.SetText(kNarrative, "Survey\r\nmore");
    EXPECT_EQ(form.Text(kNarrative), "Survey\r\nmore");
}

TEST_F(GeneralRulesTest, NarrativeOfFourCapitalsEndingInLineFeedWarnsOnEachWrite) {
    // "ABC\n" is four characters, all "upper case", so the first write warns;
    // its write back "ABC" is three and passes.
    platform.ExpectMessage(kUpperCaseOnlyMessage);
    form.SetText(kNarrative, "ABC\n");
    EXPECT_EQ(form.Text(kNarrative), "ABC");
}

// Counts the writes of the narrative the views are told of.
class NarrativeWrites : public FieldObserver {
  public:
    void FieldChanged(FieldRef field) override {
        if (field == p1(19)) ++count;
    }
    int count = 0;
};

TEST_F(GeneralRulesTest, EveryTrailingLineFeedGoesInOneWriteBackCheckedOnTheResult) {
    struct Case {
        const char* name;
        std::string written;
        std::string kept;
        std::vector<const char*> messages;  // for the text as written, then for what is kept
    };
    const std::string many(5000, '\n');
    const Case cases[] = {
        {"one line feed", "Survey\r\n", "Survey\r", {}},
        {"many line feeds", "Survey" + many, "Survey", {}},
        {"only line feeds", many, "", {}},
        {"line feeds inside stay", "a\n\nb\n\n", "a\n\nb", {}},
        {"the kept text is checked", "ABCD" + many, "ABCD", {kUpperCaseOnlyMessage}},
        {"so is the text as written", "AB\n\n", "AB", {kUpperCaseOnlyMessage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CruiseForm fresh;
        ScriptedPlatform checks;
        FormRules freshRules(fresh, checks);
        NarrativeWrites writes;
        fresh.AddView(&writes);
        for (const char* m : c.messages) checks.ExpectMessage(m);
        fresh.SetText(p1(19), c.written);
        EXPECT_EQ(fresh.Text(p1(19)), c.kept);
        // The write and at most one write back, however many line feeds.
        EXPECT_EQ(writes.count, c.kept == c.written ? 1 : 2);
        fresh.RemoveView(&writes);
    }
}

}  // namespace
}  // namespace kelvas

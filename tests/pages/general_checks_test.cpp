// SPDX-License-Identifier: Apache-2.0
// Page 1's checks while typing, driven through the record so the wiring that
// runs them on every write is tested too.
#include "pages/general_checks.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>
#include <vector>

#include "core/cruise_form.h"
#include "pages/form_rules.h"
#include "support/scripted_platform.h"

namespace kelvas {
namespace {

using testing::ScriptedPlatform;

// Checks the warnings of page 1, first by asking GeneralCheckMessage and LeadingNumber directly,
// then through a form. In the fixture FormRules is tied to the form and a scripted platform, so a
// SetText runs the checks and a warning goes to the platform. Expected messages must therefore be
// announced before the write that causes them. The last tests follow the narrative, where the
// rules also write back a text without its trailing line feeds.
TEST(GeneralChecks, OneTextAtATime) {
    struct Case {
        FieldRef field;
        const char* text;
        const char* message;  // nullptr: no warning
    };
    // The capitals test applies at a length of exactly four, and digits and blanks count as
    // capitals because they hold no small letter. For months the first character decides: "Jxx"
    // passes, while " J" and "Bar" do not. A day of "ab" reads as 0 and is out of range like "00".
    const Case cases[] = {
        {kCountry, "USSR", kUpperCaseOnlyMessage},
        {kCountry, "GERMANY", nullptr},  // only four characters are tested
        {kCountry, "Germ", nullptr},
        {kProjectName, "1234", kUpperCaseOnlyMessage},
        {kProjectName, "    ", kUpperCaseOnlyMessage},
        {kNarrative, "ABCD", kUpperCaseOnlyMessage},
        {kFormId, "ABCD", nullptr},  // Form ID has no test
        {kShipName, "ABCD", nullptr},
        {kCountry, "ÉTÉS", kUpperCaseOnlyMessage},
        {kCountry, "étés", nullptr},
        {kStartDay, "4", nullptr},
        {kStartDay, "04", nullptr},
        {kStartDay, "31", nullptr},
        {kStartDay, "00", kDayMessage},
        {kStartDay, "32", kDayMessage},
        {kEndDay, "ab", kDayMessage},
        {kEndDay, " 7", nullptr},
        {kStartMonth, "jan", kMonthMessage},
        {kStartMonth, "Jan", nullptr},
        {kStartMonth, "Jun", nullptr},
        {kStartMonth, "Jxx", nullptr},
        {kEndMonth, "", nullptr},
        {kEndMonth, " J", kMonthMessage},
        {kEndMonth, "Dec", nullptr},
        {kEndMonth, "Bar", kMonthMessage},
        {kStartYear, "2099", kFutureYearMessage},
        {kStartYear, "2026", nullptr},
        {kStartYear, "1996", nullptr},
        {kEndYear, "999", nullptr},
        {kEndYear, "abcd", kFutureYearMessage},
        {kEndYear, "2027", kFutureYearMessage},
    };
    for (const Case& c : cases) {
        // The current year is passed in as 2026, so 2026 passes and 2027 warns whatever the date
        // of the run.
        auto message = GeneralCheckMessage(c.field, c.text, 2026);
        if (c.message) {
            EXPECT_EQ(message.value_or("(none)"), c.message)
                << c.field.index << " '" << c.text << "'";
        } else {
            // The streamed part is evaluated only when the check fails, and then message holds a
            // value to dereference.
            EXPECT_FALSE(message) << c.field.index << " '" << c.text << "' gave " << *message;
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

// The same under a locale that writes decimal commas, where the C library
// reads ".5" as no number at all and threw; and numbers no double holds.
TEST(GeneralChecks, LeadingNumberIsTheSameUnderEveryLocaleAndNeverThrows) {
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale as it was, so nothing has to be restored before
    // skipping.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    struct Case {
        std::string text;
        double value;
    };
    // Blanks inside a number are passed over, so "3 1" is 31, and a comma ends the number even in
    // a locale that writes decimals with it. Four hundred nines exceed the largest double, about
    // 1.8e308, and give infinity; a 1 after four hundred zeros is too small and gives 0.
    const Case cases[] = {
        {".5", 0.5},
        {"1.5", 1.5},
        {"- 3.25x", -3.25},
        {"3 1", 31},
        {"+.", 0},
        {"1,5", 1},
        {std::string(400, '9'), std::numeric_limits<double>::infinity()},
        {"-" + std::string(400, '9'), -std::numeric_limits<double>::infinity()},
        {"0." + std::string(400, '0') + "1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        // No case expects -1, so a call that throws also fails the comparison below.
        double value = -1;
        EXPECT_NO_THROW(value = LeadingNumber(c.text));
        EXPECT_EQ(value, c.value);
    }
    // 0.5 is a number but lies below the first day, 1.
    EXPECT_EQ(GeneralCheckMessage(kStartDay, ".5", 2026).value_or(""), kDayMessage);
    // The locale belongs to the whole process and would otherwise carry over into later tests.
    std::setlocale(LC_ALL, saved.c_str());
}

class GeneralRulesTest : public ::testing::Test {
  protected:
    CruiseForm form;
    ScriptedPlatform platform;
    // Declared last because it is built from the two members above; members are destroyed in
    // reverse order, so it also goes before them.
    FormRules rules{form, platform};
};

TEST_F(GeneralRulesTest, TypingGermanyWarnsOnceAtTheFourthCharacter) {
    platform.ExpectMessage(kUpperCaseOnlyMessage);
    std::string typed;
    // Of the seven growing texts only "GERM" is four characters long, hence the single expected
    // message.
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
    // Three writes leave this at 1, not 3.
    EXPECT_EQ(form.Changed(), 1);
}

TEST_F(GeneralRulesTest, FutureYearUsesThePlatformsDate) {
    // With the clock in 1995 the year 1996 lies ahead, although the table above accepts it for
    // 2026.
    platform.now = testing::NoonUtc({1995, 6, 1});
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
        // Writes to other fields must not count, as the test compares exact numbers.
        if (field == kNarrative) ++count;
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
    // Long enough that one write back for each line feed would show up as thousands of writes.
    const std::string many(5000, '\n');
    // The check sees both texts. "ABCD" with 5000 line feeds is too long as written and warns once
    // cut to four; "AB\n\n" is four characters as written and warns before it is cut to two.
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
        fresh.SetText(kNarrative, c.written);
        EXPECT_EQ(fresh.Text(kNarrative), c.kept);
        // The write and at most one write back, however many line feeds.
        EXPECT_EQ(writes.count, c.kept == c.written ? 1 : 2);
        // writes is declared after fresh and so is destroyed first; it has to be taken off the
        // form while it still exists.
        fresh.RemoveView(&writes);
    }
}

}  // namespace
}  // namespace kelvas

// SPDX-License-Identifier: Apache-2.0
// Page 1 in its real window: layout, help, checks while typing, page menus.
#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "core/form_file.h"
#include "pages/general_checks.h"
#include "support/temp_dir.h"
#include "ui/app_fixture.h"
#include "ui/page_widgets.h"

namespace kelvas {
namespace {

using testing::AppTest;

// Drives page 1 with simulated keys, clicks and menu choices, then compares what the widgets show
// with what the form holds. Data is followed both ways: typing must reach the form, and texts
// written to the form or read from a file must appear in the fields. Dialogs and warnings are
// scripted on the platform before the action that raises them, so a new step needs its expectation
// queued ahead of it. Further tests cover layout, the help box, tab order and moving between
// pages.
class GeneralPageTest : public AppTest {};

// Under a locale that writes decimal commas the C library reads ".5" as no
// number, and the day check used to end the program with it.
TEST_F(GeneralPageTest, OpeningAFormUnderAGermanLocaleChecksItsDayAsEverywhere) {
    // A null argument only queries the locale. The result is copied into a string because a later
    // setlocale call may overwrite the buffer it points to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale changes nothing, so skipping here leaves no locale to restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    testing::TempDir dir;
    CruiseForm form;
    form.SetText(kFormId, "AB");
    form.SetText(kStartDay, ".5");
    std::ostringstream out;
    ASSERT_EQ(WriteFormFile(out, form), 0);
    testing::WriteBytes(dir.File("TLVAB.OUR"), out.str());
    platform.ExpectOpenDialog(dir.File("TLVAB.OUR"));
    platform.ExpectMessage("CAUTION!! This day is not possible.");
    Choose(&app->Main(), "cmdopen");
    EXPECT_EQ(Line(kStartDay)->text(), ".5");
    EXPECT_TRUE(platform.AllExpectationsUsed());
    // The locale belongs to the whole process and would otherwise carry over into later tests of
    // the same run.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(GeneralPageTest, LayoutOnAnEightHundredBySixHundredScreen) {
    ui::PageWindow& page = app->Page(1);
    // 12 000 x 9 000 twips at 15 twips a pixel.
    EXPECT_NEAR(page.width() * 15, 10200, 15);
    EXPECT_NEAR(page.height() * 15, 7650, 15);
    EXPECT_NEAR(page.x() * 15, 900, 15);
    EXPECT_NEAR(page.y() * 15, 675, 15);
    QWidget* country = page.FieldWidget(kCountry.index);
    // The position is a fraction of the window, 0.35 x 10200 = 3570 and 0.05 x 7650 = 382.5, while
    // the height of 250 twips is a designed size. As 382.5 twips are 25.5 pixels, both 25 and 26
    // pass.
    EXPECT_NEAR(country->x() * 15, 3570, 15);
    EXPECT_NEAR(country->y() * 15, 382.5, 15);
    EXPECT_NEAR(country->height() * 15, 250, 15);
    EXPECT_EQ(page.windowTitle(), "Cruise Summary Report -  General - Page 1");
    // Computed once: a resize moves nothing.
    page.resize(300, 200);
    EXPECT_NEAR(country->x() * 15, 3570, 15);
}

TEST_F(GeneralPageTest, LookOfTheWindowFieldsAndHelpBox) {
    ui::PageWindow& page = app->Page(1);
    const Qt::WindowFlags flags = page.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    // The title bar is wanted without its buttons, so each hint is tested separately and named in
    // the failure.
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                  Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint}) {
        EXPECT_FALSE(flags & button) << button;
    }
    EXPECT_TRUE(page.font().bold());
    EXPECT_DOUBLE_EQ(page.font().pointSizeF(), 8.25);
    EXPECT_TRUE(page.ClientArea()->autoFillBackground());
    EXPECT_EQ(page.ClientArea()->palette().color(QPalette::Window), QColor(Qt::white));
    for (int i = 0; i < kGeneralFieldCount; ++i) {
        QWidget* field = page.FieldWidget(i);
        EXPECT_EQ(field->palette().color(QPalette::Base), QColor(192, 192, 192)) << i;
        // Each caption stands above its field.
        EXPECT_LE(page.Label("Lab", i)->geometry().bottom(), field->y()) << i;
    }
    auto* narrative = qobject_cast<QPlainTextEdit*>(page.FieldWidget(kNarrative.index));
    ASSERT_NE(narrative, nullptr);
    EXPECT_EQ(narrative->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(narrative->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    QPlainTextEdit* inf = page.HelpBox();
    // This test never shows the page, so isVisible() could be false for that reason alone.
    // isVisibleTo asks whether the box would appear if the page did.
    EXPECT_FALSE(inf->isVisibleTo(&page));
    EXPECT_EQ(inf->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(inf->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // 0.25 W, 0.2 H, 0.5 W, 0.3 H of the 10 200 x 7 650 twip window.
    EXPECT_NEAR(inf->x() * 15, 2550, 15);
    EXPECT_NEAR(inf->y() * 15, 1530, 15);
    EXPECT_NEAR(inf->width() * 15, 5100, 15);
    EXPECT_NEAR(inf->height() * 15, 2295, 15);
}

TEST_F(GeneralPageTest, CaptionsAndMaximumLengths) {
    ui::PageWindow& page = app->Page(1);
    const char* captions[] = {"Form ID",
                              "Country",
                              "Originator's Ref No",
                              "Project Name",
                              "Co-ordinating Body",
                              "Ship/Platform Name",
                              "Call Sign",
                              "Type of Ship/Platform",
                              "Cruise Number or Name",
                              "Chief Scientist(s)",
                              "Responsible Laboratory/Institute",
                              "START:Day",
                              "Mon",
                              "Year",
                              "END:Day",
                              "Mon",
                              "Year",
                              "Port of Departure",
                              "Port of Arrival",
                              "Cruise Narrative"};
    for (int i = 0; i < kGeneralFieldCount; ++i) {
        ASSERT_NE(page.Label("Lab", i), nullptr);
        EXPECT_EQ(page.Label("Lab", i)->text(), captions[i]);
        EXPECT_EQ(page.Label("Lab", i)->cursor().shape(), Qt::UpArrowCursor);
    }
    // Pairs of field index and limit, with the indices of the caption list above: 0 is the Form
    // ID, 11 to 16 are day, month and year of START and END.
    const int limits[][2] = {{0, 2}, {11, 2}, {12, 3}, {13, 4}, {14, 2}, {15, 3}, {16, 4}};
    for (auto [index, limit] : limits) EXPECT_EQ(Line(1, index)->maxLength(), limit) << index;
    QTest::keyClicks(Line(kFormId), "ABCD");
    EXPECT_EQ(app->Form().Text(kFormId), "AB");
    // Code may write longer texts than typing can.
    app->Form().SetText(kFormId, "ABC");
    // A plain QLineEdit cuts setText to its maxLength, which would leave "AB" here; the third
    // letter has to survive.
    EXPECT_EQ(Line(kFormId)->text().toStdString(), "ABC");
    // The field shows the start of a text written by code.
    EXPECT_EQ(Line(kFormId)->cursorPosition(), 0);
    // Shortening it by hand works; typing past the limit again does not.
    QTest::keyClick(Line(kFormId), Qt::Key_End);
    QTest::keyClick(Line(kFormId), Qt::Key_Backspace);
    QTest::keyClicks(Line(kFormId), "Z");
    EXPECT_EQ(app->Form().Text(kFormId), "AB");
}

TEST_F(GeneralPageTest, TypingChecksWarnAndLeaveTheText) {
    ui::PageWindow& page = app->Page(1);
    page.show();
    // One warning for seven keystrokes. The check sees each intermediate text: the same word
    // written whole by opening a file gives no warning, as the last test shows.
    platform.ExpectMessage(kUpperCaseOnlyMessage);
    QTest::keyClicks(Line(kCountry), "GERMANY");
    EXPECT_EQ(app->Form().Text(kCountry), "GERMANY");

    // One warning for each keystroke: "j", "ja" and "jan".
    for (int i = 0; i < 3; ++i) platform.ExpectMessage(kMonthMessage);
    QTest::keyClicks(Line(kStartMonth), "jan");
    EXPECT_EQ(Line(kStartMonth)->text(), "jan");
    // Deleting back to empty passes once the first letter is gone.
    platform.ExpectMessage(kMonthMessage);
    platform.ExpectMessage(kMonthMessage);
    QTest::keyClick(Line(kStartMonth), Qt::Key_Backspace);
    QTest::keyClick(Line(kStartMonth), Qt::Key_Backspace);
    QTest::keyClick(Line(kStartMonth), Qt::Key_Backspace);
    EXPECT_EQ(app->Form().Text(kStartMonth), "");

    // "3" passes as a day and "32" does not, so two keystrokes give one warning. The year likewise
    // warns once in four keystrokes.
    platform.ExpectMessage(kDayMessage);
    QTest::keyClicks(Line(kStartDay), "32");
    platform.ExpectMessage(kFutureYearMessage);
    QTest::keyClicks(Line(kStartYear), "2099");
    EXPECT_EQ(app->Form().Changed(), 1);
}

TEST_F(GeneralPageTest, EnterAtTheEndOfTheNarrativeLeavesACarriageReturn) {
    auto* narrative = qobject_cast<QPlainTextEdit*>(app->Page(1).FieldWidget(kNarrative.index));
    ASSERT_NE(narrative, nullptr);
    QTest::keyClicks(narrative, "Survey");
    QTest::keyClick(narrative, Qt::Key_Return);
    // A line break at the very end is held as a lone carriage return. Once text follows, the same
    // break reads as the full "\r\n" pair, so the form's text does not simply grow by the typed
    // characters.
    EXPECT_EQ(app->Form().Text(kNarrative), "Survey\r");
    QTest::keyClicks(narrative, "more");
    EXPECT_EQ(app->Form().Text(kNarrative), "Survey\r\nmore");
}

TEST_F(GeneralPageTest, TypingInTheNarrativeKeepsTheCharactersItHeld) {
    auto* narrative = qobject_cast<QPlainTextEdit*>(app->Page(1).FieldWidget(kNarrative.index));
    ASSERT_NE(narrative, nullptr);
    // A no-break space, as Windows editors write it, and a line break.
    app->Form().SetText(kNarrative, "200\u00a0nm\r\nsurvey");
    narrative->moveCursor(QTextCursor::End);
    QTest::keyClicks(narrative, "s");
    EXPECT_EQ(app->Form().Text(kNarrative), "200\u00a0nm\r\nsurveys");
}

TEST_F(GeneralPageTest, HelpBoxShowsTextsInTurnHidesOnBareClickAndCannotBeEdited) {
    ui::PageWindow& page = app->Page(1);
    page.show();
    QTest::mouseClick(page.Label("Lab", 1), Qt::LeftButton);
    QPlainTextEdit* inf = page.HelpBox();
    EXPECT_TRUE(inf->isVisible());
    EXPECT_TRUE(inf->toPlainText().startsWith("COUNTRY: The country is that country"));
    QTest::mouseClick(page.Label("Lab", 3), Qt::LeftButton);
    EXPECT_TRUE(inf->isVisible());
    EXPECT_TRUE(inf->toPlainText().startsWith("PROJECT NAME: If the Cruise"));
    QString before = inf->toPlainText();
    // Typing goes straight to the box, so the unchanged text shows that it refuses input even when
    // it is visible.
    QTest::keyClicks(inf, "xyz");
    EXPECT_EQ(inf->toPlainText(), before);
    // Ship, call sign and type share one text of three paragraphs.
    QTest::mouseClick(page.Label("Lab", 6), Qt::LeftButton);
    EXPECT_EQ(page.HelpText().substr(0, 24), "1. SHIP/PLATFORM NAME- P");
    // The "\r\n" pairs are looked for in HelpText because QPlainTextEdit gives its line breaks
    // back as a bare "\n".
    EXPECT_NE(page.HelpText().find("coded \r\n\r\n2. CALL SIGN"), std::string::npos);
    QTest::mouseClick(page.ClientArea(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(inf->isVisible());
    // Reading help is no edit, so the form must still count as unchanged.
    EXPECT_EQ(app->Form().Changed(), 0);
}

TEST_F(GeneralPageTest, ClickingALabelWithAnyButtonIsNoClickOnTheBareWindow) {
    ui::PageWindow& page = app->Page(1);
    page.show();
    QTest::mouseClick(page.Label("Lab", 1), Qt::LeftButton);
    ASSERT_TRUE(page.HelpBox()->isVisible());
    // Qt passes a mouse event that a widget ignores on to its parent. A label that ignored these
    // buttons would hand the click to the client area, which hides the box. The text must stay
    // too: label 3 shows its own help on a left click only.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(page.Label("Lab", 3), button);
        EXPECT_TRUE(page.HelpBox()->isVisible()) << button;
        EXPECT_TRUE(page.HelpText().starts_with("COUNTRY:")) << button;
    }
}

TEST_F(GeneralPageTest, TabWalksTheFieldsInReadingOrder) {
    ui::PageWindow& page = app->Page(1);
    page.show();
    page.activateWindow();
    // Qt gives keyboard focus only inside the active window, so the walk cannot start before
    // activation has happened.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    // Reading order: rows top to bottom, each left to right.
    std::vector<QWidget*> reading;
    reading.reserve(kGeneralFieldCount);
    for (int i = 0; i < kGeneralFieldCount; ++i) reading.push_back(page.FieldWidget(i));
    // The pair compares y first and x second. Fields of one row must therefore have exactly the
    // same y, since a single pixel of difference would outweigh their left-to-right order.
    std::stable_sort(reading.begin(), reading.end(), [](QWidget* a, QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    reading.front()->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(page.focusWidget(), reading.front());
    // Round the page and back to the first field; Shift+Tab goes back.
    for (std::size_t k = 1; k <= reading.size(); ++k) {
        QTest::keyClick(page.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(page.focusWidget(), reading[k % reading.size()]) << "after " << k << " Tab";
    }
    QTest::keyClick(page.focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(page.focusWidget(), reading.back());
    // A QPlainTextEdit inserts a tab character by default. The flag still being 0 shows that Tab
    // in the narrative moved the focus and typed nothing.
    EXPECT_EQ(app->Form().Changed(), 0);
}

TEST_F(GeneralPageTest, PageMenusMoveBetweenPagesKeepingEveryField) {
    app->ShowPage(1);
    QTest::keyClicks(Line(kShipName), "Ocean Star");
    // Opens the help box so that the last check can tell whether it survives the page being hidden
    // and shown again.
    QTest::mouseClick(app->Page(1).Label("Lab", 1), Qt::LeftButton);
    Choose(&app->Page(1), "Obs");
    EXPECT_TRUE(app->Page(3).isVisible());
    EXPECT_FALSE(app->Page(1).isVisible());
    Choose(&app->Page(3), "Gen");
    EXPECT_TRUE(app->Page(1).isVisible());
    EXPECT_FALSE(app->Page(3).isVisible());
    EXPECT_EQ(Line(kShipName)->text(), "Ocean Star");
    EXPECT_TRUE(app->Page(1).HelpBox()->isVisible());
}

TEST_F(GeneralPageTest, OpeningAFormRunsTheChecksForTheTextsItWrites) {
    testing::TempDir dir;
    for (const char* country : {"USSR", "GERMANY"}) {
        CruiseForm saved;
        saved.SetText(kCountry, country);
        std::ostringstream out;
        ASSERT_EQ(WriteFormFile(out, saved), 0);
        // Two letters of the country give each round its own file, TLVUS.OUR and TLVGE.OUR.
        std::string path = dir.File(std::string("TLV") + country[0] + country[1] + ".OUR");
        testing::WriteBytes(path, out.str());
        // The flag starts each round at 0, so the 0 checked at its end shows that the texts
        // written by opening do not leave the form marked as edited.
        app->Form().SetChanged(0);
        platform.ExpectOpenDialog(path);
        // Opening writes the text in one go, so the check sees "GERMANY" whole and stays silent,
        // though typing it letter by letter warns. "USSR" warns even when written whole.
        if (std::string(country) == "USSR") platform.ExpectMessage(kUpperCaseOnlyMessage);
        Choose(&app->Main(), "cmdopen");
        EXPECT_EQ(Line(kCountry)->text(), country);
        EXPECT_TRUE(app->Page(1).isVisible());
        EXPECT_EQ(app->Form().Changed(), 0);
    }
}

}  // namespace
}  // namespace kelvas

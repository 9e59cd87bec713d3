// SPDX-License-Identifier: Apache-2.0
// Pages 3 and 4 in the whole program, reached through the main window's
// menus: the keyboard's way through the fields, typing inside a field, a form
// opened with a code that is not in the catalogue, and ending the program
// while a rejected code has the focus.
#include <QLineEdit>
#include <string>

#include "support/test_files.h"
#include "ui/app_fixture.h"

namespace kelvas {
namespace {

using testing::AppTest;

using testing::kExitQuestion;

class ObservationPagesAppTest : public AppTest {
  protected:
    // Shows the page through Forms and waits until it has the keyboard.
    ui::PageWindow& ShowThroughForms(int page) {
        Choose(&app->Main(), page == 3 ? "cmdpag3" : "cmdpag4");
        ui::PageWindow& window = app->Page(page);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return window;
    }
    static void Settle() { QCoreApplication::processEvents(); }
};

TEST_F(ObservationPagesAppTest, TabRunsThroughTheFieldsInReadingOrder) {
    // Page 3: addresses A to F, then each row left to right, rows 0 to 12 down
    // the left half, then 13 to 25 down the right half; page 4 row by row.
    for (int page : {3, 4}) {
        SCOPED_TRACE(page);
        ui::PageWindow& window = ShowThroughForms(page);
        const int count = kPageFieldCount[page];
        window.FocusField(0);
        for (int index = 1; index <= count; ++index) {
            QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
            Settle();
            // After the last field the way starts again at the first.
            ASSERT_EQ(window.FieldWidget(index % count), window.focusWidget()) << "Tab " << index;
        }
        window.hide();
    }
}

TEST_F(ObservationPagesAppTest, TypingInsideAFieldTypesAtTheCaret) {
    ui::PageWindow& page3 = ShowThroughForms(3);
    app->Form().SetText(EnquiryAddress(0), "Ocean Lab");
    QLineEdit* address = Line(EnquiryAddress(0));
    address->setFocus();
    address->setCursorPosition(5);
    QTest::keyClicks(address, " Kiel");
    EXPECT_EQ("Ocean Kiel Lab", app->Form().Text(EnquiryAddress(0)));
    EXPECT_EQ(10, address->cursorPosition());
    page3.hide();

    // A text written by code beyond the field's limit, shortened inside.
    app->ShowPage(1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->Page(1)));
    app->Form().SetText(kFormId, "ABCD");
    QLineEdit* formId = Line(kFormId);
    formId->setFocus();
    formId->setCursorPosition(1);
    QTest::keyClick(formId, Qt::Key_Delete);
    QTest::keyClick(formId, Qt::Key_Delete);
    EXPECT_EQ("AD", app->Form().Text(kFormId));
    EXPECT_EQ(1, formId->cursorPosition());
}

TEST_F(ObservationPagesAppTest, OpeningAFormWithAnUnknownCodeReportsItAndEmptiesTheField) {
    platform.ExpectOpenDialog(KELVAS_TEST_DATA "/pages/TLVZZ.OUR");
    platform.ExpectMessage("Code Not Valid = ZZZ");
    // Shown while the file is read, before the field is emptied.
    platform.onMessage = [this](const Message&) {
        EXPECT_EQ("ZZZ", app->Form().Text(ObservationRow(1).rp));
    };

    Choose(&app->Main(), "cmdopen");

    EXPECT_TRUE(platform.AllExpectationsUsed());
    platform.onMessage = nullptr;
    EXPECT_EQ("", app->Form().Text(ObservationRow(1).rp));
    EXPECT_EQ("H09", app->Form().Text(ObservationRow(0).rp));
    EXPECT_EQ(0, app->Form().Changed());
    ShowThroughForms(3);
    EXPECT_EQ("", Line(ObservationRow(1).rp)->text());
    EXPECT_EQ("H09", Line(ObservationRow(0).rp)->text());
}

TEST_F(ObservationPagesAppTest, ExitStaysPossibleWhileARejectedCodeHasTheFocus) {
    app->Main().show();
    ui::PageWindow& page = ShowThroughForms(3);
    QLineEdit* rp = Line(ObservationRow(0).rp);
    rp->setFocus();
    QTest::keyClicks(rp, "H0");
    platform.ExpectMessage("Code Not Valid = H0");
    QTest::keyClick(rp, Qt::Key_Tab);
    Settle();
    ASSERT_TRUE(platform.AllExpectationsUsed());
    ASSERT_EQ(rp, page.focusWidget());
    // A rejected text again in the field that has the focus.
    QTest::keyClicks(rp, "H0");

    // Over to the main window and File > Exit: only the exit question, twice.
    app->Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->Main()));
    Settle();
    platform.ExpectQuestion(kExitQuestion, Answer::No);
    Choose(&app->Main(), "Exit");
    Settle();
    EXPECT_FALSE(app->Main().Ended());
    platform.ExpectQuestion(kExitQuestion, Answer::Yes);
    Choose(&app->Main(), "Exit");
    Settle();
    EXPECT_TRUE(app->Main().Ended());
    EXPECT_TRUE(platform.AllExpectationsUsed());
    EXPECT_EQ("H0", app->Form().Text(ObservationRow(0).rp));
}

}  // namespace
}  // namespace kelvas

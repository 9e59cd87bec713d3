// SPDX-License-Identifier: Apache-2.0
// Pages 3 and 4 in their windows: the RP tests as the user meets them while
// typing and leaving fields, the enquiry letters, the separator and help.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cmath>
#include <sstream>

#include "core/form_file.h"
#include "pages/observations_page.h"
#include "ui/app_fixture.h"
#include "ui/menu_caption.h"
#include "ui/observation_pages_hub.h"
#include "ui/page_widgets.h"

namespace kelvas {
namespace {

using testing::ObservationPagesHub;
using testing::ScriptedUiPlatform;

class ObservationPagesTest : public ::testing::Test {
  protected:
    ~ObservationPagesTest() override {
        hub.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The page shown and active, so that keys and focus behave as on a desktop.
    ui::PageWindow& Shown(int page) {
        ui::PageWindow& window = hub->Page(page);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return window;
    }
    QLineEdit* Line(int page, int index) {
        return qobject_cast<QLineEdit*>(hub->Page(page).FieldWidget(index));
    }
    QLineEdit* Line(FieldRef field) { return Line(field.page, field.index); }
    // The focus has moved; the test of the field left runs right after.
    static void Settle() { QCoreApplication::processEvents(); }

    // While a message is "on screen", another window takes the focus and
    // gives it back, as a real message box does.
    void MessagesTakeTheFocus(ui::PageWindow& page) {
        platform.onMessage = [&page](const Message&) {
            QWidget box;
            box.setWindowTitle("KELVAS");
            box.show();
            box.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
            box.close();
            page.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
        };
    }

    ScriptedUiPlatform platform;
    std::unique_ptr<ObservationPagesHub> hub = std::make_unique<ObservationPagesHub>(platform);
};

TEST_F(ObservationPagesTest, TypedCodesAreTestedAtTheThirdCharacter) {
    struct Case {
        FieldRef field;
        const char* keys;
        const char* message;  // none when empty
        const char* after;
    };
    const Case cases[] = {
        {ObservationRow(0).rp, "H09", "", "H09"},
        {ObservationRow(0).rp, "h09", "Code Not Valid = h09", ""},
        {ObservationRow(0).rp, "XYZ", "Code Not Valid = XYZ", ""},
        {ObservationRow(kObservationRowCount - 1).rp, "XYZ", "Code Not Valid = XYZ", ""},
        {TimeSeriesRow(0).rp, "XYZ", "Code Not Valid = XYZ", ""},
        {EnquiryAddress(0), "XYZ", "", "XYZ"},          // an address
        {ObservationRow(0).enquiry, "XYZ", "", "XYZ"},  // an Enq field
        {TimeSeriesRow(0).enquiry, "XYZ", "", "XYZ"},
        {TimeSeriesRow(0).latitude, "XYZ", "", "XYZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "p" << c.field.page << "(" << c.field.index << ") " << c.keys);
        hub = std::make_unique<ObservationPagesHub>(platform);
        ui::PageWindow& page = Shown(c.field.page);
        QLineEdit* field = Line(c.field);
        field->setFocus();
        if (*c.message) platform.ExpectMessage(c.message);
        QTest::keyClicks(field, c.keys);
        EXPECT_TRUE(platform.AllExpectationsUsed());
        EXPECT_EQ(c.after, hub->Form().Text(c.field));
        EXPECT_EQ(c.after, field->text());
        EXPECT_EQ(field, QApplication::focusWidget()) << "the focus stays";
        page.hide();
    }
}

TEST_F(ObservationPagesTest, LeavingARejectedFieldGivesOneMessageAndTheFocusBack) {
    // An RP field, and the field next to it that Tab moves on to.
    struct Case {
        FieldRef field, next;
        const char* keys;
        const char* message;
    };
    const Case cases[] = {
        {ObservationRow(0).rp, ObservationRow(0).number, "H0", "Code Not Valid = H0"},
        {ObservationRow(13).rp, ObservationRow(13).number, "H09 H10",
         "Multiple RP entries must be separated by commas"},
        {ObservationRow(0).rp, ObservationRow(0).number, "H09;H10",
         "Multiple RP entries must be separated by commas"},
        {TimeSeriesRow(0).rp, TimeSeriesRow(0).enquiry, "H0", "Code Not Valid = H0"},
        {TimeSeriesRow(kTimeSeriesRowCount - 1).rp, TimeSeriesRow(kTimeSeriesRowCount - 1).enquiry,
         "D01 H10", "Multiple RP entries must be separated by commas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "p" << c.field.page << "(" << c.field.index << ") " << c.keys);
        hub = std::make_unique<ObservationPagesHub>(platform);
        ui::PageWindow& page = Shown(c.field.page);
        MessagesTakeTheFocus(page);
        QLineEdit* field = Line(c.field);
        field->setFocus();
        QTest::keyClicks(field, c.keys);
        platform.ExpectMessage(c.message);

        QTest::keyClick(field, Qt::Key_Tab);
        Settle();

        EXPECT_TRUE(platform.AllExpectationsUsed());
        EXPECT_EQ("", hub->Form().Text(c.field));
        EXPECT_EQ(field, QApplication::focusWidget());
        // The emptied field passes: the next Tab moves on without a message.
        QTest::keyClick(field, Qt::Key_Tab);
        Settle();
        EXPECT_EQ(page.FieldWidget(c.next.index), QApplication::focusWidget());
        platform.onMessage = nullptr;
        page.hide();
    }
}

TEST_F(ObservationPagesTest, AcceptedTextsLeaveWithoutAMessage) {
    ui::PageWindow& page = Shown(3);
    for (const char* keys : {"H09,H10", "H09,XYZ", "H09,", "H09", ""}) {
        SCOPED_TRACE(keys);
        QLineEdit* field = Line(ObservationRow(0).rp);
        hub->Form().SetText(ObservationRow(0).rp, "");
        field->setFocus();
        QTest::keyClicks(field, keys);
        QTest::keyClick(field, Qt::Key_Tab);
        Settle();
        EXPECT_EQ(keys, hub->Form().Text(ObservationRow(0).rp));
        EXPECT_EQ(page.FieldWidget(ObservationRow(0).number.index), QApplication::focusWidget());
    }
}

TEST_F(ObservationPagesTest, GivingTheFocusBackSetsOffNoFurtherTest) {
    ui::PageWindow& page = Shown(3);
    MessagesTakeTheFocus(page);
    // A short text read from a file stands in the next row; the catalogue
    // test does not look at it.
    hub->Form().SetText(ObservationRow(1).rp, "H");
    QLineEdit* field = Line(ObservationRow(0).rp);
    field->setFocus();
    QTest::keyClicks(field, "H0");
    platform.ExpectMessage("Code Not Valid = H0");

    // Clicking into the other rejected field: only the field left is tested;
    // the focus coming back from there is no loss the user made.
    QTest::mouseClick(Line(ObservationRow(1).rp), Qt::LeftButton);
    Settle();
    Settle();

    EXPECT_TRUE(platform.AllExpectationsUsed());
    EXPECT_EQ(field, QApplication::focusWidget());
    EXPECT_EQ("", hub->Form().Text(ObservationRow(0).rp));
    EXPECT_EQ("H", hub->Form().Text(ObservationRow(1).rp));
}

TEST_F(ObservationPagesTest, LeavingTheWindowWithARejectedTextStaysPossible) {
    ui::PageWindow& page = Shown(3);
    QLineEdit* field = Line(ObservationRow(0).rp);
    field->setFocus();
    QTest::keyClicks(field, "H0");

    // Another window of the program takes the focus: no test, no message.
    ui::PageWindow& other = Shown(1);
    Settle();
    EXPECT_EQ(other.window(), QApplication::activeWindow());
    // Back, and away through the page's own menu: that leaves the field, so
    // the test runs first and the page stays.
    Shown(3);
    EXPECT_EQ(field, QApplication::focusWidget());
    platform.ExpectMessage("Code Not Valid = H0");
    page.findChild<QAction*>("Gen")->trigger();
    Settle();
    EXPECT_TRUE(platform.AllExpectationsUsed());
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ("", hub->Form().Text(ObservationRow(0).rp));
    EXPECT_EQ(field, QApplication::focusWidget());
    // The emptied field passes: the menu now goes to page 1.
    page.findChild<QAction*>("Gen")->trigger();
    Settle();
    EXPECT_FALSE(page.isVisible());
}

TEST_F(ObservationPagesTest, APickInThePickerTestsTheFieldItsFocusMoveLeaves) {
    ui::PageWindow& page = Shown(3);
    MessagesTakeTheFocus(page);
    QLineEdit* field = Line(ObservationRow(0).rp);
    field->setFocus();
    QTest::keyClicks(field, "H0");
    // The Parameter-Codes menu leaves the field: tested, and no picker yet.
    platform.ExpectMessage("Code Not Valid = H0");
    page.findChild<QAction*>("rpcodes")->trigger();
    EXPECT_TRUE(platform.AllExpectationsUsed());
    EXPECT_FALSE(hub->Picker() && hub->Picker()->isVisible());
    page.findChild<QAction*>("rpcodes")->trigger();
    ui::ParameterCodeWindow* picker = hub->Picker();
    ASSERT_NE(nullptr, picker);
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    // With the picker open, back into the page and a rejected text again;
    // the pick's move of the focus leaves the field.
    Shown(3);
    field->setFocus();
    QTest::keyClicks(field, "H0");
    platform.ExpectMessage("Code Not Valid = H0");
    picker->Pick(0, 0);
    Settle();
    Settle();
    EXPECT_TRUE(platform.AllExpectationsUsed());
    EXPECT_EQ("", hub->Form().Text(ObservationRow(0).rp));
    EXPECT_EQ("M01", hub->Form().Text(ObservationRow(1).rp));
}

TEST_F(ObservationPagesTest, AFieldLeftShowsTheStartOfItsText) {
    Shown(3);
    QLineEdit* field = Line(ObservationRow(0).rp);
    field->setFocus();
    QTest::keyClicks(field, "H09,H10,H13,H16");
    EXPECT_GT(field->cursorPosition(), 0);
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
    EXPECT_NE(field, QApplication::focusWidget());
    EXPECT_EQ(0, field->cursorPosition());
    EXPECT_EQ("H09,H10,H13,H16", hub->Form().Text(ObservationRow(0).rp));
}

TEST_F(ObservationPagesTest, EnquiryLetterGoesToTheFirstEmptyEnqFieldAndTakesTheFocus) {
    ui::PageWindow& page = Shown(3);
    hub->Form().SetText(EnquiryAddress(0), "Ocean Lab, Kiel");
    Line(ObservationRow(10).rp)->setFocus();
    ui::ClickLabel* a = page.Label("LABA", 0);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ("A", a->text());
    EXPECT_EQ(Qt::BitmapCursor, a->cursor().shape());

    QTest::mouseClick(a, Qt::LeftButton);
    EXPECT_EQ("A", hub->Form().Text(ObservationRow(0).enquiry));
    EXPECT_EQ(page.FieldWidget(ObservationRow(0).description.index), QApplication::focusWidget());

    // Address C is empty: nothing happens.
    hub->Form().SetChanged(0);
    QTest::mouseClick(page.Label("LABA", 2), Qt::LeftButton);
    EXPECT_EQ("", hub->Form().Text(ObservationRow(1).enquiry));
    EXPECT_EQ(0, hub->Form().Changed());

    // All Enq fields full.
    for (int r = 0; r < kObservationRowCount; ++r)
        hub->Form().SetText(ObservationRow(r).enquiry, "B");
    platform.ExpectMessage("Sorry, no more entries possible - Please start new form");
    QTest::mouseClick(a, Qt::LeftButton);
    EXPECT_TRUE(platform.AllExpectationsUsed());
}

TEST_F(ObservationPagesTest, PageThreeLayoutSeparatorAndHelp) {
    ui::PageWindow& page = hub->Page(3);  // 800 x 600: W = 10 200, H = 7 650, L = 900 twips
    EXPECT_EQ("Cruise Summary Report - Page 3 - Observations", page.windowTitle());
    constexpr int kHalf = kObservationRowCount / 2;
    EXPECT_NEAR(900 / 15.0, page.FieldWidget(EnquiryAddress(0).index)->x(), 1);
    EXPECT_NEAR(0.32 * 7650 / 15, page.FieldWidget(ObservationRow(0).rp.index)->y(), 1);
    EXPECT_NEAR(0.80 * 7650 / 15, page.FieldWidget(ObservationRow(kHalf - 1).rp.index)->y(), 1);
    EXPECT_NEAR(5100 / 15.0 + 0.01 * 10200 / 15,
                page.FieldWidget(ObservationRow(kHalf).rp.index)->x(), 1);

    auto* separator = page.findChild<QLabel*>("separator");
    ASSERT_NE(nullptr, separator);
    EXPECT_EQ(QString(102, '_'), separator->text());
    EXPECT_NEAR(0.2 * 7650 / 15, separator->y(), 1);
    EXPECT_EQ(0, separator->x());

    for (int c = 0; c < ObservationRowFields::kColumnCount; ++c) {
        EXPECT_EQ(Qt::UpArrowCursor, page.Label("Lab1", c)->cursor().shape());
        EXPECT_EQ(Qt::UpArrowCursor, page.Label("lab2", c)->cursor().shape());
    }
    page.show();
    QTest::mouseClick(page.Label("lab2", 1), Qt::LeftButton);
    EXPECT_TRUE(page.HelpBox()->isVisible());
    EXPECT_EQ("Click on Label to left to get information.", page.HelpBox()->toPlainText());
    QTest::mouseClick(page.Label("Lab1", 3), Qt::LeftButton);
    EXPECT_TRUE(page.HelpBox()->toPlainText().startsWith("OBSERVATIONS\n\n1. RP - This refers"));
    // Page 3's help box keeps what is typed into it.
    page.HelpBox()->appendPlainText("note");
    EXPECT_TRUE(page.HelpBox()->toPlainText().endsWith("note"));
    // A click on the separator is a click on the bare window.
    QTest::mouseClick(page.ClientArea(), Qt::LeftButton, {}, separator->geometry().center());
    EXPECT_FALSE(page.HelpBox()->isVisible());
}

TEST_F(ObservationPagesTest, PageFourHeadersHelpAndPicker) {
    ui::PageWindow& page = hub->Page(4);
    EXPECT_EQ("Cruise Summary Report - Time Series - Page 4", page.windowTitle());
    EXPECT_EQ(4, hub->Context().shared.CodePage());
    EXPECT_NEAR(0.12 * 7650 / 15, page.FieldWidget(TimeSeriesRow(0).rp.index)->y(), 1);
    EXPECT_NEAR(0.68 * 7650 / 15,
                page.FieldWidget(TimeSeriesRow(kTimeSeriesRowCount - 1).description.index)->y(), 1);
    ui::ClickLabel* longitude = page.Label("Lab", 3);
    ASSERT_NE(nullptr, longitude);
    EXPECT_EQ("Longitude", longitude->text());
    EXPECT_EQ(QSize(81, 33), longitude->size());  // 1215 x 495 twips
    page.show();
    QTest::mouseClick(page.Label("Lab", 4), Qt::LeftButton);
    const QString help = page.HelpBox()->toPlainText();
    EXPECT_TRUE(help.startsWith("TIME SERIES\n\nRP, ENQ and DESCRIPTION correspons"));
    QTest::mouseClick(page.Label("Lab", 0), Qt::LeftButton);
    EXPECT_EQ(help, page.HelpBox()->toPlainText());

    auto* pars = page.findChild<QAction*>("Pars");
    ASSERT_NE(nullptr, pars);
    EXPECT_EQ("Parameter-Codes", testing::Caption(pars));
    hub->Page(3);  // loading page 3 afterwards makes it the calling page
    EXPECT_EQ(3, hub->Context().shared.CodePage());
    pars->trigger();
    ASSERT_NE(nullptr, hub->Picker());
    EXPECT_TRUE(hub->Picker()->isVisible());
    EXPECT_EQ(4, hub->Context().shared.CodePage());
    EXPECT_TRUE(hub->Picker()->MenuItem("pag4")->isVisible());
}

TEST_F(ObservationPagesTest, SavedPageFourCodeIsShownCut) {
    ui::PageWindow& page = Shown(4);
    QLineEdit* field = Line(TimeSeriesRow(0).rp);
    field->setFocus();
    QTest::keyClicks(field, "H09,D01");
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
    EXPECT_EQ("H09,D01", hub->Form().Text(TimeSeriesRow(0).rp));

    std::ostringstream out;
    CutTimeSeriesCodes(hub->Form());  // as Save does before it writes
    ASSERT_EQ(0, WriteFormFile(out, hub->Form()));

    EXPECT_EQ("H09", field->text());
    EXPECT_NE(std::string::npos, out.str().find("\r\n36 H09\r\n"));
    EXPECT_EQ(page.FieldWidget(TimeSeriesRow(0).enquiry.index), QApplication::focusWidget());
}

}  // namespace
}  // namespace kelvas

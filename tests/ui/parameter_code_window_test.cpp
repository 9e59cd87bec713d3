// SPDX-License-Identifier: Apache-2.0
// The parameter-code picker in its window, opened from pages 3 and 4.
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include "codes/transfer_code.h"
#include "ui/app_fixture.h"
#include "ui/menu_caption.h"
#include "ui/observation_pages_hub.h"

namespace kelvas {
namespace {

using testing::ObservationPagesHub;
using testing::ScriptedUiPlatform;

// Drives the parameter-code picker through a hub that holds the form, pages 3 and 4 and the
// current picker, while a scripted platform stands in for message boxes and the screen. A test
// opens the picker from a page's menu, chooses a line by mouse or keyboard, then reads the outcome
// from the form and the page's focus. A picked code goes to the first empty rp field of the
// calling page, and the picker closes whether or not there was room. The hub drops a closed picker
// at once, but the window object lives until deferred deletions are delivered, so some tests
// deliver them by hand.
constexpr const char* kNoMore = "Sorry, no more entries possible - Please start new form";

class ParameterCodeWindowTest : public ::testing::Test {
  protected:
    // The hub goes first, while the platform it was built from still exists. Deletions posted on
    // the way are then delivered explicitly, because no event loop runs here to do it and windows
    // could otherwise outlive the test.
    ~ParameterCodeWindowTest() override {
        hub.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the picker through the page's own Parameter-Codes menu.
    ui::ParameterCodeWindow& OpenFrom(int page) {
        ui::PageWindow& window = hub->Page(page);
        window.show();
        // The menu action has a different object name on each of the two pages.
        auto* menu = window.findChild<QAction*>(page == 3 ? "rpcodes" : "Pars");
        EXPECT_NE(nullptr, menu);
        if (menu) menu->trigger();
        EXPECT_NE(nullptr, hub->Picker());
        return *hub->Picker();
    }

    // Returns the index of the one list shown, or -1 if there is none. isVisibleTo asks whether a
    // list would show if the picker did, so the answer does not depend on the picker being on
    // screen. The const_cast only satisfies Qt's parameter type.
    static int VisibleList(const ui::ParameterCodeWindow& picker) {
        int visible = -1;
        for (int i = 0; i < 4; ++i) {
            if (picker.List(i)->isVisibleTo(const_cast<ui::ParameterCodeWindow*>(&picker))) {
                EXPECT_EQ(-1, visible) << "two lists visible";
                visible = i;
            }
        }
        return visible;
    }

    // A real mouse click on line `row` of list `list`.
    static void ClickLine(ui::ParameterCodeWindow& picker, int list, int row) {
        QListWidget* box = picker.List(list);
        QListWidgetItem* item = box->item(row);
        ASSERT_NE(nullptr, item);
        // Scrolling comes first because visualItemRect gives the place in the viewport as it is
        // now scrolled, and a line further down could lie outside it. The click goes to the
        // viewport since that is the widget in which an item view receives the mouse.
        box->scrollToItem(item);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(item).center());
    }

    void FillRp(int page, const char* code) {
        for (const FieldRef& field : RpFieldsOfPage(page)) hub->Form().SetText(field, code);
    }

    // Declared before hub, so that it is built before the hub needs it and destroyed after it.
    ScriptedUiPlatform platform;
    std::unique_ptr<ObservationPagesHub> hub = std::make_unique<ObservationPagesHub>(platform);
};

TEST_F(ParameterCodeWindowTest, LoadingPageThreeCreatesThePickerHidden) {
    hub->Page(3);
    ASSERT_NE(nullptr, hub->Picker());
    EXPECT_FALSE(hub->Picker()->isVisible());
    EXPECT_EQ(3, hub->Context().shared.CodePage());
    // The code list is there before any field of the page can change.
    platform.ExpectMessage("Code Not Valid = ZZZ");
    // The unknown code brings up the message announced above and the field is emptied again. The
    // expectation has to be set before this call, as the message appears during it.
    hub->Form().SetText(ObservationRow(0).rp, "ZZZ");
    EXPECT_EQ("", hub->Form().Text(ObservationRow(0).rp));
}

TEST_F(ParameterCodeWindowTest, FirstOpeningFromPageThree) {
    ui::ParameterCodeWindow& picker = OpenFrom(3);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ("Talven Parameters", picker.windowTitle());
    // This heading is spelled differently from the one the Met menu sets in the next test, and
    // both are compared exactly.
    EXPECT_EQ("Meterology/Physical Oceanography", picker.Heading()->text());
    EXPECT_EQ(0, VisibleList(picker));
    QListWidget* l1 = picker.List(0);
    EXPECT_EQ("l1", l1->objectName());
    // An assertion, because item(23) below exists only if the list has all 24 lines.
    ASSERT_EQ(24, l1->count());
    EXPECT_EQ("M01 Upper air observations", l1->item(0)->text());
    EXPECT_EQ("D90 Other physical oceanographic measurements", l1->item(23)->text());
    EXPECT_TRUE(picker.MenuItem("pag3")->isVisible());
    EXPECT_EQ("Page 3", testing::Caption(picker.MenuItem("pag3")));
    EXPECT_FALSE(picker.MenuItem("pag4")->isVisible());
    // Non-modal: the page stays usable.
    EXPECT_FALSE(picker.isModal());
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
}

TEST_F(ParameterCodeWindowTest, DisciplineMenusShowTheirListAndHeading) {
    ui::ParameterCodeWindow& picker = OpenFrom(3);
    struct Case {
        const char* menu;
        const char* caption;
        int list;
        const char* heading;
        int lines;
    };
    // Met comes last on purpose of the check: list 0 is already shown on opening, so only after
    // another list does its menu have something to change.
    const Case cases[] = {
        {"chem", "ChemOcean/Poll", 1, "Chemical Oceanography", 24},
        {"Bio", "BioOcean", 2, "Biological Oceanography/Fisheries", 27},
        {"Geu", "Geology", 3, "Marine Geology/Geophysics", 16},
        {"Met", "Met/PhysOcean", 0, "Meteorology/Physical Oceanography", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        QAction* item = picker.MenuItem(c.menu);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(c.caption, testing::Caption(item));
        item->trigger();
        EXPECT_EQ(c.list, VisibleList(picker));
        EXPECT_EQ(c.heading, picker.Heading()->text());
        EXPECT_EQ(c.lines, picker.List(c.list)->count());
    }
}

TEST_F(ParameterCodeWindowTest, OpenedFromPageFourAfterPageThreeOffersPageFour) {
    // Loading page 3 first creates the picker for that page, so opening it from page 4 has to
    // switch the return item and the destination of the code.
    hub->Page(3);
    ui::ParameterCodeWindow& picker = OpenFrom(4);
    EXPECT_FALSE(picker.MenuItem("pag3")->isVisible());
    EXPECT_TRUE(picker.MenuItem("pag4")->isVisible());
    EXPECT_EQ("Page 4", testing::Caption(picker.MenuItem("pag4")));
    ClickLine(picker, 0, 9);  // H10 CTD stations
    EXPECT_EQ("H10", hub->Form().Text(TimeSeriesRow(0).rp));
    EXPECT_EQ("", hub->Form().Text(ObservationRow(0).rp));
    // On page 4 the focus moves on to the row's enquiry field, on page 3 to its number field. The
    // page's own focusWidget is read, which does not require the page to be the active window.
    EXPECT_EQ(hub->Page(4).FieldWidget(TimeSeriesRow(0).enquiry.index), hub->Page(4).focusWidget());
}

TEST_F(ParameterCodeWindowTest, PickFromChemLandsInTheFirstEmptyRpFieldAndCloses) {
    ui::ParameterCodeWindow* picker = &OpenFrom(3);
    picker->MenuItem("chem")->trigger();
    ClickLine(*picker, 1, 0);

    EXPECT_EQ("H21", hub->Form().Text(ObservationRow(0).rp));
    EXPECT_EQ(
        "H21",
        qobject_cast<QLineEdit*>(hub->Page(3).FieldWidget(ObservationRow(0).rp.index))->text());
    EXPECT_EQ(hub->Page(3).FieldWidget(ObservationRow(0).number.index), hub->Page(3).focusWidget());
    EXPECT_EQ(nullptr, hub->Picker());
    EXPECT_EQ(1, hub->Form().Changed());

    // The next opening starts afresh.
    picker = &OpenFrom(3);
    // The chem list chosen before the pick is not remembered.
    EXPECT_EQ(0, VisibleList(*picker));
    EXPECT_EQ("Meterology/Physical Oceanography", picker->Heading()->text());
}

TEST_F(ParameterCodeWindowTest, PickTransfersTheCodeOnly) {
    ui::ParameterCodeWindow& picker = OpenFrom(3);
    picker.MenuItem("Bio")->trigger();
    // Pins down which line is clicked: of its whole text only "B28" may reach the field.
    ASSERT_EQ("B28 Acoustic reflection on marine organisms.", picker.List(2)->item(22)->text());
    ClickLine(picker, 2, 22);
    EXPECT_EQ("B28", hub->Form().Text(ObservationRow(0).rp));
}

TEST_F(ParameterCodeWindowTest, ArrowsChooseAndEnterPicks) {
    ui::ParameterCodeWindow& picker = OpenFrom(3);
    QListWidget* l1 = picker.List(0);
    l1->setFocus();
    l1->setCurrentRow(0);
    QTest::keyClick(l1, Qt::Key_Down);
    EXPECT_EQ("", hub->Form().Text(ObservationRow(0).rp));  // moving picks nothing
    QTest::keyClick(l1, Qt::Key_Return);
    EXPECT_EQ("M02", hub->Form().Text(ObservationRow(0).rp));
    // The reference can still be read after the pick because the closed window has not been
    // deleted yet.
    EXPECT_TRUE(picker.IsClosed());
}

TEST_F(ParameterCodeWindowTest, GoesToTheFirstEmptyRowWhateverHasTheFocus) {
    CruiseForm& form = hub->Form();
    form.SetText(ObservationRow(0).rp, "H09");
    form.SetText(ObservationRow(1).rp, "H10");
    ui::PageWindow& page = hub->Page(3);
    // Rows 0 and 1 are filled and the focus is put on row 20, so a pick that followed the focus
    // would land there instead of in row 2.
    page.FocusField(ObservationRow(20).rp.index);
    ui::ParameterCodeWindow& picker = OpenFrom(3);
    picker.MenuItem("Geu")->trigger();
    ClickLine(picker, 3, 0);
    EXPECT_EQ("G01", form.Text(ObservationRow(2).rp));
    EXPECT_EQ("", form.Text(ObservationRow(20).rp));
    EXPECT_EQ("H09", form.Text(ObservationRow(0).rp));
    EXPECT_EQ(page.FieldWidget(ObservationRow(2).number.index), page.focusWidget());
}

TEST_F(ParameterCodeWindowTest, FullPageGetsTheMessageAndNothingChanges) {
    for (int page : {3, 4}) {
        SCOPED_TRACE(page);
        // Each round needs a new hub, or the fields filled for page 3 would still be full when
        // page 4 is tried.
        hub = std::make_unique<ObservationPagesHub>(platform);
        hub->Page(3);
        hub->Page(4);
        FillRp(page, "D01");
        // Filling the fields counts as a change, so the mark is cleared to let the check below see
        // only the pick.
        hub->Form().SetChanged(0);
        ui::ParameterCodeWindow& picker = OpenFrom(page);
        platform.ExpectMessage(kNoMore);
        ClickLine(picker, 0, 0);
        EXPECT_TRUE(platform.AllExpectationsUsed());
        EXPECT_EQ(0, hub->Form().Changed());
        // Both pages are read: the full one keeps its codes, and the empty fields of the other are
        // not used as a way out.
        for (int other : {3, 4}) {
            for (const FieldRef& field : RpFieldsOfPage(other)) {
                EXPECT_EQ(other == page ? "D01" : "", hub->Form().Text(field));
            }
        }
        EXPECT_EQ(nullptr, hub->Picker()) << "closes all the same";
    }
}

TEST_F(ParameterCodeWindowTest, ReturnItemShowsThePageAndCloses) {
    ui::ParameterCodeWindow& picker = OpenFrom(3);
    hub->Page(3).hide();
    hub->Form().SetChanged(0);
    picker.MenuItem("pag3")->trigger();
    EXPECT_TRUE(hub->Page(3).isVisible());
    EXPECT_EQ(nullptr, hub->Picker());
    EXPECT_EQ(0, hub->Form().Changed());
}

TEST_F(ParameterCodeWindowTest, CloseBoxDestroysTheWindow) {
    // A QPointer becomes null when its object is destroyed, which lets the test tell a window the
    // hub has dropped from one that is really gone.
    QPointer<ui::ParameterCodeWindow> picker = &OpenFrom(3);
    picker->MenuItem("Geu")->trigger();
    picker->close();
    EXPECT_EQ(nullptr, hub->Picker());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(picker.isNull());
    EXPECT_EQ(0, VisibleList(OpenFrom(3)));
}

TEST_F(ParameterCodeWindowTest, StaysAToolWindowOfItsCallingPageAndEscapeClosesIt) {
    // Set before the picker is created. Three quarters of 1280 x 1024 is 960 x 768, and centring
    // gives (1280 - 960) / 2 = 160 and (1024 - 768) / 2 = 128.
    platform.screen = {1280, 1024, 96, 96};
    for (int page : {3, 4}) {
        SCOPED_TRACE(page);
        QPointer<ui::ParameterCodeWindow> picker = &OpenFrom(page);
        // The second round shows that the parent is the page that opened the picker, not always
        // page 3.
        EXPECT_EQ(&hub->Page(page), picker->parentWidget());
        EXPECT_EQ(Qt::Tool, picker->windowType());
        EXPECT_TRUE(picker->isWindow());
        EXPECT_EQ(QPoint(160, 128), picker->pos());
        picker->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
        QTest::keyClick(picker->List(0), Qt::Key_Escape);
        EXPECT_EQ(nullptr, hub->Picker());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(picker.isNull());
    }
}

TEST_F(ParameterCodeWindowTest, LaysItselfOutOnThreeQuartersOfTheScreen) {
    platform.screen = {1280, 1024, 96, 96};
    ui::ParameterCodeWindow& picker = OpenFrom(3);
    EXPECT_EQ(QSize(960, 768), picker.size());
    EXPECT_EQ(QPoint(160, 128), picker.pos());
    const QWidget* area = picker.centralWidget();
    // The fractions are taken of the whole window, 960 x 768: the list starts at about (96, 77)
    // and measures 768 x 538. One pixel is allowed for rounding.
    EXPECT_NEAR(0.1 * 768, picker.List(0)->y(), 1);
    EXPECT_NEAR(0.1 * 960, picker.List(0)->x(), 1);
    EXPECT_NEAR(0.8 * 960, picker.List(0)->width(), 1);
    EXPECT_NEAR(0.7 * 768, picker.List(0)->height(), 1);
    // The four lists share one rectangle, so changing the discipline swaps the list without moving
    // anything.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(picker.List(0)->geometry(), picker.List(i)->geometry());
    EXPECT_EQ(0, picker.Heading()->y());
    EXPECT_NEAR(0.25 * 960, picker.Heading()->x(), 1);
    EXPECT_LE(picker.Heading()->geometry().bottom(), picker.List(0)->y());
    // The list ends near 77 + 538 = 615, which must fit the central area and not just the window,
    // as the area can be lower than the window's 768 pixels.
    EXPECT_LE(picker.List(0)->geometry().bottom(), area->height());
}

}  // namespace
}  // namespace kelvas

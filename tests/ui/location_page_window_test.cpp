// SPDX-License-Identifier: Apache-2.0
// Page 2 in its real window: layout, help, the menu to the maps and the IHB
// list, and the pickers filling its area slots.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include "location/area_slots.h"
#include "ui/location_hub.h"
#include "ui/map_surface.h"
#include "ui/menu_caption.h"
#include "ui/page_widgets.h"

namespace kelvas {
namespace {

using testing::LocationHub;
using testing::ScriptedUiPlatform;

// Drives the real page 2 window, built on demand by the hub over one form, with a platform that
// takes its messages from a script. A test triggers menu actions by object name or sends mouse
// clicks and keys, then compares what the widgets show with what the form holds; the hub's log
// tells which windows were asked for. Platform, hub and form are new for each test, so slots start
// empty. Expected messages have to be queued before the action that raises them.
class LocationPageTest : public ::testing::Test {
  protected:
    ui::LocationPageWindow& Page() { return hub.LocationPage(); }
    // Null when the field's widget is not a single-line edit, so ask here just for fields that
    // have one.
    QLineEdit* Field(FieldRef field) {
        return qobject_cast<QLineEdit*>(Page().FieldWidget(field.index));
    }
    // Slots count from 0: the first half of kAreaSlotCount fills the left column, the second half
    // the right.
    QLineEdit* Slot(int j) { return Field(AreaSlot(j)); }
    QListWidget* List() { return Page().IhbList(); }

    // The page goes on screen first because a child of a hidden window is never visible, whatever
    // the action did. A failed ASSERT here leaves this helper, not the calling test.
    void ShowList() {
        Page().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Page()));
        Page().findChild<QAction*>("CmdIHB")->trigger();
        ASSERT_TRUE(List()->isVisible());
    }
    // visualItemRect() is measured in the viewport, so the row has to be scrolled into view first;
    // otherwise the click could land outside the list.
    void ClickEntry(int row) {
        QListWidgetItem* item = List()->item(row);
        List()->scrollToItem(item);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          List()->visualItemRect(item).center());
    }

    // Declared before the hub, which takes a reference to it when constructed, and therefore
    // destroyed after it.
    ScriptedUiPlatform platform;
    LocationHub hub{platform};
};

TEST_F(LocationPageTest, LayoutCaptionsAndTrackChartPreset) {
    // Set before Page() builds the window, so the check for 1 below shows that building it and
    // presetting "N" leave the mark alone.
    hub.Form().SetChanged(1);
    ui::LocationPageWindow& page = Page();
    EXPECT_EQ(page.windowTitle(), "Cruise Summary Report - Location - Page 2");
    EXPECT_EQ(Field(kTrackChart)->text(), "N");
    EXPECT_EQ(Field(kTrackChart)->maxLength(), 1);
    EXPECT_EQ(hub.Form().Changed(), 1);
    const char* captions[] = {"Is there an accompanying track chart (Y/N)?", "Geographic Area",
                              "Fixed Position (Latitude, Longitude)",
                              "Marsden Squares and/or IHB Areas"};
    for (int i = 0; i < 4; ++i) {
        ui::ClickLabel* label = page.Label("Lab", i);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), captions[i]);
        EXPECT_EQ(label->cursor().shape(), Qt::UpArrowCursor);
    }
    // 9 000 twips of screen height: H = 7 650; the slots run from 0.49 H to
    // 0.81 H in two columns side by side.
    constexpr int kColumn = kAreaSlotCount / 2;
    // One pixel is 15 twips, and the tolerance of 15 allows one pixel of rounding: 0.49 * 7650 =
    // 3748.5 twips is 249.9 pixels, so y may be 249 or 250.
    EXPECT_NEAR(Slot(0)->y() * 15, 0.49 * 7650, 15);
    EXPECT_NEAR(Slot(kColumn - 1)->y() * 15, 0.81 * 7650, 15);
    for (int j = 0; j < kColumn; ++j) EXPECT_EQ(Slot(j)->y(), Slot(kColumn + j)->y()) << j;
    // Widths are taken from 10 200 twips: 0.55 of that is 5 610 twips, which is pixel 374.
    EXPECT_NEAR(Slot(kColumn)->x() * 15, 0.55 * 10200, 15);
    EXPECT_NEAR(List()->x() * 15, 0.125 * 10200, 15);
    EXPECT_NEAR(List()->height() * 15, 0.7 * 7650, 15);
    // The page itself was never shown, so isVisible() would be false in any case; isVisibleTo()
    // tells whether the list would appear with it.
    EXPECT_FALSE(List()->isVisibleTo(&page));
    // The entries line up code and name with spaces, which needs a fixed pitch. QFontInfo reports
    // the font really in use, not the one requested.
    EXPECT_TRUE(QFontInfo(List()->font()).fixedPitch());
}

TEST_F(LocationPageTest, AreaHelpHasItsBlankLinesAndTheBareSurfaceHidesAll) {
    ShowList();
    QTest::mouseClick(Page().Label("Lab", 3), Qt::LeftButton);
    ASSERT_TRUE(Page().HelpBox()->isVisible());
    const std::string& help = Page().HelpText();
    // rfind() with position 0 can match at the very start alone, so this is a "starts with" test.
    EXPECT_EQ(help.rfind("Enter here the Marsden Square(s) and/or IHB Areas from whichobservations "
                         "have been collected during your cruise.\r\n\r\nMARSDEN SQUARES:These ",
                         0),
              0u);
    EXPECT_NE(help.find("10 degree,5 degree"), std::string::npos);
    EXPECT_NE(help.find("on the maps\r\n\r\nIHB Areas:\r\n- International"), std::string::npos);
    // A click near the corner of the bare surface has to close both the help and the list.
    QTest::mouseClick(Page().ClientArea(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(Page().HelpBox()->isVisible());
    EXPECT_FALSE(List()->isVisible());
}

TEST_F(LocationPageTest, MenuLeadsToTheListAndTheMaps) {
    QList<QAction*> bar = Page().menuBar()->actions();
    ASSERT_EQ(bar.size(), 4);
    const char* top[] = {"General", "Observations", "TimeSeries", "IHB Areas/Marsden Squares"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(testing::Caption(bar[i]), top[i]);
    QMenu* areas = bar[3]->menu();
    ASSERT_NE(areas, nullptr);
    QList<QAction*> items = areas->actions();
    const char* captions[] = {"IHB Areas",
                              "North Atlantic",
                              "Indian Ocean/NW Pacific",
                              "NE Pacific/W N Atlantic",
                              "S Atlantic/W Indian Ocean",
                              "E Indian Ocean/Oceania",
                              "South Pacific"};
    ASSERT_EQ(items.size(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(testing::Caption(items[i]), captions[i]);
    QMenu* northAtlantic = items[1]->menu();
    ASSERT_NE(northAtlantic, nullptr);
    QList<QAction*> sub = northAtlantic->actions();
    ASSERT_EQ(sub.size(), 3);
    EXPECT_EQ(testing::Caption(sub[0]), "North Atlantic Ocean");
    EXPECT_EQ(testing::Caption(sub[1]), "North Sea");
    EXPECT_EQ(testing::Caption(sub[2]), "Baltic");

    const char* keys[] = {"msa", "msg", "msh", "msb", "msc", "msd", "mse", "msf"};
    // The hub logs a key before it makes the map, and adds a failure if none comes, so this loop
    // also proves that each of the eight maps can be built.
    for (const char* key : keys) Page().findChild<QAction*>(key)->trigger();
    EXPECT_EQ(hub.log, (std::vector<std::string>{"map msa", "map msg", "map msh", "map msb",
                                                 "map msc", "map msd", "map mse", "map msf"}));
}

TEST_F(LocationPageTest, ListHoldsHeadingEmptyLineAndAreas) {
    // Heading, empty line and 112 areas, so areas occupy rows 2 to 113. A row is not a code: row
    // 113 holds 66.
    ASSERT_EQ(List()->count(), 114);
    EXPECT_EQ(List()->item(0)->text(), "IHB               Description of Area");
    EXPECT_EQ(List()->item(1)->text(), "");
    EXPECT_EQ(List()->item(2)->text(), "01  Baltic Sea");
    EXPECT_EQ(List()->item(113)->text(), "66  Bismarck Sea");
}

TEST_F(LocationPageTest, ClickingAnAreaFillsTheFirstEmptySlotAndHidesTheList) {
    ShowList();
    // Rows 0 and 1 are the heading and the empty line: clicking them picks nothing and leaves the
    // list open.
    ClickEntry(0);
    ClickEntry(1);
    EXPECT_TRUE(List()->isVisible());
    EXPECT_EQ(hub.Form().Text(AreaSlot(0)), "");

    ClickEntry(6);  // Kattegat, Sound and Belts
    EXPECT_EQ(hub.Form().Text(AreaSlot(0)), "IHB02");
    EXPECT_EQ(Slot(0)->text(), "IHB02");
    EXPECT_FALSE(List()->isVisible());

    // The entry still selected picks again.
    Page().findChild<QAction*>("CmdIHB")->trigger();
    // Row 6 is current already, so the next click changes no selection. The pick has to follow the
    // click itself, and the same area may fill a second slot.
    EXPECT_EQ(List()->currentRow(), 6);
    ClickEntry(6);
    EXPECT_EQ(hub.Form().Text(AreaSlot(1)), "IHB02");
}

TEST_F(LocationPageTest, FromTheKeyboardTheArrowsChooseEnterPicksAndEscapeHides) {
    ShowList();
    // Keyboard focus needs an active window, so the list is asked for again once the page is
    // active.
    Page().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Page()));
    Page().findChild<QAction*>("CmdIHB")->trigger();
    EXPECT_EQ(QApplication::focusWidget(), List());
    // Nothing chosen yet: an early Enter picks nothing.
    QTest::keyClick(List(), Qt::Key_Return);
    EXPECT_TRUE(List()->isVisible());
    // The arrows reach any entry without picking on the way.
    List()->setCurrentRow(2);
    // Four steps down from row 2 end on row 6, the IHB02 entry.
    for (int k = 0; k < 4; ++k) QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_TRUE(List()->isVisible());
    EXPECT_EQ(hub.Form().Text(AreaSlot(0)), "");
    QTest::keyClick(List(), Qt::Key_Return);
    EXPECT_EQ(hub.Form().Text(AreaSlot(0)), "IHB02");
    EXPECT_FALSE(List()->isVisible());

    // Shown again, the pick stays highlighted, but Enter wants a new choice.
    Page().findChild<QAction*>("CmdIHB")->trigger();
    EXPECT_EQ(List()->currentRow(), 6);
    // Key_Enter is the keypad's key, Key_Return the main one; both are covered in this test.
    QTest::keyClick(List(), Qt::Key_Enter);
    EXPECT_EQ(hub.Form().Text(AreaSlot(1)), "");
    QTest::keyClick(List(), Qt::Key_Escape);
    EXPECT_FALSE(List()->isVisible());
    EXPECT_EQ(hub.Form().Text(AreaSlot(1)), "");
}

TEST_F(LocationPageTest, WithAllSlotsTakenAPickIsRefusedAndTheListHides) {
    // With "215" in each slot no empty one is left, and the last slot must still hold it after the
    // refused pick.
    for (const FieldRef& slot : AreaSlots()) hub.Form().SetText(slot, "215");
    ShowList();
    platform.ExpectMessage("Sorry, you cannot Enter any more IHB Areas", "KELVAS");
    ClickEntry(33);  // 23a NE Atlantic Ocean (Limit 40W)
    EXPECT_FALSE(List()->isVisible());
    EXPECT_EQ(hub.Form().Text(AreaSlot(kAreaSlotCount - 1)), "215");
}

TEST_F(LocationPageTest, SquaresClickedOnAMapAppearOnThePageAtOnce) {
    Page().show();
    Page().findChild<QAction*>("msa")->trigger();
    ui::MarsdenMapWindow* map = hub.Map("msa");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(Page().isVisible());
    ui::MapSurface* surface = map->Surface();
    const QPoint pixel = surface->ToPixel({15.1, 5.5}).toPoint();  // 57.5 N 15.5 E
    QTest::mouseMove(surface, pixel);
    // Three clicks on one pixel fill three slots in turn: right gives the 10-degree square 215,
    // left the 5-degree square 215;4, Shift and left the 1-degree square 215;475, whose 7 and 5
    // are the unit digits of 57 N and 15 E.
    QTest::mouseClick(surface, Qt::RightButton, {}, pixel);
    QTest::mouseClick(surface, Qt::LeftButton, {}, pixel);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ShiftModifier, pixel);
    EXPECT_EQ(Slot(0)->text(), "215");
    EXPECT_EQ(Slot(1)->text(), "215;4");
    EXPECT_EQ(Slot(2)->text(), "215;475");
    // Still 1 after three picks: Changed() works as a mark, not as a count of edits.
    EXPECT_EQ(hub.Form().Changed(), 1);
}

}  // namespace
}  // namespace kelvas

// SPDX-License-Identifier: Apache-2.0
// Page 2 and the Marsden maps in the whole program: the maps open from the
// page's own menu beside it, one window to a map, and every opening after a
// close starts afresh.
#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <functional>
#include <string>
#include <vector>

#include "ui/app_fixture.h"
#include "ui/location_page_window.h"
#include "ui/map_surface.h"
#include "ui/marsden_map_window.h"
#include "ui/page_widgets.h"

namespace kelvas {
namespace {

using testing::AppTest;
using ui::MarsdenMapWindow;

// Runs a function when its widget is asked to close, before it goes.
class CloseWatch : public QObject {
  public:
    CloseWatch(QWidget* watched, std::function<void()> onClose) : onClose_(std::move(onClose)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) onClose_();
        return false;
    }

  private:
    std::function<void()> onClose_;
};

class LocationAppTest : public AppTest {
  protected:
    ui::LocationPageWindow& ShownLocationPage() {
        app->ShowPage(2);
        auto& page = static_cast<ui::LocationPageWindow&>(app->Page(2));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
        return page;
    }

    // A map opened as the user opens it: from page 2's menu.
    MarsdenMapWindow* OpenFromPage(const char* key) {
        Choose(&app->Page(2), key);
        auto* map = static_cast<MarsdenMapWindow*>(app->MapWindow(key));
        EXPECT_NE(map, nullptr) << key;
        if (map) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(map)) << key;
        }
        return map;
    }

    // Map windows on screen that are not closed and waiting to go.
    static int OpenMapWindows() {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* map = qobject_cast<MarsdenMapWindow*>(w);
            if (map && !map->IsClosed() && map->isVisible()) ++count;
        }
        return count;
    }

    static QImage Cell(MarsdenMapWindow* map, double x, double y) {
        ui::MapSurface* surface = map->Surface();
        const QRect cell(surface->ToPixel({x, y}).toPoint(),
                         surface->ToPixel({x + 1, y + 1}).toPoint());
        return surface->grab(cell).toImage();
    }

    static void ClickCell(MarsdenMapWindow* map, double x, double y) {
        QTest::mouseClick(map->Surface(), Qt::LeftButton, {},
                          map->Surface()->ToPixel({x, y}).toPoint());
    }
};

TEST_F(LocationAppTest, OpeningAnOpenMapBringsThatWindowToTheFront) {
    ui::LocationPageWindow& page = ShownLocationPage();
    MarsdenMapWindow* northSea = OpenFromPage("msg");
    MarsdenMapWindow* atlantic = OpenFromPage("msa");
    ASSERT_TRUE(northSea && atlantic);
    ClickCell(atlantic, 3.2, 4.2);
    ASSERT_EQ(atlantic->Surface()->Stars().size(), 1u);

    // The page in front again, then the same map from its menu.
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    Choose(&page, "msa");
    EXPECT_EQ(app->MapWindow("msa"), atlantic);
    EXPECT_TRUE(QTest::qWaitForWindowActive(atlantic));
    EXPECT_EQ(atlantic->Surface()->Stars().size(), 1u);
    EXPECT_EQ(OpenMapWindows(), 2);

    // A map's navigation to a map that is open brings that one forward too.
    Choose(atlantic, "Nsea");
    EXPECT_EQ(app->MapWindow("msg"), northSea);
    EXPECT_TRUE(QTest::qWaitForWindowActive(northSea));
    EXPECT_EQ(app->MapWindow("msa"), nullptr);
    EXPECT_EQ(OpenMapWindows(), 1);
}

TEST_F(LocationAppTest, BalticPageTwoShowsTheLocationPageBeforeItCloses) {
    ShownLocationPage();
    MarsdenMapWindow* baltic = OpenFromPage("msh");
    MarsdenMapWindow* northSea = OpenFromPage("msg");
    ASSERT_TRUE(baltic && northSea);
    Choose(&app->Page(2), "Gen");
    ASSERT_FALSE(app->Page(2).isVisible());

    // The other maps' "Page 2" only closes.
    Choose(northSea, "Menu");
    EXPECT_EQ(app->MapWindow("msg"), nullptr);
    EXPECT_FALSE(app->Page(2).isVisible());

    bool pageShownAtClose = false;
    CloseWatch watch(baltic, [&] { pageShownAtClose = app->Page(2).isVisible(); });
    Choose(baltic, "Menu");
    EXPECT_TRUE(pageShownAtClose);
    EXPECT_TRUE(app->Page(2).isVisible());
    EXPECT_EQ(app->MapWindow("msh"), nullptr);
    EXPECT_EQ(OpenMapWindows(), 0);
}

TEST_F(LocationAppTest, AClosedMapReopensWithACleanGrid) {
    struct Case {
        const char* how;
        std::function<void(MarsdenMapWindow*)> close;
        std::function<MarsdenMapWindow*()> reopen;
    };
    auto fromPage = [this] { return OpenFromPage("msa"); };
    const Case cases[] = {
        {"Page 2", [](MarsdenMapWindow* map) { Choose(map, "Menu"); }, fromPage},
        {"close box", [](MarsdenMapWindow* map) { map->close(); }, fromPage},
        {"NorthSea and back", [](MarsdenMapWindow* map) { Choose(map, "Nsea"); },
         [this] {
             Choose(app->MapWindow("msg"), "natlantic");
             return static_cast<MarsdenMapWindow*>(app->MapWindow("msa"));
         }},
    };
    ShownLocationPage();
    for (const Case& c : cases) {
        MarsdenMapWindow* first = OpenFromPage("msa");
        ASSERT_NE(first, nullptr) << c.how;
        const QImage clean = Cell(first, 6, 6);
        ClickCell(first, 6.7, 6.4);
        ASSERT_NE(Cell(first, 6, 6), clean) << c.how;

        c.close(first);
        EXPECT_EQ(app->MapWindow("msa"), nullptr) << c.how;
        MarsdenMapWindow* again = c.reopen();
        ASSERT_NE(again, nullptr) << c.how;
        EXPECT_EQ(again->Map().key, "msa") << c.how;
        EXPECT_TRUE(again->Surface()->Stars().empty()) << c.how;
        EXPECT_EQ(Cell(again, 6, 6), clean) << c.how;
        EXPECT_EQ(OpenMapWindows(), 1) << c.how;
        again->close();
    }
}

// A closed map's window is kept for the next map opened, which must then be
// all that map's: nothing of the old one may show or answer.
TEST_F(LocationAppTest, ANewMapInAClosedMapsWindowIsAllTheNewMap) {
    ShownLocationPage();
    MarsdenMapWindow* atlantic = OpenFromPage("msa");
    ASSERT_NE(atlantic, nullptr);
    ClickCell(atlantic, 6.7, 6.4);
    Choose(atlantic, "Menu");
    ASSERT_EQ(app->MapWindow("msa"), nullptr);

    MarsdenMapWindow* baltic = OpenFromPage("msh");
    ASSERT_NE(baltic, nullptr);
    EXPECT_EQ(app->MapWindow("msa"), nullptr);
    EXPECT_EQ(baltic->objectName(), "msh");
    EXPECT_EQ(baltic->windowTitle(), "Baltic Sea");
    EXPECT_TRUE(baltic->Surface()->Stars().empty());
    // The Baltic map's own menu, read-out box and grid: its top-left corner
    // is the Baltic's.
    QStringList menu;
    for (QAction* action : baltic->menuBar()->actions()) menu << action->objectName();
    EXPECT_EQ(menu, QStringList({"Menu", "Natlantic"}));
    MarsdenMapWindow fresh(app->Context(), "msh");
    EXPECT_EQ(baltic->Readout()->geometry(), fresh.Readout()->geometry());
    EXPECT_EQ(baltic->size(), fresh.size());
    const QPoint corner(0, 0);
    QMouseEvent move(QEvent::MouseMove, QPointF(corner),
                     QPointF(baltic->Surface()->mapToGlobal(corner)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // The read-out writes the user's decimal separator: a point, whatever
    // the locale the tests run under.
    const QLocale userLocale;
    QLocale::setDefault(QLocale::c());
    QApplication::sendEvent(baltic->Surface(), &move);
    QLocale::setDefault(userLocale);
    EXPECT_EQ(baltic->Readout()->text().toStdString(), " 70.00N 010.00E  Marsden Square: 287;100");
    QTest::mouseClick(baltic->Surface(), Qt::RightButton, {}, corner);
    EXPECT_EQ(app->Form().Text(AreaSlot(0)), "287");
    // Its Page 2 is the Baltic's: it shows the Location page.
    Choose(&app->Page(2), "Gen");
    Choose(baltic, "Menu");
    EXPECT_TRUE(app->Page(2).isVisible());
    EXPECT_EQ(OpenMapWindows(), 0);
}

TEST_F(LocationAppTest, TheFirstMapOpensInTheWindowMadeReadyBeforeIt) {
    auto mapWindows = [] {
        std::vector<MarsdenMapWindow*> maps;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* map = qobject_cast<MarsdenMapWindow*>(w)) maps.push_back(map);
        }
        return maps;
    };
    ShownLocationPage();
    // Once the page is up: hidden, its backing store there at its size.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mapWindows().size() == 1; }));
    MarsdenMapWindow* ready = mapWindows().front();
    EXPECT_FALSE(ready->isVisible());
    EXPECT_EQ(OpenMapWindows(), 0);
    ASSERT_NE(ready->backingStore(), nullptr);
    EXPECT_EQ(ready->backingStore()->size(), ready->size());

    MarsdenMapWindow* baltic = OpenFromPage("msh");
    EXPECT_EQ(baltic, ready);
    EXPECT_EQ(baltic->objectName(), "msh");
    EXPECT_EQ(baltic->windowTitle(), "Baltic Sea");
    QStringList menu;
    for (QAction* action : baltic->menuBar()->actions()) menu << action->objectName();
    EXPECT_EQ(menu, QStringList({"Menu", "Natlantic"}));
    EXPECT_EQ(mapWindows().size(), 1U);
    EXPECT_EQ(OpenMapWindows(), 1);
}

TEST_F(LocationAppTest, PageStaysUsableWhileAMapIsOpen) {
    ui::LocationPageWindow& page = ShownLocationPage();
    MarsdenMapWindow* map = OpenFromPage("msa");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isWindow());
    EXPECT_EQ(map->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(page.isVisible());

    // Typing on the page, a square from the map, an area from the list: all
    // land in the slots in turn, and the map stays open.
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    Line(AreaSlot(0))->setFocus();
    QTest::keyClicks(Line(AreaSlot(0)), "typed");
    const QPoint pixel = map->Surface()->ToPixel({15.1, 5.5}).toPoint();  // 57.5 N 15.5 E
    // Straight to the map: the headless platform has no stacking to find the
    // window under the pointer by.
    QMouseEvent move(QEvent::MouseMove, QPointF(pixel), QPointF(map->Surface()->mapToGlobal(pixel)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(map->Surface(), &move);
    QTest::mouseClick(map->Surface(), Qt::RightButton, {}, pixel);
    Choose(&page, "CmdIHB");
    QListWidget* list = page.IhbList();
    ASSERT_TRUE(list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(6)).center());  // Kattegat
    EXPECT_EQ(Line(AreaSlot(0))->text(), "typed");
    EXPECT_EQ(Line(AreaSlot(1))->text(), "215");
    EXPECT_EQ(Line(AreaSlot(2))->text(), "IHB02");
    EXPECT_EQ(app->MapWindow("msa"), map);
    EXPECT_TRUE(map->isVisible());
}

TEST_F(LocationAppTest, AClickBeforeAnyPointerMoveAddsNothing) {
    ShownLocationPage();
    MarsdenMapWindow* map = OpenFromPage("msa");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(app->Context().shared.SquareUnderPointer(), "");
    ClickCell(map, 4.5, 4.5);  // no move: the scripted platform fails any message
    EXPECT_EQ(map->Surface()->Stars().size(), 1u);
    for (int j = 0; j < kAreaSlotCount; ++j) EXPECT_EQ(app->Form().Text(AreaSlot(j)), "") << j;
    EXPECT_EQ(app->Form().Changed(), 0);
}

TEST_F(LocationAppTest, EachLabelShowsItsOwnHelpText) {
    struct Case {
        int label;
        std::string starts, ends;
    };
    const Case cases[] = {
        {0,
         "Enter <Y> if a printed track chart accompanies submission of this Form. Submission may "
         "be by snail mail to your data centre or in electronic form in a standard image format. ",
         "Please ensure that the track chart contains identification relating it to this form."},
        {1, "Enter description of geographic area using standard terminology, ",
         "e.g. North Sea, Baltic Sea, North Pacific, Sea of Japan etc."},
        {2, "Required here is latitude and longitude of a Fixed Station if you are is reporting ",
         "observations collected from a fixed platform such as a light vessel, weather ship, or "
         "permanent buoy"},
        {3, "Enter here the Marsden Square(s) and/or IHB Areas from whichobservations ",
         "by clicking on the desired area. The entry is preceded by IHB. The IHB areas are "
         "published in IHB Special Publications No 23, 1953."},
    };
    ui::LocationPageWindow& page = ShownLocationPage();
    for (const Case& c : cases) {
        // The box covers labels 2 and 3 while it is shown; the user hides it
        // by a click on the bare page first.
        QTest::mouseClick(page.ClientArea(), Qt::LeftButton, {}, QPoint(3, 3));
        ASSERT_FALSE(page.HelpBox()->isVisible());
        QTest::mouseClick(page.Label("Lab", c.label), Qt::LeftButton);
        const std::string& help = page.HelpText();
        EXPECT_EQ(help.substr(0, c.starts.size()), c.starts) << c.label;
        ASSERT_GE(help.size(), c.ends.size()) << c.label;
        EXPECT_EQ(help.substr(help.size() - c.ends.size()), c.ends) << c.label;
        EXPECT_TRUE(page.HelpBox()->isVisible()) << c.label;
        EXPECT_EQ(page.HelpBox()->toPlainText(), QString::fromStdString(help).replace("\r\n", "\n"))
            << c.label;
    }
    // Text 3 whole: its 20 pieces of text and nine line breaks, 1 077 characters.
    EXPECT_EQ(page.HelpText().size(), 1077u);
}

TEST_F(LocationAppTest, TabRunsThroughTheFieldsInIndexOrder) {
    ui::LocationPageWindow& page = ShownLocationPage();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.FocusField(0);
    auto fieldWithFocus = [&] {
        for (int i = 0; i < kPageFieldCount[2]; ++i) {
            if (page.FieldWidget(i) == QApplication::focusWidget()) return i;
        }
        return -1;
    };
    ASSERT_EQ(fieldWithFocus(), 0);
    std::vector<int> order;
    for (int n = 0; n < kPageFieldCount[2]; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(fieldWithFocus());
    }
    // Track chart, area, latitude, longitude, the area slots in order, then
    // round to the track chart.
    std::vector<int> expected;
    for (int i = 1; i < kPageFieldCount[2]; ++i) expected.push_back(i);
    expected.push_back(0);
    EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace kelvas

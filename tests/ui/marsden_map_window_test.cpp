// SPDX-License-Identifier: Apache-2.0
// The Marsden map windows: read-out, clicks into page 2, stars, navigation,
// and charts that sit on the grid.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <cmath>

#include "location/map_table.h"
#include "ui/coastline_chart.h"
#include "ui/location_hub.h"
#include "ui/map_surface.h"
#include "ui/menu_caption.h"

namespace kelvas {
namespace {

using testing::LocationHub;
using testing::ScriptedUiPlatform;
using ui::MapSurface;
using ui::MarsdenMapWindow;

// Opens map windows through a hub on a scripted platform and checks what pointer moves, clicks,
// keys and repaints do to the read-out, the area slots of the form and the stars, then draws the
// charts on their own and probes their colours. A move sets the square under the pointer, and a
// later click adds that square to the first empty slot and puts a star in the clicked cell. A
// click test that expects a certain square therefore has to move first. Fixture tests start with
// Open, which also empties the hub's log.
class MapWindowTest : public ::testing::Test {
  protected:
    // The default locale belongs to the whole process. Left at German, it would turn the expected
    // "85.00N" of a later test into "85,00N".
    ~MapWindowTest() override { QLocale::setDefault(QLocale::c()); }

    // The result is a reference, so the checks are EXPECT: gtest's ASSERT needs a function
    // returning void. Clearing the log last means a test sees only what happened after its map was
    // opened.
    MarsdenMapWindow& Open(const std::string& key) {
        hub.OpenMap(key);
        MarsdenMapWindow* window = hub.Map(key);
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        hub.log.clear();
        return *window;
    }

    // The pixel of the surface at a grid point.
    static QPoint At(MarsdenMapWindow& window, double x, double y) {
        // Rounds to the nearest whole pixel, so a grid point lying on a cell or degree border may
        // land on either side of it. Tests that need an exact reading pass the unrounded ToPixel
        // result to MoveTo instead.
        return window.Surface()->ToPixel({x, y}).toPoint();
    }

    // Grabbing a widget runs its paint code at once, so each call counts as a repaint for the
    // stars.
    static QImage Grab(MarsdenMapWindow& window) { return window.Surface()->grab().toImage(); }

    // A pointer move to any point, also between pixels as a tablet's may be;
    // QTest takes (0, 0) for "the centre".
    static void MoveTo(QWidget* widget, QPointF point) {
        QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    // The hub holds on to the platform, so the platform is declared first: it is built before the
    // hub and destroyed after it.
    ScriptedUiPlatform platform;
    LocationHub hub{platform};
};

TEST_F(MapWindowTest, SizeAndReadOutBoxFollowTheScreen) {
    // 800 x 600 pixels at 96 dpi: the window is 640 x 480 at (80, 60).
    MarsdenMapWindow& window = Open("msa");
    // At 15 twips to the pixel the window takes 80 % of the screen each way, 640 of 800 and 480 of
    // 600, which leaves 80 and 60 pixels at the left and top.
    EXPECT_EQ(window.windowTitle(), "Marsden Squares - North Atlantic Region");
    EXPECT_EQ(window.size(), QSize(640, 480));
    EXPECT_EQ(window.pos(), QPoint(80, 60));
    QLineEdit* text1 = window.Readout();
    // Left and top are the window's own position on the screen: (640 - 80) / 3 = 186.7, so 187,
    // and (480 - 60) / 1.1 = 381.8, so 382. The size is 3975 / 15 = 265 by 285 / 15 = 19.
    EXPECT_EQ(text1->objectName(), "Text1");
    // (W - left) / 3 and (H - top) / 1.1, at the designed 3975 x 285 twips.
    EXPECT_EQ(text1->geometry(), QRect(187, 382, 265, 19));
    EXPECT_EQ(Open("msh").Readout()->size(), QSize(329, 25));
}

TEST_F(MapWindowTest, PointerMoveShowsPositionAndKeepsTheSquare) {
    QLocale::setDefault(QLocale::c());  // a decimal point, whatever the user's locale
    MarsdenMapWindow& window = Open("msa");
    MoveTo(window.Surface(), QPoint(0, 0));
    EXPECT_EQ(window.Readout()->text(), " 85.00N 060.00W  Marsden Square: 907;350");
    EXPECT_EQ(hub.Context().shared.SquareUnderPointer(), "907;350");
    // Whole in its designed box, whatever font stands in.
    const QLineEdit* text1 = window.Readout();
    EXPECT_LE(text1->fontMetrics().horizontalAdvance(text1->text()), text1->width() - 8);

    // The North Atlantic grid: x = (longitude + 60) / 5, y = 19 - (latitude + 10) / 5.
    struct Case {
        double x, y;
        const char* readout;
        const char* square;
    };
    // Three digits follow the semicolon: the five-degree quarter, then the units of latitude and
    // of longitude. For 43.5 N 12.5 W the units are 3 and 2, both below 5, so quarter 1 and "132";
    // for 57.5 N 15.5 E they are 7 and 5, so quarter 4 and "475".
    const Case cases[] = {
        {9.5, 8.3, " 43.50N 012.50W  Marsden Square: 146;132", "146;132"},
        {15.1, 5.5, " 57.50N 015.50E  Marsden Square: 215;475", "215;475"},
        {12.3, 17.1, " 00.50S 001.50E  Marsden Square: 335;101", "335;101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readout);
        // The unrounded pixel keeps the hundredths exact: x = 9.5 gives 9.5 * 5 - 60 = -12.5, and
        // y = 8.3 gives (19 - 8.3) * 5 - 10 = 43.5.
        MoveTo(window.Surface(), window.Surface()->ToPixel({c.x, c.y}));
        EXPECT_EQ(window.Readout()->text().toStdString(), c.readout);
        EXPECT_EQ(hub.Context().shared.SquareUnderPointer(), c.square);
    }

    // The user's decimal separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    MoveTo(window.Surface(), QPoint(0, 0));
    EXPECT_EQ(window.Readout()->text(), " 85,00N 060,00W  Marsden Square: 907;350");

    // Moves reach the map through the window; over the read-out box itself
    // they do not update the read-out.
    QTest::mouseMove(window.Surface(), At(window, 12.5, 10.5));
    // The point is rounded to a whole pixel, so the text need not read exactly 32,50N 002,50E; it
    // only has to differ from the corner's.
    const QString overMap = window.Readout()->text();
    EXPECT_NE(overMap, " 85,00N 060,00W  Marsden Square: 907;350");
    QTest::mouseMove(window.Readout(), window.Readout()->rect().center());
    EXPECT_EQ(window.Readout()->text(), overMap);
}

TEST_F(MapWindowTest, ClicksAddTheSquareOfTheLastMove) {
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        const char* added;
    };
    // The plain right button adds the ten-degree square and the plain left button its five-degree
    // quarter. Every other combination here adds the single degree, also the right button once
    // Shift or Alt is held.
    const Case cases[] = {
        {Qt::RightButton, {}, "218"},
        {Qt::LeftButton, {}, "218;3"},
        {Qt::LeftButton, Qt::ShiftModifier, "218;350"},
        {Qt::RightButton, Qt::ShiftModifier, "218;350"},
        {Qt::LeftButton, Qt::ControlModifier, "218;350"},
        {Qt::RightButton, Qt::AltModifier, "218;350"},
        {Qt::MiddleButton, {}, "218;350"},
    };
    MarsdenMapWindow& window = Open("msg");
    MoveTo(window.Surface(), QPoint(0, 0));
    int slot = 0;
    for (const Case& c : cases) {
        // The click lands at (40, 30) while the last move went to (0, 0), and the squares expected
        // are those of the move. Each click fills the next empty slot, so the slot number runs
        // along with the cases.
        QTest::mouseClick(window.Surface(), c.button, c.keys, QPoint(40, 30));
        EXPECT_EQ(hub.Form().Text(AreaSlot(slot)), c.added) << slot;
        ++slot;
    }
    // Seven additions still leave 1 here: the value marks the form as changed and does not count
    // the changes.
    EXPECT_EQ(hub.Form().Changed(), 1);
}

TEST_F(MapWindowTest, TheKeyboardMarksASquareAndAddsItAsAClickWould) {
    MarsdenMapWindow& window = Open("msa");
    window.activateWindow();
    // Key presses reach the map through the focus, and a widget has the application's focus only
    // while its window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    MapSurface* surface = window.Surface();
    ASSERT_EQ(surface, QApplication::focusWidget());
    // A mouse user never sees the mark.
    MoveTo(surface, At(window, 3.3, 4.4));
    EXPECT_FALSE(surface->MarkShown());

    // To 57.5 N 15.5 E: from the pointer's degree (43.5 W, 62.5 N), eleven
    // cells east and one south, then four degrees east by Ctrl.
    auto press = [surface](Qt::Key key, int times, Qt::KeyboardModifiers held = {}) {
        for (int k = 0; k < times; ++k) QTest::keyClick(surface, key, held);
    };
    press(Qt::Key_Right, 11);
    press(Qt::Key_Down, 1);
    press(Qt::Key_Right, 4, Qt::ControlModifier);
    press(Qt::Key_Down, 1, Qt::ControlModifier);
    press(Qt::Key_Up, 1, Qt::ControlModifier);
    EXPECT_TRUE(surface->MarkShown());
    EXPECT_EQ(window.Readout()->text().toStdString(), " 57.50N 015.50E  Marsden Square: 215;475");
    EXPECT_EQ(hub.Form().Text(AreaSlot(0)), "") << "moving adds nothing";

    // Return acts as the plain left button, Space with Shift as a Shift click, and both the Menu
    // key and Shift+F10 as the right button, hence the quarter, the degree and twice the
    // ten-degree square.
    press(Qt::Key_Return, 1);
    press(Qt::Key_Space, 1, Qt::ShiftModifier);
    press(Qt::Key_Menu, 1);
    press(Qt::Key_F10, 1, Qt::ShiftModifier);
    EXPECT_EQ(hub.Form().Text(AreaSlot(0)), "215;4");
    EXPECT_EQ(hub.Form().Text(AreaSlot(1)), "215;475");
    EXPECT_EQ(hub.Form().Text(AreaSlot(2)), "215");
    EXPECT_EQ(hub.Form().Text(AreaSlot(3)), "215");
    // Each press marks its cell with a star, as a click there does.
    ASSERT_EQ(surface->Stars().size(), 4u);
    EXPECT_EQ(surface->Stars()[0], QPointF(15.5, 5));

    // The mark stops at the edge; Escape closes the map.
    press(Qt::Key_Left, 30);
    press(Qt::Key_Up, 30);
    EXPECT_EQ(window.Readout()->text().toStdString(), " 84.50N 059.50W  Marsden Square: 906;249");
    QTest::keyClick(surface, Qt::Key_Escape);
    // The window is asked after it has closed, so the object has to outlive its closing at least
    // until control returns to the event loop.
    EXPECT_TRUE(window.IsClosed());
}

TEST_F(MapWindowTest, ADoubleClickAddsItsSquareOnce) {
    MarsdenMapWindow& window = Open("msg");
    MoveTo(window.Surface(), QPoint(0, 0));
    // A real double click: a click, then the double-click press and release.
    QTest::mouseClick(window.Surface(), Qt::RightButton, {}, QPoint(40, 30));
    QTest::mouseDClick(window.Surface(), Qt::RightButton, {}, QPoint(40, 30));
    EXPECT_EQ(hub.Form().Text(AreaSlot(0)), "218");
    EXPECT_EQ(hub.Form().Text(AreaSlot(1)), "");
}

TEST_F(MapWindowTest, RightClickOnTheNorthAtlanticAddsTheTenDegreeSquare) {
    MarsdenMapWindow& window = Open("msa");
    // A slot that is already filled, even with a text that is no square number, is passed over and
    // kept; the new square goes to slot 1.
    hub.Form().SetText(AreaSlot(0), "IHB01");
    // 57.5 N 15.5 E: x = (15.5 + 60) / 5, y = 19 - (57.5 + 10) / 5.
    const QPoint pixel = At(window, 15.1, 5.5);
    MoveTo(window.Surface(), pixel);
    QTest::mouseClick(window.Surface(), Qt::RightButton, {}, pixel);
    EXPECT_EQ(hub.Form().Text(AreaSlot(1)), "215");
    EXPECT_EQ(hub.Form().Text(AreaSlot(0)), "IHB01");
}

TEST_F(MapWindowTest, FullSlotsStillGetTheStarThenTheMessage) {
    MarsdenMapWindow& window = Open("msa");
    for (int j = 0; j < kAreaSlotCount; ++j) hub.Form().SetText(AreaSlot(j), "001");
    MoveTo(window.Surface(), QPoint(5, 5));
    platform.ExpectMessage("Sorry, you cannot Enter any more Marsden Squares");
    // Runs while the message is on screen, which is what proves the order: the star is already
    // there before the user is told that no slot is free.
    platform.onMessage = [&](const Message&) { EXPECT_EQ(window.Surface()->Stars().size(), 1u); };
    QTest::mouseClick(window.Surface(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(hub.Form().Text(AreaSlot(kAreaSlotCount - 1)), "001");
}

// The pixels a star changes in its cell: half a cell right of the cell's
// west edge, at its top edge.
int StarPixels(const QImage& before, const QImage& after, const QRect& cell) {
    // Both images must have the same size and contain the whole cell. QRect's bottom and right are
    // the last row and column inside it, so the loops include them.
    int changed = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) ++changed;
        }
    }
    return changed;
}

TEST_F(MapWindowTest, OceanMapsKeepTheirStarsOnRepaint) {
    MarsdenMapWindow& window = Open("msa");
    const QImage clean = Grab(window);
    const QPoint pixel = At(window, 3.7, 2.2);
    // No move comes first, because only the star matters here, and its place follows from the
    // click: (3.7, 2.2) lies in the cell at column 3, row 2, so the star goes to (3.5, 2).
    QTest::mouseClick(window.Surface(), Qt::LeftButton, {}, pixel);
    ASSERT_EQ(window.Surface()->Stars().size(), 1u);
    EXPECT_EQ(window.Surface()->Stars()[0], QPointF(3.5, 2));

    const QRect cell(At(window, 3, 2), At(window, 4, 3));
    const QRect elsewhere(At(window, 10, 10), At(window, 11, 11));
    const QImage first = Grab(window);
    const QImage second = Grab(window);
    EXPECT_GT(StarPixels(clean, first, cell), 5);
    EXPECT_EQ(StarPixels(first, second, cell), 0);
    EXPECT_EQ(StarPixels(clean, second, elsewhere), 0);
    // The star stands in the cell's right half.
    EXPECT_EQ(StarPixels(clean, second, QRect(cell.topLeft(), At(window, 3.45, 3))), 0);
}

TEST_F(MapWindowTest, RegionalMapsLoseTheirStarsOnRepaint) {
    MarsdenMapWindow& window = Open("msg");
    const QImage clean = Grab(window);
    QTest::mouseClick(window.Surface(), Qt::LeftButton, {}, At(window, 1.2, 1.2));
    const QRect cell(At(window, 1, 1), At(window, 2, 2));
    // The first grab after the click still shows the star and the second no longer does. Another
    // grab between the click and this line would use the star up and fail the next check.
    const QImage first = Grab(window);
    EXPECT_GT(StarPixels(clean, first, cell), 5);
    const QImage second = Grab(window);
    EXPECT_EQ(StarPixels(clean, second, cell), 0);
    EXPECT_TRUE(window.Surface()->Stars().empty());
}

TEST_F(MapWindowTest, MenusAsInTheTable) {
    for (const MarsdenMap& map : MarsdenMaps()) {
        MarsdenMapWindow& window = Open(map.key);
        const QList<QAction*> actions = window.menuBar()->actions();
        // Has to be ASSERT: the loop below indexes the actions by the table's size and would run
        // past a shorter menu bar.
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(map.menu.size())) << map.key;
        for (std::size_t i = 0; i < map.menu.size(); ++i) {
            EXPECT_EQ(testing::Caption(actions[i]).toStdString(), map.menu[i].caption) << map.key;
            EXPECT_EQ(actions[i]->objectName().toStdString(), map.menu[i].name) << map.key;
            EXPECT_EQ(actions[i]->menu(), nullptr);
        }
        window.close();
    }
}

TEST_F(MapWindowTest, NavigationOpensTheTargetThenClosesThisMap) {
    struct Case {
        const char* map;
        const char* item;
        std::vector<std::string> log;
    };
    // The item names are object names, and findChild compares them with case, so "natlantic" on
    // msg and "Natlantic" on msh are two different entries. An empty log means that the item only
    // closes the map.
    const Case cases[] = {
        {"msa", "Next", {"map msb"}},
        {"msa", "Nsea", {"map msg"}},
        {"msa", "Bsea", {"map msh"}},
        {"msf", "Next", {"map msa"}},
        {"msg", "natlantic", {"map msa"}},
        {"msh", "Natlantic", {"map msa"}},
        {"msa", "Menu", {}},
        {"msg", "Menu", {}},
        {"msh", "Menu", {"page 2"}},
    };
    for (const Case& c : cases) {
        MarsdenMapWindow& window = Open(c.map);
        window.findChild<QAction*>(c.item)->trigger();
        EXPECT_EQ(hub.log, c.log) << c.map << " " << c.item;
        EXPECT_EQ(hub.Map(c.map), nullptr) << c.map << " " << c.item;
        for (const std::string& entry : c.log) {
            // Tests for the prefix: "map msb" gives the key "msb", which must now be open, while
            // "page 2" names no map and is skipped.
            if (entry.rfind("map ", 0) == 0) {
                EXPECT_NE(hub.Map(entry.substr(4)), nullptr);
            }
        }
    }
}

TEST_F(MapWindowTest, ReopenedMapStartsClean) {
    MarsdenMapWindow& first = Open("msa");
    QTest::mouseClick(first.Surface(), Qt::LeftButton, {}, QPoint(20, 20));
    // The hub no longer gives out a map once it is closed, so the next Open builds a new window,
    // and the reference to the first one must not be used again.
    first.close();
    EXPECT_TRUE(Open("msa").Surface()->Stars().empty());
}

// Each chart drawn at a size where grid cells are 50 pixels, read back at
// known places off the grid lines: land where land is, sea where sea is.
TEST(MapCharts, EveryMapHasItsChartAndItSitsOnTheGrid) {
    struct Probe {
        double latitude, longitude;
        bool land;
        const char* where;
    };
    struct Case {
        const char* map;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"msa",
         {{37.5, -4.7, true, "Andalusia"},
          {34.5, -5.3, true, "Morocco"},
          {36, -3, false, "Alboran Sea"},
          {36, -10, false, "Gulf of Cadiz"},
          {40.3, -40.3, false, "mid Atlantic"},
          {64.8, -18.5, true, "Iceland"},
          {52, -1.5, true, "England"}}},
        {"msb", {{23.5, 78.3, true, "India"}, {14.3, 64.6, false, "Arabian Sea"}}},
        {"msc", {{38.8, -98.3, true, "Kansas"}, {30.4, -139.6, false, "North Pacific"}}},
        {"msd", {{-23.7, 21.3, true, "Kalahari"}, {-29.6, -19.6, false, "South Atlantic"}}},
        {"mse", {{-24.3, 133.7, true, "Australia"}, {-19.6, 90.4, false, "Indian Ocean"}}},
        {"msf",
         {{-18.3, -64.2, true, "Bolivia"},
          {-29.6, -119.6, false, "South Pacific"},
          {-80.7, -119.3, true, "Antarctica"}}},
        {"msg",
         {{56.2, 9.2, true, "Jutland"},
          {56.2, 4.6, false, "North Sea"},
          {54.2, 9.5, true, "Schleswig"},
          {57.9, 9.5, false, "Skagerrak"},
          {52.5, -1.5, true, "England"},
          {60.5, 8, true, "Norway"}}},
        {"msh",
         {{60.7, 15.6, true, "Sweden"},
          {58.2, 19.6, false, "Baltic Proper"},
          {62, 27, true, "Finland"},
          {62, 19.6, false, "Gulf of Bothnia"}}},
    };
    for (const Case& c : cases) {
        const MarsdenMap& map = *FindMarsdenMap(c.map);
        QString error;
        std::optional<ui::CoastlineChart> chart = ui::CoastlineChart::ForMap(map, &error);
        ASSERT_TRUE(chart) << c.map << ": " << error.toStdString();
        // Read before the chart is moved into the picture below, after which this variable no
        // longer holds it.
        EXPECT_GT(chart->PointCount(), 1000) << c.map;

        const QSize size(50 * map.columns, 50 * map.rows);
        ui::MapPicture picture(map, std::move(chart), Qt::white, Qt::black);
        // QImage leaves its pixels uninitialised, so a probe means something only where Paint has
        // drawn.
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        picture.Paint(painter, size);
        // Painting has to be finished before the pixels are read back.
        painter.end();
        for (const Probe& p : c.probes) {
            // One degree is ten pixels. Andalusia on msa: x = (-4.7 + 60) / 5 * 50 = 553 and y =
            // (85 - 37.5) / 5 * 50 = 475.
            const double x = (p.longitude - map.westLongitude) / 5 * 50;
            const double y = (map.NorthLatitude() - p.latitude) / 5 * 50;
            const QColor colour = image.pixelColor(int(x), int(y));
            // A land probe needs exactly the land colour, with no blending from a nearby coast; a
            // sea probe passes with any other colour.
            EXPECT_EQ(colour == ui::kLandColour, p.land)
                << c.map << " " << p.where << ": " << colour.name().toStdString();
        }
    }
}

TEST(MapCharts, MalformedChartsAreRefused) {
    const QByteArray good = [] {
        QFile file(":/chart_msg.bin");
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // The untouched chart must parse first, otherwise the refusals below would prove nothing. It
    // also catches a resource that did not open, since that reads as empty.
    ASSERT_TRUE(ui::CoastlineChart::Parse(good));
    EXPECT_FALSE(ui::CoastlineChart::Parse(QByteArray()));
    EXPECT_FALSE(ui::CoastlineChart::Parse(good.left(good.size() - 3)));
    // Starts with the right four letters, so the refusal has to come from what follows them.
    EXPECT_FALSE(ui::CoastlineChart::Parse("KVCH" + QByteArray(40, '\xff')));
    QByteArray wrongVersion = good;
    // Changes only the copy, and only the byte right after the four letters; the rest is still the
    // chart accepted above.
    wrongVersion[4] = 2;
    EXPECT_FALSE(ui::CoastlineChart::Parse(wrongVersion));
}

}  // namespace
}  // namespace kelvas

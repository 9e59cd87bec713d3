// SPDX-License-Identifier: Apache-2.0
// What the four page windows share, page by page: caption, size and place,
// the help box and whether it undoes edits, the menus to the other pages.
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pages/page_layout.h"
#include "ui/app_fixture.h"
#include "ui/menu_caption.h"
#include "ui/page_widgets.h"
#include "ui/qt_platform.h"

namespace kelvas {
namespace {

using testing::AppTest;

// Checks the four page windows against a table that gives each page's expected caption, menus and
// help-box place and behaviour. The tests share that table, but each loops over pages of the one
// application object its fixture holds, so loops that show a page hide it again before the next
// round. Help is compared with the page layout data or with what a click on a caption shows. Tests
// that depend on keys and focus first make the window active through a helper.
struct PageCase {
    int page;
    const char* caption;
    std::vector<std::pair<const char*, const char*>> pageMenus;  // name, caption
    std::vector<int> menuTargets;
    double helpTop, helpHeight;  // fractions of H
    bool helpBoxRestores;
};

// In each row pageMenus[k] and menuTargets[k] describe the same menu, so both lists need the same
// order and length: on page 3 the second entry is "Loc" and its target is page 2.
const std::vector<PageCase>& PageCases() {
    static const std::vector<PageCase> cases = {
        {1,
         "Cruise Summary Report -  General - Page 1",
         {{"msq", "Location"}, {"Obs", "Observations"}, {"pag4", "TimeSeries"}},
         {2, 3, 4},
         0.2,
         0.3,
         true},
        {2,
         "Cruise Summary Report - Location - Page 2",
         {{"Gen", "General"}, {"Obs", "Observations"}, {"pag4", "TimeSeries"}},
         {1, 3, 4},
         0.2,
         0.3,
         true},
        {3,
         "Cruise Summary Report - Page 3 - Observations",
         {{"Gen", "General"}, {"Loc", "Location"}, {"pag4", "TimeSeries"}},
         {1, 2, 4},
         0.3,
         0.4,
         false},
        {4,
         "Cruise Summary Report - Time Series - Page 4",
         {{"Gen", "General"}, {"Loc", "Location"}, {"Obs", "Observations"}},
         {1, 2, 3},
         0.2,
         0.3,
         true},
    };
    return cases;
}

// The first label of the page that answers a click with help.
const LabelLayout& FirstHelpLabel(int page) {
    for (const LabelLayout& label : PageLayoutFor(page).labels) {
        // A help label without text of its own is passed over, since a click on it would leave the
        // caller nothing to compare. The reference points into the layout data, not to a copy.
        if (label.role == LabelRole::Help && !label.helpText.empty()) return label;
    }
    throw std::logic_error("page without help label");
}

class PageWindowTest : public AppTest {};

TEST_F(PageWindowTest, EveryPageIsCentredAtEightyFivePercentOfTheScreen) {
    for (const PageCase& c : PageCases()) {
        SCOPED_TRACE(c.page);
        ui::PageWindow& page = app->Page(c.page);
        EXPECT_EQ(page.windowTitle(), c.caption);
        // 800 x 600 pixels are 12 000 x 9 000 twips, 15 twips a pixel.
        EXPECT_NEAR(page.width() * 15, 10200, 15);
        // 85 percent of 600 pixels is 510, and 510 x 15 gives 7650. The margin of 15 twips allows
        // one pixel of rounding.
        EXPECT_NEAR(page.height() * 15, 7650, 15);
        // Centring leaves half the rest on each side: (12 000 - 10 200) / 2 = 900 across and (9
        // 000 - 7 650) / 2 = 675 down.
        EXPECT_NEAR(page.x() * 15, 900, 15);
        EXPECT_NEAR(page.y() * 15, 675, 15);
        const Qt::WindowFlags flags = page.windowFlags();
        EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        for (int i = 0; i < kPageFieldCount[c.page]; ++i) {
            EXPECT_EQ(page.FieldWidget(i)->palette().color(QPalette::Base), QColor(192, 192, 192))
                << i;
        }
    }
}

TEST_F(PageWindowTest, HelpBoxGeometryAndWhetherItUndoesEdits) {
    for (const PageCase& c : PageCases()) {
        SCOPED_TRACE(c.page);
        ui::PageWindow& page = app->Page(c.page);
        page.show();
        QPlainTextEdit* inf = page.HelpBox();
        EXPECT_FALSE(inf->isVisible());
        EXPECT_EQ(inf->palette().color(QPalette::Text), QColor(255, 0, 0));
        // The box starts a quarter in, at 2550 twips or pixel 170, and is half as wide as the
        // page. Only the vertical fractions differ by page: on page 3 the top is 0.3 x 7650 = 2295
        // twips, pixel 153.
        EXPECT_NEAR(inf->x() * 15, 0.25 * 10200, 15);
        EXPECT_NEAR(inf->y() * 15, c.helpTop * 7650, 15);
        EXPECT_NEAR(inf->width() * 15, 0.5 * 10200, 15);
        EXPECT_NEAR(inf->height() * 15, c.helpHeight * 7650, 15);

        const LabelLayout& label = FirstHelpLabel(c.page);
        QTest::mouseClick(page.Label(label.name, label.index), Qt::LeftButton);
        ASSERT_TRUE(inf->isVisible());
        EXPECT_EQ(page.HelpText(), label.helpText);
        const QString shown = inf->toPlainText();
        // The keys are sent straight to the box. On pages 1, 2 and 4 the shown text must come
        // back, while on page 3 the edit must stick.
        QTest::keyClicks(inf, "typed");
        if (c.helpBoxRestores) {
            EXPECT_EQ(inf->toPlainText(), shown);
        } else {
            EXPECT_NE(inf->toPlainText(), shown);
        }
        // The point is near the corner, clear of the box, and a click there dismisses the help.
        QTest::mouseClick(page.ClientArea(), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_FALSE(inf->isVisible());
        // Help text is not form data, so neither showing it nor typing into it may mark the form
        // as changed.
        EXPECT_EQ(app->Form().Changed(), 0);
        page.hide();
    }
}

TEST_F(PageWindowTest, MenusLeadToTheOtherPagesInOrderShowingTheTargetAndHidingThisPage) {
    for (const PageCase& c : PageCases()) {
        SCOPED_TRACE(c.page);
        ui::PageWindow& page = app->Page(c.page);
        const QList<QAction*> bar = page.menuBar()->actions();
        // Other menus may follow these, so only the leading entries are compared. The assertion
        // also guards the indexing of bar below.
        ASSERT_GE(bar.size(), static_cast<qsizetype>(c.pageMenus.size()));
        for (std::size_t k = 0; k < c.pageMenus.size(); ++k) {
            EXPECT_EQ(bar[k]->objectName(), c.pageMenus[k].first) << k;
            EXPECT_EQ(testing::Caption(bar[k]), c.pageMenus[k].second) << k;
        }
        for (std::size_t k = 0; k < c.menuTargets.size(); ++k) {
            const int target = c.menuTargets[k];
            page.show();
            // The target is hidden first so that only the menu can have made it visible. The page
            // itself is shown again each round because the previous menu hid it.
            app->Page(target).hide();
            bar[qsizetype(k)]->trigger();
            EXPECT_TRUE(app->Page(target).isVisible()) << "to page " << target;
            EXPECT_FALSE(page.isVisible()) << "to page " << target;
            app->Page(target).hide();
        }
    }
}

// A shown, active page, so that keys, shortcuts and focus act as on a desktop.
ui::PageWindow& ShownActive(ui::Application& app, int page) {
    ui::PageWindow& window = app.Page(page);
    window.show();
    window.activateWindow();
    // This has to be EXPECT: ASSERT returns without a value and compiles only in void functions.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    return window;
}

TEST_F(PageWindowTest, FOneShowsTheHelpOfTheFieldsCaptionAndEscapeHidesIt) {
    struct Case {
        FieldRef field;
        const char* label;
        int labelIndex;
    };
    // The last members of the repeated fields are listed to catch a wrong step at the end of a
    // range, and rows 12 and 13 lie on either side of the change between the page's halves.
    const Case cases[] = {
        {kFormId, "Lab", 0},
        {kNarrative, "Lab", 19},
        {kTrackChart, "Lab", 0},
        {kFixedLongitude, "Lab", 2},
        {AreaSlot(kAreaSlotCount - 1), "Lab", 3},
        {EnquiryAddress(kEnquiryAddressCount - 1), "labenq", 0},
        {ObservationRow(0).rp, "Lab1", 0},
        {ObservationRow(12).description, "Lab1", 3},
        // The right half's captions only point to the left's, whose help F1
        // shows.
        {ObservationRow(13).rp, "Lab1", 0},
        {ObservationRow(kObservationRowCount - 1).number, "Lab1", 1},
        {TimeSeriesRow(0).rp, "Lab", 0},
        {TimeSeriesRow(kTimeSeriesRowCount - 1).description, "Lab", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "p" << c.field.page << "(" << c.field.index << ")");
        ui::PageWindow& page = ShownActive(*app, c.field.page);
        // The caption's click shows what F1 must show.
        QTest::mouseClick(page.Label(c.label, c.labelIndex), Qt::LeftButton);
        const std::string byClick = page.HelpText();
        QTest::mouseClick(page.ClientArea(), Qt::LeftButton, {}, QPoint(2, 2));
        // The box must be closed before F1, or the help left by the click would satisfy the checks
        // below. An empty text would make them equally idle, hence the next line.
        ASSERT_FALSE(page.HelpBox()->isVisible());
        ASSERT_FALSE(byClick.empty());

        page.FocusField(c.field.index);
        QTest::keyClick(page.FieldWidget(c.field.index), Qt::Key_F1);
        EXPECT_TRUE(page.HelpBox()->isVisible());
        EXPECT_EQ(page.HelpText(), byClick);
        // HelpText is compared as stored, but the box holds the converted text, so the expected
        // value goes through ToDisplay too.
        EXPECT_EQ(page.HelpBox()->toPlainText(), ui::ToDisplay(byClick));
        QTest::keyClick(page.FieldWidget(c.field.index), Qt::Key_Escape);
        EXPECT_FALSE(page.HelpBox()->isVisible());
        page.hide();
    }
}

TEST_F(PageWindowTest, TabGoesRoundTheFieldsPastAShownHelpBox) {
    for (const PageCase& c : PageCases()) {
        SCOPED_TRACE(c.page);
        ui::PageWindow& page = ShownActive(*app, c.page);
        page.ShowHelp("help");
        page.FocusField(0);
        // Twice round the page: every stop is a field, never the help box.
        for (int k = 0; k < 2 * kPageFieldCount[c.page]; ++k) {
            // The key goes to whatever has the focus now, so each press carries on from where the
            // last one ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_NE(QApplication::focusWidget(), page.HelpBox()) << "after " << k + 1 << " Tab";
        }
        EXPECT_TRUE(page.HelpBox()->isVisible());
        page.hide();
    }
}

TEST_F(PageWindowTest, AFieldGivenTheFocusByShowOrProgramHasItsTextSelected) {
    // Page 2 comes up in the track-chart field holding "N": a typed Y
    // replaces it.
    ui::PageWindow& location = ShownActive(*app, 2);
    auto* trackChart = qobject_cast<QLineEdit*>(location.FieldWidget(kTrackChart.index));
    ASSERT_EQ(QApplication::focusWidget(), trackChart);
    EXPECT_EQ(trackChart->selectedText(), "N");
    QTest::keyClicks(trackChart, "Y");
    EXPECT_EQ(app->Form().Text(kTrackChart), "Y");

    // A focus move of the program's own selects the text of where it goes.
    app->Form().SetText(kGeographicArea, "Irish Sea");
    location.FocusField(kGeographicArea.index);
    EXPECT_EQ(qobject_cast<QLineEdit*>(location.FieldWidget(kGeographicArea.index))->selectedText(),
              "Irish Sea");
    // A click puts the caret where it is made and selects nothing.
    app->Form().SetText(kFixedLatitude, "53 N");
    QWidget* latitude = location.FieldWidget(kFixedLatitude.index);
    QTest::mouseClick(latitude, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), latitude);
    EXPECT_FALSE(qobject_cast<QLineEdit*>(latitude)->hasSelectedText());
}

}  // namespace
}  // namespace kelvas

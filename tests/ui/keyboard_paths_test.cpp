// SPDX-License-Identifier: Apache-2.0
// The keyboard's ways through the whole program end where the mouse's do:
// the picker's list has the focus, a field is tested however it is left,
// hiding a box gives the focus back to the field the user was in, a page
// reached by keyboard has a focused field, and no text box keeps Tab.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <tuple>

#include "support/temp_dir.h"
#include "ui/app_fixture.h"
#include "ui/converter_window.h"
#include "ui/location_page_window.h"
#include "ui/page_widgets.h"
#include "ui/parameter_code_window.h"

namespace kelvas {
namespace {

using testing::AppTest;

class KeyboardPathsTest : public AppTest {
  protected:
    // The main window stays on screen all along, as it does in a run; the
    // program's keys belong to it.
    KeyboardPathsTest() { app->Main().show(); }

    // The window shown, active and holding the keyboard.
    QWidget& Active(QWidget& window) {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return window;
    }
    ui::PageWindow& ActivePage(int page) {
        app->ShowPage(page);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&app->Page(page)));
        return app->Page(page);
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // A key to whatever has the keyboard focus.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        if (!target) target = QApplication::activeWindow();
        ASSERT_NE(nullptr, target);
        QTest::keyClick(target, key, modifiers);
        Settle();
    }
    // F10, then Right `right` times and Enter: the page menu that many
    // entries to the right of the first.
    static void MenuByKeyboard(int right) {
        Key(Qt::Key_F10);
        for (int k = 0; k < right; ++k) Key(Qt::Key_Right);
        Key(Qt::Key_Return);
    }
    // A tool window counts as active while its page is; the keys go to it
    // only once it really is.
    static bool HasTheKeyboard(QWidget* window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }
    ui::ParameterCodeWindow* Picker() {
        return static_cast<ui::ParameterCodeWindow*>(app->ParameterPicker());
    }
    QLineEdit* Focused() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
};

TEST_F(KeyboardPathsTest, ThePickersVisibleListHasTheFocusAndEnterPicksOnlyAChoice) {
    ActivePage(3);
    Choose(&app->Page(3), "rpcodes");
    ui::ParameterCodeWindow* picker = Picker();
    ASSERT_NE(nullptr, picker);
    ASSERT_TRUE(HasTheKeyboard(picker));
    EXPECT_EQ(picker->List(0), QApplication::focusWidget());
    // Nothing chosen yet: Enter picks nothing and the picker stays.
    Key(Qt::Key_Return);
    EXPECT_EQ("", app->Form().Text(ObservationRow(0).rp));
    ASSERT_EQ(picker, Picker());

    // The discipline by its menu: its list takes the keyboard.
    Choose(picker, "chem");
    EXPECT_EQ(picker->List(1), QApplication::focusWidget());
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_EQ("H33", app->Form().Text(ObservationRow(0).rp));  // the third ChemOcean entry
    EXPECT_EQ(nullptr, Picker());

    // The same with F10: Right to "ChemOcean/Poll", Enter, then the list.
    Choose(&app->Page(3), "rpcodes");
    picker = Picker();
    ASSERT_TRUE(HasTheKeyboard(picker));
    MenuByKeyboard(1);
    EXPECT_EQ(picker->List(1), QApplication::focusWidget());
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_EQ("H74", app->Form().Text(ObservationRow(1).rp));
}

TEST_F(KeyboardPathsTest, TheFieldLeftForACommandOrAPageMenuIsTestedAndTheCommandWaits) {
    // Each way of leaving a field that holds a rejected code; none may act.
    struct Case {
        const char* how;
        FieldRef field;
        const char* typed;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"Ctrl+S", TimeSeriesRow(0).rp, "H1", [] { Key(Qt::Key_S, Qt::ControlModifier); }},
        {"Ctrl+P", TimeSeriesRow(3).rp, "H1", [] { Key(Qt::Key_P, Qt::ControlModifier); }},
        {"Ctrl+N", ObservationRow(0).rp, "H0", [] { Key(Qt::Key_N, Qt::ControlModifier); }},
        {"Ctrl+O", ObservationRow(20).rp, "H0", [] { Key(Qt::Key_O, Qt::ControlModifier); }},
        {"Ctrl+Q", ObservationRow(0).rp, "H09 H10", [] { Key(Qt::Key_Q, Qt::ControlModifier); }},
        {"General by a click", TimeSeriesRow(0).rp, "H0", [this] { Choose(&app->Page(4), "Gen"); }},
        {"General by F10", TimeSeriesRow(0).rp, "H0", [] { MenuByKeyboard(0); }},
        {"Parameter-Codes by F10", ObservationRow(0).rp, "D0", [] { MenuByKeyboard(3); }},
        {"Parameter-Codes by a click", ObservationRow(0).rp, "D0",
         [this] { Choose(&app->Page(3), "rpcodes"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        app = std::make_unique<ui::Application>(platform);
        app->Main().show();
        ui::PageWindow& page = ActivePage(c.field.page);
        QLineEdit* field = Line(c.field);
        page.FocusField(c.field.index);
        QTest::keyClicks(field, c.typed);
        app->Form().SetChanged(1);
        const std::string message = std::string(c.typed).size() < 3
                                        ? std::string("Code Not Valid = ") + c.typed
                                        : "Multiple RP entries must be separated by commas";
        platform.ExpectMessage(message);

        c.leave();
        Settle();

        // One message, no dialog or question of the command, the page still
        // up with the focus back in the emptied field.
        EXPECT_TRUE(platform.AllExpectationsUsed());
        EXPECT_EQ("", app->Form().Text(c.field));
        EXPECT_TRUE(page.isVisible());
        EXPECT_EQ(field, QApplication::focusWidget());
        EXPECT_FALSE(Picker() && Picker()->isVisible());
        EXPECT_FALSE(app->Main().Ended());
        for (int other = 1; other <= 4; ++other) {
            if (other != c.field.page && app->PageExists(other)) {
                EXPECT_FALSE(app->Page(other).isVisible()) << other;
            }
        }
        page.hide();
    }
}

TEST_F(KeyboardPathsTest, HidingABoxGivesTheFocusBackToTheFieldUnselected) {
    // Page 1: the help box clicked into, then Escape.
    app->Form().SetText(kFormId, "AB");
    ui::PageWindow& general = ActivePage(1);
    ASSERT_EQ(Line(kFormId), QApplication::focusWidget());
    QTest::mouseClick(general.Label("Lab", 10), Qt::LeftButton);
    QTest::mouseClick(general.Label("Lab", 1), Qt::LeftButton);
    QTest::mouseClick(general.HelpBox()->viewport(), Qt::LeftButton);
    ASSERT_EQ(general.HelpBox(), QApplication::focusWidget());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(general.HelpBox()->isVisible());
    EXPECT_EQ(Line(kFormId), QApplication::focusWidget());
    EXPECT_FALSE(Line(kFormId)->hasSelectedText());
    Key(Qt::Key_Q);
    EXPECT_EQ("AB", app->Form().Text(kFormId));
    general.hide();

    // Page 2: the user was in the geographic area; an area picked by a click.
    auto& location = static_cast<ui::LocationPageWindow&>(ActivePage(2));
    app->Form().SetText(kTrackChart, "Y");
    app->Form().SetText(kGeographicArea, "Irish Sea");
    QTest::mouseClick(Line(kGeographicArea), Qt::LeftButton);
    Choose(&location, "CmdIHB");
    ASSERT_EQ(location.IhbList(), QApplication::focusWidget());
    QListWidget* list = location.IhbList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(6)).center());
    EXPECT_EQ("IHB02", app->Form().Text(AreaSlot(0)));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(Line(kGeographicArea), QApplication::focusWidget());
    EXPECT_FALSE(Line(kGeographicArea)->hasSelectedText());
    Key(Qt::Key_X);
    EXPECT_EQ("Y", app->Form().Text(kTrackChart));
    EXPECT_EQ("Irish Seax", app->Form().Text(kGeographicArea));

    // The list hidden by Escape: the same.
    Choose(&location, "CmdIHB");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(Line(kGeographicArea), QApplication::focusWidget());
    EXPECT_FALSE(Line(kGeographicArea)->hasSelectedText());
    location.hide();

    // The main window's guidance box, clicked into and hidden by Escape:
    // the focus goes to none of the window's text blocks.
    Active(app->Main());
    QWidget* before = QApplication::focusWidget();
    Choose(&app->Main(), "how");
    QTest::mouseClick(app->Main().GuidanceBox()->viewport(), Qt::LeftButton);
    ASSERT_EQ(app->Main().GuidanceBox(), QApplication::focusWidget());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(app->Main().GuidanceBox()->isVisible());
    QWidget* after = QApplication::focusWidget();
    EXPECT_TRUE(after == before || !qobject_cast<QAbstractScrollArea*>(after))
        << after->objectName().toStdString();
}

TEST_F(KeyboardPathsTest, TheGuidanceBoxReadsToItsEndFromTheKeyboard) {
    // Guidance > How to use: the box holds more than it shows, which the
    // mouse reaches by the scroll bar.
    Active(app->Main());
    QWidget* before = QApplication::focusWidget();
    Choose(&app->Main(), "how");
    QPlainTextEdit* box = app->Main().GuidanceBox();
    ASSERT_TRUE(box->isVisible());
    ASSERT_GT(box->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(box, QApplication::focusWidget());
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(box->verticalScrollBar()->value(), box->verticalScrollBar()->maximum());
    EXPECT_TRUE(box->toPlainText().startsWith("HINTS ON HOW TO USE KELVAS"));
    // Escape hides it, and the focus is where it was.
    Key(Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(before, QApplication::focusWidget());
}

TEST_F(KeyboardPathsTest, APageLeftByKeyboardComesBackAsOneLeftByMouse) {
    // Leaves page 3 for page 4 and comes back, by the page menus; returns
    // what page 3 then shows.
    struct Seen {
        bool inTheField;
        QString text;
        QString selected;
        int caret;
    };
    auto roundTrip = [this](const std::function<void(int right)>& menu) {
        app = std::make_unique<ui::Application>(platform);
        app->Main().show();
        ui::PageWindow& page3 = ActivePage(3);
        QLineEdit* rp = Line(ObservationRow(0).rp);
        page3.FocusField(ObservationRow(0).rp.index);
        QTest::keyClicks(rp, "H09,H10");
        menu(2);  // TimeSeries
        Settle();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&app->Page(4)));
        EXPECT_NE(nullptr, Focused()) << "page 4 has a focused field";
        menu(2);  // Observations
        Settle();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page3));
        EXPECT_EQ("H09,H10", app->Form().Text(ObservationRow(0).rp));
        return Seen{QApplication::focusWidget() == rp, rp->text(), rp->selectedText(),
                    rp->cursorPosition()};
    };
    const Seen byMouse = roundTrip([](int right) {
        QWidget* active = QApplication::activeWindow();
        active->findChildren<QMenuBar*>().first()->actions().at(right)->trigger();
    });
    const Seen byKeys = roundTrip([](int right) { MenuByKeyboard(right); });
    EXPECT_TRUE(byMouse.inTheField);
    EXPECT_TRUE(byKeys.inTheField);
    EXPECT_EQ("H09,H10", byKeys.text);
    EXPECT_EQ(byMouse.selected, byKeys.selected);
    EXPECT_EQ(byMouse.caret, byKeys.caret);
}

TEST_F(KeyboardPathsTest, APageBroughtUpByNewOrOpenHasAFocusedField) {
    testing::TempDir dir;
    const std::string file = dir.File("TLVAB.OUR");
    // A form to open: saved from this run.
    app->Form().SetText(kFormId, "AB");
    platform.ExpectSaveDialog("TLVAB.OUR", file);
    platform.ExpectMessage("Form Saved");
    app->Main().Commands().Save();
    ASSERT_TRUE(platform.AllExpectationsUsed());

    // Page 1 left by its menu from the keyboard, then New and Open from page 2.
    ActivePage(1);
    MenuByKeyboard(0);  // Location
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->Page(2)));
    Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->Page(1)));
    EXPECT_EQ(Line(kFormId), QApplication::focusWidget());

    app->Page(1).hide();
    ActivePage(2);
    platform.ExpectOpenDialog(file);
    Key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(platform.AllExpectationsUsed());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->Page(1)));
    EXPECT_EQ(Line(kFormId), QApplication::focusWidget());
    Key(Qt::Key_X);
    EXPECT_EQ("x", app->Form().Text(kFormId)) << "typing goes into the field";
}

TEST_F(KeyboardPathsTest, TheConverterStartsInItsDirectoryListAndTabLeavesTheExplanation) {
    Choose(&app->Main(), "cmdourinf");
    auto* converter = static_cast<ui::ConverterWindow*>(app->Converter());
    ASSERT_NE(nullptr, converter);
    ASSERT_TRUE(QTest::qWaitForWindowActive(converter));
    EXPECT_EQ(converter->DirectoryList(), QApplication::focusWidget());

    QPlainTextEdit* text = converter->Explanation();
    const QString explanation = text->toPlainText();
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    ASSERT_EQ(text, QApplication::focusWidget());
    // Tab and Shift+Tab move on; Ctrl+Tab puts no tab into the text.
    for (auto [key, modifiers, movesOn] : {std::tuple{Qt::Key_Tab, Qt::KeyboardModifiers(), true},
                                           {Qt::Key_Backtab, Qt::ShiftModifier, true},
                                           {Qt::Key_Tab, Qt::ControlModifier, false}}) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        text->setFocus();
        Key(key, modifiers);
        if (movesOn) {
            EXPECT_NE(text, QApplication::focusWidget());
        }
        EXPECT_EQ(explanation.toStdString(), text->toPlainText().toStdString());
    }
}

}  // namespace
}  // namespace kelvas

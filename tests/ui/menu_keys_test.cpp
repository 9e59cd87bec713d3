// SPDX-License-Identifier: Apache-2.0
// The menus from the keyboard: every item has an access key of its own, Alt
// and a letter reach the bars, Escape closes the converter and the maps, and
// Ctrl+Q ends the program from every window.
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <functional>
#include <string>
#include <vector>

#include "location/map_table.h"
#include "support/test_files.h"
#include "ui/app_fixture.h"
#include "ui/menu_caption.h"

namespace kelvas {
namespace {

using testing::AppTest;

using testing::kExitQuestion;

// The access key an item's caption marks, or a blank for none.
QChar KeyOf(const QAction* action) {
    const QString text = action->text();
    QChar key = ' ';
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') {
            if (key != ' ') return '?';  // two keys
            key = text[i + 1].toUpper();
        }
        ++i;
    }
    return key;
}

class MenuKeysTest : public AppTest {
  protected:
    MenuKeysTest() { app->Main().show(); }

    QWidget& Active(QWidget& window) {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
        return window;
    }
    // A key as the desktop delivers it: to an open menu, else to the focus.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::activePopupWidget();
        if (!target) target = QApplication::focusWidget();
        if (!target) target = QApplication::activeWindow();
        ASSERT_NE(nullptr, target);
        QTest::keyClick(target, key, modifiers);
        QCoreApplication::processEvents();
    }

    // Every item of the bar and of its menus, each menu's keys apart.
    static void ExpectKeysOfTheirOwn(QWidget* container, const std::string& where) {
        QSet<QChar> keys;
        for (QAction* action : container->actions()) {
            if (action->isSeparator()) continue;
            const QChar key = KeyOf(action);
            const std::string item = where + " > " + testing::Caption(action).toStdString();
            EXPECT_NE(key, ' ') << item << " has no access key";
            EXPECT_NE(key, '?') << item << " has two";
            EXPECT_FALSE(keys.contains(key)) << item << " shares its key";
            keys.insert(key);
            if (action->menu()) ExpectKeysOfTheirOwn(action->menu(), item);
        }
    }
};

TEST_F(MenuKeysTest, EveryItemOfEveryMenuHasAnAccessKeyOfItsOwn) {
    std::vector<QMainWindow*> windows = {&app->Main()};
    for (int page = 1; page <= kPageCount; ++page) windows.push_back(&app->Page(page));
    app->ShowParameterPicker(3);
    windows.push_back(static_cast<QMainWindow*>(app->ParameterPicker()));
    app->ShowConverter();
    windows.push_back(static_cast<QMainWindow*>(app->Converter()));
    for (const MarsdenMap& map : MarsdenMaps()) {
        app->OpenMap(map.key);
        windows.push_back(static_cast<QMainWindow*>(app->MapWindow(map.key)));
    }
    for (QMainWindow* window : windows) {
        ASSERT_NE(nullptr, window);
        ExpectKeysOfTheirOwn(window->menuBar(), window->windowTitle().toStdString());
    }
}

TEST_F(MenuKeysTest, AltAndALetterOpenAMenuOrRunAnItem) {
    Active(app->Main());
    Key(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(app->Main().findChild<QMenu*>("File"), QApplication::activePopupWidget());
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    Key(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(app->Main().findChild<QMenu*>("Forms"), QApplication::activePopupWidget());
    // In the open menu the item's own letter: Time Series (page 4).
    Key(Qt::Key_T);
    EXPECT_EQ(nullptr, QApplication::activePopupWidget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->Page(4)));

    // A page's entry for another page is a command: Alt and its letter run
    // it, after the field being left has passed its test.
    QLineEdit* rp = Line(TimeSeriesRow(0).rp);
    app->Page(4).FocusField(TimeSeriesRow(0).rp.index);
    QTest::keyClicks(rp, "H1");
    platform.ExpectMessage("Code Not Valid = H1");
    Key(Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(platform.AllExpectationsUsed());
    EXPECT_TRUE(app->Page(4).isVisible());
    EXPECT_EQ(rp, QApplication::focusWidget());
    Key(Qt::Key_G, Qt::AltModifier);
    EXPECT_FALSE(app->Page(4).isVisible());
    EXPECT_TRUE(app->Page(1).isVisible());
}

TEST_F(MenuKeysTest, EscapeClosesTheConverterAndTheMapsCtrlQEndsFromEveryWindow) {
    // Each window: Ctrl+Q asks the exit question there; Escape closes it.
    struct Case {
        const char* what;
        std::function<QWidget*()> open;
        std::function<bool()> stillOpen;
    };
    const Case cases[] = {
        {"converter",
         [this] {
             app->ShowConverter();
             return app->Converter();
         },
         [this] { return app->Converter() && app->Converter()->isVisible(); }},
        {"North Sea map",
         [this] {
             app->OpenMap("msg");
             return app->MapWindow("msg");
         },
         [this] { return app->MapWindow("msg") != nullptr; }},
        {"picker",
         [this] {
             app->ShowParameterPicker(3);
             return app->ParameterPicker();
         },
         [this] { return app->ParameterPicker() && app->ParameterPicker()->isVisible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* window = c.open();
        ASSERT_NE(nullptr, window);
        Active(*window);
        app->Form().SetChanged(1);
        platform.ExpectQuestion(kExitQuestion, Answer::No);
        Key(Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(platform.AllExpectationsUsed());
        EXPECT_FALSE(app->Main().Ended());
        Key(Qt::Key_Escape);
        EXPECT_FALSE(c.stillOpen());
    }
    app->ShowConverter();
    Active(*app->Converter());
    platform.ExpectQuestion(kExitQuestion, Answer::Yes);
    Key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(app->Main().Ended());
}

}  // namespace
}  // namespace kelvas

// SPDX-License-Identifier: Apache-2.0
// Under a dark desktop palette, every colour the program fixes comes with
// its partner, so no text stands white on white.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "ui/app_fixture.h"
#include "ui/page_widgets.h"
#include "ui/parameter_code_window.h"

namespace kelvas {
namespace {

// Puts the program on a dark default palette and checks that widgets with a fixed fill also fix
// their text colour. DarkPalette gives three background roles a near-black and three text roles
// white, and DarkDesktop installs it for the application before the fixture builds its windows.
// Each test then passes widgets to ExpectColours, which compares fill and ink as a pair. A widget
// that set just a white fill would still inherit white ink from the desktop, and the second
// comparison would fail.
QPalette DarkPalette() {
    QPalette dark;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        dark.setColor(role, QColor(45, 45, 45));
    }
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(role, Qt::white);
    }
    return dark;
}

// The desktop's palette is dark before the program makes its windows.
class DarkDesktop {
  public:
    // The initializer copies the old palette before the body replaces it; the destructor relies on
    // that copy.
    DarkDesktop() : before_(QApplication::palette()) { QApplication::setPalette(DarkPalette()); }
    ~DarkDesktop() { QApplication::setPalette(before_); }

  private:
    QPalette before_;
};

// Member order matters: the palette is set first, then the platform is built, then the application
// that takes it. Destruction runs backwards, so the windows are gone before the old palette
// returns.
class FixedColoursTest : public ::testing::Test {
  protected:
    DarkDesktop dark;
    testing::ScriptedUiPlatform platform;
    ui::Application app{platform};
};

void ExpectColours(const QWidget* w, QPalette::ColorRole background, const QColor& fill,
                   QPalette::ColorRole text, const QColor& ink) {
    // Many widgets share the two checks below, so the object name tells which one failed.
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_EQ(w->palette().color(background), fill);
    EXPECT_EQ(w->palette().color(text), ink);
}

TEST_F(FixedColoursTest, PageOneIsBlackOnWhiteAndEveryFieldBlackOnGrey) {
    ui::PageWindow& general = app.Page(1);
    ExpectColours(general.ClientArea(), QPalette::Window, Qt::white, QPalette::WindowText,
                  Qt::black);
    for (const char* label : {"Lab_0", "Lab_10", "Lab_19"}) {
        const auto* caption = general.findChild<QLabel*>(label);
        ASSERT_NE(caption, nullptr) << label;
        EXPECT_EQ(caption->palette().color(QPalette::WindowText), Qt::black) << label;
    }
    for (int page = 1; page <= 4; ++page) {
        // The count table is indexed by page number, which starts at 1.
        for (int i = 0; i < kPageFieldCount[page]; ++i) {
            ExpectColours(app.Page(page).FieldWidget(i), QPalette::Base, ui::kFieldColour,
                          QPalette::Text, Qt::black);
        }
        ExpectColours(app.Page(page).HelpBox(), QPalette::Base, Qt::white, QPalette::Text,
                      ui::kHelpColour);
    }
}

TEST_F(FixedColoursTest, MainWindowBlocksAndPickerAreBlackOnWhite) {
    ui::MainWindow& main = app.Main();
    ExpectColours(main.centralWidget(), QPalette::Window, Qt::white, QPalette::WindowText,
                  Qt::black);
    for (const char* block : {"report", "Text2"}) {
        const auto* box = main.findChild<QTextEdit*>(block);
        ASSERT_NE(box, nullptr) << block;
        ExpectColours(box, QPalette::Base, Qt::white, QPalette::Text, Qt::black);
    }
    ExpectColours(main.GuidanceBox(), QPalette::Base, Qt::white, QPalette::Text, ui::kHelpColour);

    app.Page(3);
    auto* picker = static_cast<ui::ParameterCodeWindow*>(app.ParameterPicker());
    // The static_cast checks nothing, so a null picker has to stop the test before List is called
    // on it.
    ASSERT_NE(picker, nullptr);
    for (int i = 0; i < 4; ++i) {
        ExpectColours(picker->List(i), QPalette::Base, Qt::white, QPalette::Text, Qt::black);
    }
    // Its menu bar stands on the window's white.
    ExpectColours(picker->menuBar(), QPalette::Window, Qt::white, QPalette::ButtonText, Qt::black);
}

}  // namespace
}  // namespace kelvas

// SPDX-License-Identifier: Apache-2.0
// The main window: its menus, status line, guidance box and window-manager
// close, headless.
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/data_centre.h"
#include "core/form_file.h"
#include "core/guidance.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "ui/app_fixture.h"
#include "ui/page_widgets.h"
#include "ui/qt_platform.h"

namespace kelvas {
namespace {

using testing::AppTest;

// Runs the main window's commands by the object names of their menu items and checks the outcome
// in the status line, the guidance box, the form and the page windows. The scripted platform
// stands in for dialogs and questions, so each expected one is queued before the command that
// raises it. Main window and pages share one form: pages are built on demand, and a command has to
// work on the form and on pages that are hidden or not yet built. The form's changed mark decides
// whether New, Open and Exit ask first and whether Save has anything to do.
class MainWindowTest : public AppTest {
  protected:
    ui::MainWindow& main() { return app->Main(); }

    // Captions of the menu `name`'s items, separators as "-".
    QStringList Items(const char* name) {
        // Found by object name, not by caption. A missing menu gives a list that matches no
        // expected one, so the comparison fails with a readable text instead of a null access.
        QStringList captions;
        auto* menu = main().findChild<QMenu*>(name);
        if (!menu) return {"(no menu)"};
        for (QAction* a : menu->actions()) captions << (a->isSeparator() ? "-" : a->text());
        return captions;
    }

    // Opens the end-to-end example form and exports its CSR record through
    // Utility > CSR XML to dir/out.xml, with the test settings in dir as the
    // user's XDG config folder.
    void ExportTheExampleForm(const testing::TempDir& dir) {
        // copy_file() makes no folders and refuses an existing target, so the folder comes first
        // and each call needs a fresh directory.
        std::filesystem::create_directories(dir.Path() / "kelvas");
        std::filesystem::copy_file(std::string(KELVAS_TEST_DATA) + "/csr/csr-settings.json",
                                   dir.File("kelvas/csr-settings.json"));
        // Stays in scope to the end of the helper, so the export below still finds the settings
        // through it.
        const testing::ScopedEnv config("XDG_CONFIG_HOME", dir.Path().string());
        platform.ExpectOpenDialog(std::string(KELVAS_TEST_DATA) + "/e2e/TLVAB.OUR");
        Choose(&main(), "cmdopen");
        // The first argument is the file name the program must suggest, the second the path the
        // scripted user picks.
        platform.ExpectSaveDialog("TLVAB.xml", dir.File("out.xml"));
        // Warnings do not stop the export: the record is written, with the 10-degree square in
        // place of the two unusable entries. The message counts area slots from 1, while
        // AreaSlot() starts at 0.
        platform.ExpectMessage(
            "CSR XML record written to " + dir.File("out.xml") +
            "\r\n\r\nWarnings:"
            "\r\nShip/Platform Name \"Ocean Star\" is not in C17; it is written as a text keyword"
            "\r\narea slot 1 \"215;436\": the digits after \";\" name no 5- or 1-degree square of "
            "215; the 10-degree square is used"
            "\r\narea slot 2 \"215.43\": the digits after \".\" name no 5- or 1-degree square of "
            "215; the 10-degree square is used");
        Choose(&main(), "cmdcsrxml");
    }
};

TEST_F(MainWindowTest, CaptionAndMenusInOrder) {
    EXPECT_EQ(main().windowTitle(), "TALVEN (Cruise Summary Report) - Form Entry");
    QStringList bar;
    for (QAction* a : main().menuBar()->actions()) bar << a->text();
    // The captions' words as they stand, each with an access key of its own
    // in its bar or menu; File's are the ones its captions name.
    EXPECT_EQ(bar, QStringList({"&File", "F&orms", "&ClearForms", "&Utility", "&Guidance"}));
    EXPECT_EQ(Items("File"), QStringList({"&New", "&Open", "&Save", "&Print", "-", "E&xit"}));
    EXPECT_EQ(Items("Forms"), QStringList({"&General (page 1)", "&Location (page 2)",
                                           "&Observations (Page 3)", "&Time Series (page 4)"}));
    // These are object names, matched with their case, and they need not resemble the captions:
    // "mnuclear" is the ClearForms menu, "CMdUtil" is Utility.
    EXPECT_EQ(Items("mnuclear"),
              QStringList({"&Page1", "Page&2", "Page&3", "Page&4", "&All pages"}));
    EXPECT_EQ(Items("CMdUtil"), QStringList({"&Our2inf", "&CSR XML", "&Import track..."}));
    EXPECT_EQ(Items("info"), QStringList({"&Information about Talven", "&How to use this software",
                                          "-", "&About KELVAS"}));
    // No page exists at start-up.
    for (int page = 1; page <= 4; ++page) EXPECT_FALSE(app->PageExists(page));
}

TEST_F(MainWindowTest, LookOfTheWindowAndItsBlocks) {
    const Qt::WindowFlags flags = main().windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    // A title bar without system menu or buttons; a close request can still come from the window
    // manager and is tested below.
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                  Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint}) {
        EXPECT_FALSE(flags & button) << button;
    }
    // The whole 800 x 600 screen of the scripted platform.
    EXPECT_EQ(main().geometry(), QRect(0, 0, 800, 600));
    EXPECT_TRUE(main().font().bold());
    EXPECT_DOUBLE_EQ(main().font().pointSizeF(), 8.25);
    EXPECT_EQ(main().centralWidget()->palette().color(QPalette::Window), QColor(Qt::white));
    auto* title = main().findChild<QWidget*>("Text1");
    ASSERT_NE(title, nullptr);
    // Disabled, the title block can take neither focus nor typing.
    EXPECT_FALSE(title->isEnabled());
    EXPECT_TRUE(title->font().bold());
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), 12);
    QPlainTextEdit* inform = main().GuidanceBox();
    EXPECT_EQ(inform->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(inform->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(inform->geometry(), QRect(80, 120, 640, 180));  // 0.1 W, 0.2 H, 0.8 W, 0.3 H
}

TEST_F(MainWindowTest, InformationAndHowToEmptyTheStatusLineAboutTouchesNeither) {
    // The guidance box can count as visible only inside a window that is shown.
    main().show();
    for (const char* item : {"inf", "how"}) {
        main().SetStatus("Page 2 cleared");
        Choose(&main(), item);
        EXPECT_EQ(main().Status(), "") << item;
    }
    main().SetStatus("Page 2 cleared");
    // Emitted by hand, the signal runs what opening the menu would run, without a popup that waits
    // for input.
    emit main().findChild<QMenu*>("Forms")->aboutToShow();
    EXPECT_EQ(main().Status(), "");
    main().SetStatus("Page 2 cleared");
    // Unlike Forms, opening this menu must keep the status line; the check after About covers both
    // steps.
    emit main().findChild<QMenu*>("info")->aboutToShow();
    platform.ExpectMessage(AboutText(), "ABOUT KELVAS");
    Choose(&main(), "about");
    EXPECT_EQ(main().Status(), "Page 2 cleared");
    EXPECT_TRUE(main().GuidanceBox()->isVisible());
    // About goes to a message, so the box still has the text of "how", the last item of the loop
    // above.
    EXPECT_TRUE(main().GuidanceBox()->toPlainText().startsWith("HINTS ON HOW TO USE KELVAS"));
}

TEST_F(MainWindowTest, StatusLineIsEmptiedByOpeningMenusAndBySurfaceClicks) {
    main().SetStatus("Page 1 cleared");
    emit main().findChild<QMenu*>("File")->aboutToShow();
    EXPECT_EQ(main().Status(), "");
    main().SetStatus("Page 1 cleared");
    emit main().findChild<QMenu*>("mnuclear")->aboutToShow();
    EXPECT_EQ(main().Status(), "");
    main().SetStatus("Page 1 cleared");
    emit main().findChild<QMenu*>("CMdUtil")->aboutToShow();
    EXPECT_EQ(main().Status(), "Page 1 cleared");  // Utility leaves it
    // Going to a page empties the line that opening Utility had left alone.
    Choose(&main(), "cmdpag2");
    EXPECT_EQ(main().Status(), "");
    EXPECT_TRUE(app->Page(2).isVisible());
    main().SetStatus("x");
    main().show();
    QTest::mouseClick(main().centralWidget(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(main().Status(), "");
}

TEST_F(MainWindowTest, ClearCommandsReachPagesNeverShown) {
    app->Form().SetText(EnquiryAddress(0), "Marine Institute");
    // SetText() has marked the form as changed. Taking the mark back makes sure that the 1
    // expected below comes from clearing page 3.
    app->Form().SetChanged(0);
    Choose(&main(), "Clrpag3");
    EXPECT_EQ(main().Status(), "Page 3 cleared");
    EXPECT_EQ(app->Form().Text(EnquiryAddress(0)), "");
    EXPECT_EQ(app->Form().Changed(), 1);
    platform.ExpectQuestion("Do you really want to clear all pages?", Answer::Yes);
    Choose(&main(), "clrall");
    EXPECT_EQ(main().Status(), "All Pages cleared");
    // Clearing one page counts as a change to save, whereas clearing all pages leaves an empty
    // form with nothing to save.
    EXPECT_EQ(app->Form().Changed(), 0);
}

TEST_F(MainWindowTest, AllPagesAnsweredNoKeepsTheEditsUnsavedSoExitStillAsks) {
    app->Form().SetText(kCountry, "Ireland");
    platform.ExpectQuestion("Do you really want to clear all pages?", Answer::No);
    Choose(&main(), "clrall");
    EXPECT_EQ(app->Form().Text(kCountry), "Ireland");
    // This question comes up only if the refused clear has kept the changed mark as well as the
    // text.
    platform.ExpectQuestion("You have made changes since last save. Do you really want to exit?",
                            Answer::No);
    Choose(&main(), "Exit");
    EXPECT_FALSE(main().Ended());
}

// The window shown and active, so that its keys act as on a desktop.
QWidget* Active(QWidget* window) {
    window->show();
    // Shortcuts work in the active window alone, and activation arrives later as an event, hence
    // the wait.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    // Keys go where the focus is, so a text field that swallowed a shortcut would be noticed. A
    // window with no focus widget takes them itself.
    return window->focusWidget() ? window->focusWidget() : window;
}

TEST_F(MainWindowTest, StandardKeysRunTheFormCommandsFromTheMainAndEveryPageWindow) {
    // The main window stays on screen all along, as it does in a run.
    const std::vector<QWidget*> windows = {&main(), &app->Page(1), &app->Page(2), &app->Page(3),
                                           &app->Page(4)};
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        QWidget* target = Active(window);
        // Set anew for each window, because a round ends with the mark at 0. New, Open and Exit
        // then ask, and the answer No leaves form and windows ready for the next key.
        app->Form().SetChanged(1);
        platform.ExpectQuestion("You have not saved previous form. OK to clear?", Answer::No);
        QTest::keyClick(target, Qt::Key_N, Qt::ControlModifier);
        platform.ExpectQuestion("Changed Forms have not been saved. OK to Proceed?", Answer::No);
        QTest::keyClick(target, Qt::Key_O, Qt::ControlModifier);
        platform.ExpectPrintDialogCancelled();
        QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
        platform.ExpectQuestion(
            "You have made changes since last save. Do you really want to exit?", Answer::No);
        QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
        // With nothing changed Save gives a message and no file dialog, so no file is needed here.
        app->Form().SetChanged(0);
        platform.ExpectMessage("Nothing has been changed since last save, so no save!");
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
        // A key that did not reach its command would leave its expectation unused, which this
        // catches.
        EXPECT_TRUE(platform.AllExpectationsUsed());
        EXPECT_FALSE(main().Ended());
    }
    // The keys are the items' own, so the menu shows them beside the
    // captions, which stay as they are.
    EXPECT_EQ(Items("File"), QStringList({"&New", "&Open", "&Save", "&Print", "-", "E&xit"}));
    QStringList keys;
    for (QAction* item : main().findChild<QMenu*>("File")->actions()) {
        // PortableText gives the same key names on each platform and in each language. The
        // separator has no shortcut, hence the empty fifth entry.
        keys << item->shortcut().toString(QKeySequence::PortableText);
    }
    EXPECT_EQ(keys, QStringList({"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+P", "", "Ctrl+Q"}));
}

TEST_F(MainWindowTest, FTenOpensTheFirstMenuOfTheActiveWindow) {
    QTest::keyClick(Active(&main()), Qt::Key_F10);
    EXPECT_EQ(QApplication::activePopupWidget(), main().findChild<QMenu*>("File"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    // The first Escape closes the popup; this one ends the menu bar's keyboard mode, so that later
    // keys do not go to the bar.
    QTest::keyClick(main().menuBar(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // A page's first item is a command: F10 and Enter run it.
    ui::PageWindow& page = app->Page(1);
    QTest::keyClick(Active(&page), Qt::Key_F10);
    // With no menu to open, F10 just highlights the item. Return then runs it, which shows page 2
    // and hides page 1.
    EXPECT_EQ(page.menuBar()->activeAction(), page.menuBar()->actions().first());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(app->Page(2).isVisible());
    EXPECT_FALSE(page.isVisible());
}

TEST_F(MainWindowTest, TabLeavesTheGuidanceBoxOut) {
    QWidget* start = Active(&main());
    Choose(&main(), "how");
    ASSERT_TRUE(main().GuidanceBox()->isVisible());
    // One Tab proves only where the next stop is not; the focus policy rules the box out for any
    // number of them.
    EXPECT_NE(main().GuidanceBox()->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    QTest::keyClick(start, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), main().GuidanceBox());
}

TEST_F(MainWindowTest, GuidanceBoxShowsTextsCannotBeEditedAndHidesOnSurfaceClick) {
    main().show();
    QPlainTextEdit* inform = main().GuidanceBox();
    EXPECT_FALSE(inform->isVisible());
    Choose(&main(), "inf");
    EXPECT_TRUE(inform->isVisible());
    EXPECT_TRUE(inform->toPlainText().startsWith("GENERAL INFORMATION"));
    Choose(&main(), "how");
    EXPECT_TRUE(inform->toPlainText().startsWith("HINTS ON HOW TO USE KELVAS"));
    // The typed character does not stay: an edit makes the box take its text again from
    // InformText(), as the About step below makes visible.
    QTest::keyClicks(inform, "x");
    EXPECT_TRUE(inform->toPlainText().startsWith("HINTS ON HOW TO USE KELVAS"));
    EXPECT_EQ(main().InformText(), HowToText());

    platform.ExpectMessage(AboutText(), "ABOUT KELVAS");
    Choose(&main(), "about");
    // About replaces the stored text without touching the box, so the two differ until something
    // refills the box.
    EXPECT_EQ(main().InformText(), AboutText());
    // The box still shows the How-to text; an edit now brings the About text.
    QTest::keyClicks(inform, "x");
    EXPECT_TRUE(inform->toPlainText().startsWith("  KELVAS Version 1.0"));

    QTest::mouseClick(main().centralWidget(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(inform->isVisible());
    // After a surface click has hidden it, a guidance command brings the box back with its own
    // text, not the About text seen last.
    Choose(&main(), "inf");
    EXPECT_TRUE(inform->isVisible());
    EXPECT_TRUE(inform->toPlainText().startsWith("GENERAL INFORMATION"));
}

TEST_F(MainWindowTest, BeforeAnyGuidanceTheHiddenBoxHoldsTheAddressBlock) {
    main().show();
    std::string address;
    for (const char* line : kDataCentreAddress) {
        // CR LF goes between lines, not after the last one: it is added before each line once
        // there is some text.
        if (!address.empty()) address += "\r\n";
        address += line;
    }
    EXPECT_EQ(main().InformText(), address);
    EXPECT_FALSE(main().GuidanceBox()->isVisible());
    // The stored text has CR LF line ends, but QPlainTextEdit returns plain LF, so the box is
    // compared with the display form.
    EXPECT_EQ(main().GuidanceBox()->toPlainText(), ui::ToDisplay(address));
    EXPECT_EQ(main().Status(), "");
}

TEST_F(MainWindowTest, TheLogoIsTheProgramsLogo) {
    // Compared as the screen holds them: premultiplied.
    auto pixels = [](const QImage& image) {
        // QImage compares unequal when formats differ, so both sides are brought to one format
        // first.
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QImage asset(":/logo.png");
    // Two null images are equal, so without this check a missing resource could pass the
    // comparisons.
    ASSERT_FALSE(asset.isNull());
    auto* logo = main().findChild<QLabel*>("Image1");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(pixels(logo->pixmap().toImage()), pixels(asset));
    EXPECT_EQ(pixels(ui::LogoPixmap().toImage()), pixels(asset));
}

TEST_F(MainWindowTest, ClickOnTheLogoIsNoClickOnTheEmptySurface) {
    main().show();
    Choose(&main(), "how");
    main().SetStatus("Page 1 cleared");
    auto* logo = main().findChild<QLabel*>("Image1");
    ASSERT_NE(logo, nullptr);
    // QLabel by itself passes an unhandled mouse press on to its parent. The click must not count
    // as one on the surface, which would hide the box and empty the status line.
    QTest::mouseClick(logo, Qt::LeftButton);
    EXPECT_TRUE(main().GuidanceBox()->isVisible());
    EXPECT_EQ(main().Status(), "Page 1 cleared");
}

TEST_F(MainWindowTest, WindowManagerCloseGoesThroughExit) {
    app->Form().SetText(kCountry, "Germany");
    platform.ExpectQuestion("You have made changes since last save. Do you really want to exit?",
                            Answer::No);
    // Sent directly instead of through close(), so that the event's answer can be read. A close
    // event starts out accepted, so a refusal shows that the window ignored it.
    QCloseEvent refused;
    QApplication::sendEvent(&main(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(main().Ended());

    // Answered Yes, the same question ends the program, just as the Exit command does.
    platform.ExpectQuestion("You have made changes since last save. Do you really want to exit?",
                            Answer::Yes);
    QCloseEvent agreed;
    QApplication::sendEvent(&main(), &agreed);
    EXPECT_TRUE(main().Ended());
}

TEST_F(MainWindowTest, PageWindowAskedToCloseOnlyHides) {
    app->ShowPage(4);
    app->Form().SetText(TimeSeriesRow(0).enquiry, "A");
    QCloseEvent close;
    QApplication::sendEvent(&app->Page(4), &close);
    // The page refuses the close and hides instead, so the window can be shown again and the form
    // keeps its entries.
    EXPECT_FALSE(close.isAccepted());
    EXPECT_FALSE(app->Page(4).isVisible());
    EXPECT_EQ(app->Form().Text(TimeSeriesRow(0).enquiry), "A");
}

TEST_F(MainWindowTest, SaveAndPrintReachPagesNeverShown) {
    testing::TempDir dir;
    app->Form().SetText(kFormId, "AB");
    // Written straight into the form, with page 4 never shown. Saving still has to apply the rule
    // for this field, which cuts "H09,D01" to "H09".
    app->Form().SetText(TimeSeriesRow(0).rp, "H09,D01");
    // The suggested name is built around the form id: "AB" gives TLVAB.OUR.
    platform.ExpectSaveDialog("TLVAB.OUR", dir.File("TLVAB.OUR"));
    platform.ExpectMessage("Form Saved");
    Choose(&main(), "CMDsave");
    EXPECT_EQ(app->Form().Text(TimeSeriesRow(0).rp), "H09");
    // PageExists() is asked first because Page() would build the page. Saving may build page 4 but
    // must not show it.
    EXPECT_FALSE(app->PageExists(4) && app->Page(4).isVisible());

    platform.ExpectPrintDialog(dir.File("report.pdf"));
    platform.ExpectMessage("Print Completed");
    Choose(&main(), "Cmdprint");
    // The size shows that a report was written; its contents are not checked here.
    EXPECT_GT(testing::ReadBytes(dir.File("report.pdf")).size(), 100u);
}

// A narrative pasted into page 1 one character past what a form file line
// holds: Save says so and keeps it; one shorter, it saves and opens again.
TEST_F(MainWindowTest, SaveRefusesANarrativeOpenCouldNotReadBackAndKeepsIt) {
    testing::TempDir dir;
    app->ShowPage(1);
    QTest::keyClicks(Line(kFormId), "AB");
    auto* narrative = qobject_cast<QPlainTextEdit*>(app->Page(1).FieldWidget(kNarrative.index));
    ASSERT_NE(narrative, nullptr);
    // Inserted in one step, as a paste would be: 65534 characters, one more than the limit of
    // 65533.
    narrative->insertPlainText(QString(65534, 'n'));
    // The file dialog comes before the length is refused, so the test also has to check that no
    // file was left at the chosen path.
    platform.ExpectSaveDialog("TLVAB.OUR", dir.File("TLVAB.OUR"));
    platform.ExpectMessage(
        "Form not saved: Cruise Narrative (page 1) holds 65534 characters; a form file holds at "
        "most 65533 in one field. Please shorten it.");
    Choose(&main(), "CMDsave");
    EXPECT_EQ(narrative->toPlainText().size(), 65534);
    EXPECT_EQ(app->Form().Changed(), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.File("TLVAB.OUR")));

    // The insertion left the cursor at the end, so this removes the last character and brings the
    // text to exactly 65533.
    narrative->textCursor().deletePreviousChar();
    platform.ExpectSaveDialog("TLVAB.OUR", dir.File("TLVAB.OUR"));
    platform.ExpectMessage("Form Saved");
    Choose(&main(), "CMDsave");
    // Clearing is an edit after the save, so Open asks before it shows its dialog. It also makes
    // sure that the text found afterwards comes from the file.
    narrative->clear();
    platform.ExpectQuestion("Changed Forms have not been saved. OK to Proceed?", Answer::Yes);
    platform.ExpectOpenDialog(dir.File("TLVAB.OUR"));
    Choose(&main(), "cmdopen");
    EXPECT_EQ(narrative->toPlainText().size(), 65533);
    EXPECT_TRUE(platform.AllExpectationsUsed());
}

TEST_F(MainWindowTest, OpenAndNewReachPagesNeverShown) {
    testing::TempDir dir;
    // A form apart from the program's own: filling it leaves the program unchanged, so Open goes
    // to its dialog without a question.
    CruiseForm saved;
    saved.SetText(kFormId, "AB");
    saved.SetText(EnquiryAddress(1), "Fisheries Lab");
    // The last row, so that reading has to reach the end of the time series.
    saved.SetText(TimeSeriesRow(kTimeSeriesRowCount - 1).enquiry, "B");
    std::ostringstream out;
    ASSERT_EQ(WriteFormFile(out, saved), 0);
    testing::WriteBytes(dir.File("TLVAB.OUR"), out.str());
    // Page 4 exists but hidden; page 3 does not exist yet.
    app->Page(4);
    ASSERT_FALSE(app->PageExists(3));
    platform.ExpectOpenDialog(dir.File("TLVAB.OUR"));
    Choose(&main(), "cmdopen");
    EXPECT_FALSE(app->Page(4).isVisible());
    // The hidden page 4 was built before Open, so its widgets have to be refreshed; page 3 is
    // built afterwards and takes its text from the form.
    EXPECT_EQ(Line(TimeSeriesRow(kTimeSeriesRowCount - 1).enquiry)->text(), "B");
    app->ShowPage(3);
    EXPECT_EQ(Line(EnquiryAddress(1))->text(), "Fisheries Lab");

    // Hidden again, so that New has to clear a page that is built but not on screen. New then
    // shows page 1 and leaves page 3 hidden.
    app->Page(3).hide();
    Choose(&main(), "cmdnew");  // nothing changed since the open: no question
    EXPECT_EQ(Line(EnquiryAddress(1))->text(), "");
    EXPECT_EQ(Line(TimeSeriesRow(kTimeSeriesRowCount - 1).enquiry)->text(), "");
    EXPECT_EQ(Line(kFormId)->text(), "");
    EXPECT_EQ(main().Status(), "All Pages cleared");
    EXPECT_TRUE(app->Page(1).isVisible());
    EXPECT_FALSE(app->Page(3).isVisible());
}

// Utility > CSR XML reads the settings from the XDG config folder, then
// saves the open form's record where the save dialog says.
TEST_F(MainWindowTest, CsrXmlExportsTheOpenFormWithTheSettingsOfTheConfigFolder) {
    testing::TempDir dir;
    ExportTheExampleForm(dir);
    EXPECT_TRUE(std::filesystem::exists(dir.File("out.xml")));
    // Confirms that both dialogs and the closing message with its warnings really came up.
    EXPECT_TRUE(platform.AllExpectationsUsed());
}

// A German user's window program: Qt hands the locale to the C library,
// whose number formatting writes decimal commas. The record's decimals are
// points all the same.
TEST_F(MainWindowTest, CsrXmlWritesDecimalPointsUnderAGermanLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied at once, since a later setlocale() may overwrite the string that the pointer refers
    // to.
    const std::string savedLocale = old != nullptr ? old : "C";
    // A failed setlocale() changes nothing, so the test can be skipped here without restoring
    // anything.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (tools/setup.sh makes it)";
    }
    // A default-constructed QLocale is the current default, kept here to be put back.
    const QLocale savedDefault;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    testing::TempDir dir;
    ExportTheExampleForm(dir);
    // Both locales belong to the whole process. They are restored before the checks, so that later
    // tests do not run under German settings.
    std::setlocale(LC_ALL, savedLocale.c_str());
    QLocale::setDefault(savedDefault);

    std::ifstream in(dir.File("out.xml"), std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), {});
    // Whole degrees keep their two decimals, so a comma would have a place to show up: -15 must
    // read -15.00, and the last search looks for ",00".
    EXPECT_NE(xml.find("<gco:Decimal>-15.00</gco:Decimal>"), std::string::npos);
    EXPECT_NE(xml.find("<gco:Decimal>29.00</gco:Decimal>"), std::string::npos);
    EXPECT_EQ(xml.find(",00</gco:Decimal>"), std::string::npos);
    EXPECT_TRUE(platform.AllExpectationsUsed());
}

}  // namespace
}  // namespace kelvas

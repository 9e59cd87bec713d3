// SPDX-License-Identifier: Apache-2.0
// The converter window: when it offers a conversion, and what a conversion
// started from it writes.
#include "ui/converter_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "convert/form_file_builder.h"
#include "ui/scripted_ui_platform.h"

namespace kelvas {
namespace {

using testing::ScratchDir;

// The exact question the window must ask, line break included. The count is of files that match by
// name, whether or not they can be converted.
std::string Offer(int count) {
    return " " + std::to_string(count) +
           " KELVAS (.OUR) Files are in this directory\r\nDo you want to convert these to a "
           ".INF File?";
}

// Writes forms FA, FB and so on into TLVFA.OUR, TLVFB.OUR and so on. An empty sub means the
// scratch directory itself, which create_directories accepts as already there. One letter numbers
// the files, so count must stay within 26.
void WriteForms(const ScratchDir& dir, const std::string& sub, int count) {
    std::filesystem::create_directories(dir.Path() / sub);
    for (int i = 0; i < count; ++i) {
        testing::FormFields f;
        f[kFormId] = std::string("F") + static_cast<char>('A' + i);
        dir.Write((sub.empty() ? "" : sub + "/") + "TLVF" + static_cast<char>('A' + i) + ".OUR",
                  testing::FormFileBytes(f));
    }
}

class ConverterWindowTest : public ::testing::Test {
  protected:
    // The window is deleted here, while platform, which it was given by reference, still exists.
    // If the window has already gone the pointer is null and delete does nothing. Deferred
    // deletions are sent by hand because no event loop runs between tests.
    ~ConverterWindowTest() override {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The old pointer is overwritten, not deleted, so call this only while no window is open. The
    // window is shown so that its items have positions to click.
    void Open(const std::filesystem::path& start) {
        window = new ui::ConverterWindow(platform, QString::fromStdString(start.string()));
        window->show();
    }

    // Searches the whole tree, since directories are nested. The name must be unique in it;
    // without a match the result is null, which Click and DoubleClick assert against.
    QTreeWidgetItem* Entry(const QString& name) {
        auto found =
            window->DirectoryList()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(1, found.size()) << name.toStdString();
        return found.isEmpty() ? nullptr : found.first();
    }

    // The point is in the coordinates of the viewport, so the mouse events must be sent to the
    // viewport and not to the tree widget.
    QPoint Centre(QTreeWidgetItem* item) {
        return window->DirectoryList()->visualItemRect(item).center();
    }

    void Click(QTreeWidgetItem* item) {
        ASSERT_NE(nullptr, item);
        QTest::mouseClick(window->DirectoryList()->viewport(), Qt::LeftButton, {}, Centre(item));
    }

    // A single click's offer waits until the click can no longer be the
    // start of a double click.
    static void WaitPastADoubleClick() { QTest::qWait(QApplication::doubleClickInterval() + 50); }

    // Sends the plain click that begins a real double click too, so the single-click handling also
    // runs. The item is used again afterwards, so that first click must not rebuild the list.
    void DoubleClick(QTreeWidgetItem* item) {
        ASSERT_NE(nullptr, item);
        QWidget* viewport = window->DirectoryList()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, Centre(item));
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, Centre(item));
    }

    // Has no trailing slash, as CurrentDirectory reports it; SourceDir ends in one.
    QString PathOf(const ScratchDir& dir, const std::string& sub = "") {
        return QString::fromStdString((sub.empty() ? dir.Path() : dir.Path() / sub).string());
    }

    testing::ScriptedUiPlatform platform;
    // Does not own the window, but turns null when the window is destroyed, which the exit test
    // relies on.
    QPointer<ui::ConverterWindow> window;
};

TEST_F(ConverterWindowTest, CreationLaysOutTheWindowAndOffersNothing) {
    ScratchDir dir;
    WriteForms(dir, "", 2);
    // Must be set before the window is made, as the layout follows from it. Three quarters of 1280
    // by 1024 is 960 by 768, and centring leaves 320 / 2 = 160 and 256 / 2 = 128.
    platform.screen = ScreenInfo{1280, 1024, 96, 96};
    Open(dir.Path());
    EXPECT_EQ("Our2inf", window->windowTitle());
    EXPECT_EQ(QSize(960, 768), window->size());
    EXPECT_EQ(QPoint(160, 128), window->pos());
    // Dir1 at 0.3 W, 0.3 H, 3000 by 2000 twips.
    EXPECT_EQ(QRect(288, 230, 200, 133), window->DirectoryList()->geometry());
    // 0.7 of the height is 537.6, rounded to 538. For the directory list, 0.3 * 768 = 230.4 gives
    // 230, and 3000 twips at 96 dpi are 3000 / 1440 * 96 = 200 pixels.
    EXPECT_EQ(QPoint(288, 538), window->DriveList()->geometry().topLeft());
    EXPECT_EQ(QRect(96, 8, 768, 100), window->Explanation()->geometry());
    EXPECT_TRUE(window->Explanation()->toPlainText().startsWith(
        "OUR2INF is a simple utility to convert KELVAS .OUR files to QUILLAN <.INF> Files."));
    EXPECT_TRUE(window->Explanation()->toPlainText().contains(
        "ORVIK database of TALVEN forms.\n\nTo convert your .OUR Files"));
    EXPECT_FALSE(window->FileList()->isVisible());
    EXPECT_EQ(PathOf(dir), window->CurrentDirectory());
    // No offer has been made yet, although the directory holds two forms: the first click is still
    // to come and no source directory is set.
    EXPECT_TRUE(window->FirstClick());
    EXPECT_EQ("", window->SourceDir());
    EXPECT_NE(nullptr, window->findChild<QAction*>("MnuExit"));
    EXPECT_GE(window->DriveList()->findText("/"), 0);
}

TEST_F(ConverterWindowTest, FirstClickOffersTheOpenDirectorySecondClickIsSilent) {
    ScratchDir dir;
    WriteForms(dir, "", 2);
    std::filesystem::create_directory(dir.Path() / "other");
    Open(dir.Path());
    platform.ExpectQuestion(Offer(2), Answer::No, "OUR2INF");
    // A click on another entry selects it but offers the directory that is open.
    Click(Entry("other"));
    EXPECT_FALSE(platform.AllExpectationsUsed()) << "asked while a double click could follow";
    WaitPastADoubleClick();
    EXPECT_TRUE(platform.AllExpectationsUsed());
    EXPECT_FALSE(window->FirstClick());
    EXPECT_EQ(PathOf(dir), window->CurrentDirectory());
    EXPECT_EQ(dir.SourceDir(), window->SourceDir());
    // The offer has filled the file list, which counts the forms of the open directory and not of
    // the selected entry.
    EXPECT_EQ(2, window->FileList()->count());
    EXPECT_EQ(window->DirectoryList()->currentItem(), Entry("other"));
    // The first click is used up, so these only move the selection.
    Click(Entry("other"));
    Click(Entry(QString::fromStdString(dir.Path().filename().string())));
    EXPECT_EQ(PathOf(dir), window->CurrentDirectory());
    EXPECT_FALSE(dir.Exists("DUNVA.INF"));
}

TEST_F(ConverterWindowTest, DoubleClickOffersEveryTimeAndNoChangesNothing) {
    ScratchDir dir;
    WriteForms(dir, "cruise", 5);
    Open(dir.Path());
    // The click that begins the double click offers the start directory,
    // which holds no form files; the opening offers the new one.
    platform.ExpectQuestion(Offer(5), Answer::No, "OUR2INF");
    DoubleClick(Entry("cruise"));
    EXPECT_TRUE(platform.AllExpectationsUsed());
    EXPECT_EQ(PathOf(dir, "cruise"), window->CurrentDirectory());
    EXPECT_EQ(dir.SourceDir() + "cruise/", window->SourceDir());
    EXPECT_FALSE(dir.Exists("cruise/DUNVA.INF"));

    // Unlike a single click, a double click asks again although the first click is spent and the
    // directory is already open.
    platform.ExpectQuestion(Offer(5), Answer::No, "OUR2INF");
    DoubleClick(Entry("cruise"));
    EXPECT_TRUE(platform.AllExpectationsUsed());
    EXPECT_FALSE(dir.Exists("cruise/DUNVA.INF"));
}

TEST_F(ConverterWindowTest, DoubleClickAsFirstActionOffersBothDirectories) {
    ScratchDir dir;
    WriteForms(dir, "", 2);
    WriteForms(dir, "cruise", 5);
    Open(dir.Path());
    // The order matters: the start directory's 2 forms come first, then the 5 of the directory
    // being opened.
    platform.ExpectQuestion(Offer(2), Answer::No, "OUR2INF");
    platform.ExpectQuestion(Offer(5), Answer::No, "OUR2INF");
    // The first question is modal: asked at the first click, it would take
    // the second click of the double click for itself. It comes with the
    // double click, before the new directory's own.
    QWidget* viewport = window->DirectoryList()->viewport();
    const QPoint at = Centre(Entry("cruise"));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    EXPECT_FALSE(platform.AllExpectationsUsed());
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    EXPECT_TRUE(platform.AllExpectationsUsed());
    EXPECT_EQ(PathOf(dir, "cruise"), window->CurrentDirectory());
    // Nothing more comes once the double click is done.
    WaitPastADoubleClick();
}

TEST_F(ConverterWindowTest, YesConvertsTheDirectory) {
    ScratchDir dir;
    WriteForms(dir, "cruise", 5);
    // Matches by name, so the offer counts 6, but its content is no form: it is reported and
    // skipped, and 5 are converted.
    dir.Write("cruise/TLVZZ.OUR", "99\r\n");
    Open(dir.Path() / "cruise");
    const std::string source = dir.SourceDir() + "cruise/";
    platform.ExpectQuestion(Offer(6), Answer::Yes, "OUR2INF");
    platform.ExpectQuestion("Output File will be " + source + "DUNVA.INF. OK?", Answer::Yes,
                            "OUR2INF");
    platform.ExpectMessage("File " + source + "TLVZZ.OURhas incompatible format");
    platform.ExpectMessage(" 5 forms have been converted\r\n\r\nOutput is in File " + source +
                           "DUNVA.INF");
    // The hourglass is on for the whole conversion, off again for its outcome.
    std::vector<bool> busyAtMessage;
    // Runs for questions as well as messages, hence four entries: the offer, the output file name,
    // the incompatible file and the outcome. Only the third comes in the middle of the work.
    platform.onMessage = [&](const Message&) {
        busyAtMessage.push_back(!platform.busyLog.empty() && platform.busyLog.back());
    };
    window->OfferConversion();
    EXPECT_EQ(busyAtMessage, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(platform.busyLog, (std::vector<bool>{true, false}));
    const std::string written = dir.Read("cruise/DUNVA.INF");
    // The forms keep the order of their file names, FA first; finding FE as well shows that the
    // bad file did not cut the output short.
    EXPECT_TRUE(written.starts_with("ng^ng^0FA^0^0^0^0\r\n")) << written;
    EXPECT_NE(std::string::npos, written.find("ng^ng^0FE^0^0^0^0\r\n"));
}

TEST_F(ConverterWindowTest, DirectoryWithoutFormFilesIsSilent) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.Path() / "plain");
    // Near misses: three letters or one after TLV where two are needed, and two files with the
    // wrong extension.
    for (const char* name : {"TLVABC.OUR", "TLVA.OUR", "TLVAB.INF", "DUNVA.INF"}) {
        dir.Write(std::string("plain/") + name, "x");
    }
    // The name fits, but it is a directory, so it must not be counted as a form.
    std::filesystem::create_directory(dir.Path() / "plain" / "TLVDD.OUR");
    Open(dir.Path());
    DoubleClick(Entry("plain"));
    EXPECT_EQ(PathOf(dir, "plain"), window->CurrentDirectory());
    Click(Entry("TLVDD.OUR"));
    EXPECT_EQ(0, window->FileList()->count());
}

TEST_F(ConverterWindowTest, UnreadableDirectoryIsReportedAndTheListStays) {
    ScratchDir dir;
    Open(dir.Path());
    // Never created, so opening it must fail.
    const QString gone = PathOf(dir, "gone");
    platform.ExpectMessage("Directory " + gone.toStdString() + " cannot be read");
    window->OpenDirectory(gone);
    EXPECT_EQ(PathOf(dir), window->CurrentDirectory());
}

TEST_F(ConverterWindowTest, ChoosingADriveOpensItsRoot) {
    ScratchDir dir;
    Open(dir.Path());
    QComboBox* drives = window->DriveList();
    const int root = drives->findText("/");
    ASSERT_GE(root, 0);
    drives->setCurrentIndex(root);
    // Qt emits activated only when a user picks an entry; setCurrentIndex alone would not, so the
    // signal is sent by hand.
    emit drives->activated(root);
    EXPECT_EQ("/", window->CurrentDirectory());
    // The root already ends in a slash, so no second one is added.
    EXPECT_EQ("/", window->SourceDir());
}

TEST_F(ConverterWindowTest, ExitClosesAndDestroysTheWindow) {
    ScratchDir dir;
    WriteForms(dir, "", 1);
    Open(dir.Path());
    window->findChild<QAction*>("MnuExit")->trigger();
    // The window is destroyed by a deferred deletion, which has to be delivered here before the
    // pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // A new window starts afresh: its first click asks again.
    Open(dir.Path());
    // The flag belongs to the window and is not carried over from the one just closed.
    EXPECT_TRUE(window->FirstClick());
    platform.ExpectQuestion(Offer(1), Answer::No, "OUR2INF");
    Click(Entry(QString::fromStdString(dir.Path().filename().string())));
    WaitPastADoubleClick();
}

}  // namespace
}  // namespace kelvas

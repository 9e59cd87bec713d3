// SPDX-License-Identifier: Apache-2.0
// Qt's file dialogs behind the platform: the directory they start in.
#include "ui/qt_platform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace kelvas {
namespace {

QFileDialog* OpenFileDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        if (dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

// Answers the next file dialog as a user does: `answer` runs once it is up,
// then the dialog is accepted with whatever its name box holds then.
void AnswerNextDialog(const std::function<void(QFileDialog&)>& answer) {
    QTimer::singleShot(0, [answer] {
        QFileDialog* dialog = OpenFileDialog();
        if (!dialog) {
            ADD_FAILURE() << "no file dialog shown";
            return;
        }
        answer(*dialog);
        // The dialog's own accept, as its Open or Save button runs it.
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Typing a whole path into the name box leaves the dialog's own directory
// where it was; what it chooses is that path all the same.
void TypeName(QFileDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nullptr, edit);
    edit->setText(name);
}

TEST(QtPlatformFileDialogs, StartInTheDirectoryOfTheFileLastReadOrWritten) {
    // Qt's own file dialog keeps its history in the user's settings; the test
    // leaves the user's settings alone.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir forms;
    ASSERT_TRUE(forms.isValid());
    ASSERT_NE(QDir(forms.path()).absolutePath(), QDir::current().absolutePath());
    const QString opened = forms.filePath("TLVAB.OUR");
    QFile file(opened);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ui::QtPlatform platform;
    AnswerNextDialog([&](QFileDialog& dialog) { TypeName(dialog, opened); });
    const FileDialogResult open =
        platform.ShowOpenDialog({"Talven Files (TLV??.our)|TLV??.our", "", ""});
    ASSERT_EQ(0, open.error);
    EXPECT_EQ(opened.toStdString(), open.path);

    // Save offers a bare name; the user only confirms it.
    QString startDirectory;
    AnswerNextDialog(
        [&](QFileDialog& dialog) { startDirectory = dialog.directory().absolutePath(); });
    const FileDialogResult save =
        platform.ShowSaveDialog({"MUST NOT CHANGE|TLVXX.OUR", "TLVXY.OUR", open.path});
    ASSERT_EQ(0, save.error);
    EXPECT_EQ(QDir(forms.path()).absolutePath(), startDirectory);
    EXPECT_EQ(QDir(forms.path()).absoluteFilePath("TLVXY.OUR").toStdString(), save.path);

    // Open offers the file last written, in its directory.
    AnswerNextDialog([](QFileDialog&) {});
    const FileDialogResult reopen =
        platform.ShowOpenDialog({"Talven Files (TLV??.our)|TLV??.our", "", save.path});
    ASSERT_EQ(0, reopen.error);
    EXPECT_EQ(save.path, reopen.path);

    // Before any file was read or written the dialog starts in the working
    // directory, wherever the dialog before it was left.
    AnswerNextDialog(
        [&](QFileDialog& dialog) { startDirectory = dialog.directory().absolutePath(); });
    ASSERT_EQ(0, platform.ShowSaveDialog({"MUST NOT CHANGE|TLVXX.OUR", "TLVXY.OUR", ""}).error);
    EXPECT_EQ(QDir::current().absolutePath(), startDirectory);
}

TEST(QtPlatformMessages, EveryBoxIsWideEnoughForItsTitle) {
    const Message cases[] = {
        Notice("Form Saved"),        Notice("Print Completed"),
        Notice("Error  5"),          Question("File Already Exists, OK?"),
        Notice("x", "ABOUT KELVAS"),
    };
    ui::QtPlatform platform;
    for (const Message& message : cases) {
        SCOPED_TRACE(message.text);
        int width = 0, needed = 0;
        QString title;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no message box shown";
                return;
            }
            width = box->width();
            title = box->windowTitle();
            needed = ui::TitleFitWidth(title, *box);
            box->done(QMessageBox::Ok);
        });
        platform.ShowMessage(message);
        EXPECT_EQ(title.toStdString(), message.title);
        EXPECT_GT(needed, QFontMetrics(QApplication::font()).horizontalAdvance(title));
        EXPECT_GE(width, needed);
    }
}

// A path in a message shows as it is, even where it looks like markup.
TEST(QtPlatformMessages, TextThatLooksLikeMarkupIsShownAsItIs) {
    const std::string text =
        "WARNING! A save of /tmp/<i>look</i>/TLVAB.OUR was interrupted before it was complete.";
    ui::QtPlatform platform;
    QString shown;
    bool plain = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box shown";
            return;
        }
        if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
            shown = label->text();
            plain = label->textFormat() == Qt::PlainText ||
                    (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(shown));
        }
        box->done(QMessageBox::Ok);
    });
    platform.ShowMessage(Notice(text));
    EXPECT_EQ(shown.toStdString(), text);
    EXPECT_TRUE(plain);
}

// Enter presses the default button: Yes of a plain question, No of one
// whose Yes would throw unsaved edits away.
TEST(QtPlatformMessages, EnterAnswersWithTheDefaultButton) {
    struct Case {
        Message question;
        Answer answer;
    };
    const Case cases[] = {
        {Question("Output File will be DUNVA.INF. OK?"), Answer::Yes},
        {DiscardQuestion("You have made changes since last save. Do you really want to exit?"),
         Answer::No},
    };
    ui::QtPlatform platform;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question.text);
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) {
                ADD_FAILURE() << "no message box shown";
                return;
            }
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(static_cast<int>(platform.ShowMessage(c.question)), static_cast<int>(c.answer));
    }
}

}  // namespace
}  // namespace kelvas

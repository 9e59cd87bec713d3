// SPDX-License-Identifier: Apache-2.0
// Qt's message boxes and dialogs behind the platform interface.
#include "ui/qt_platform.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <algorithm>

#include "core/error_numbers.h"
#include "ui/page_widgets.h"
#include "ui/print_dialog.h"

namespace kelvas::ui {
namespace {

QWidget* ActiveWindow() {
    return QApplication::activeWindow();
}

// "Talven Files (TLV??.our)|TLV??.our" becomes Qt's "Talven Files (TLV??.our)".
// The pattern part is what matters to Qt; the dialog is told to ignore case.
QString QtFilter(const std::string& filter) {
    QString f = QString::fromStdString(filter);
    qsizetype bar = f.indexOf('|');
    if (bar < 0) return f;
    QString description = f.left(bar);
    QString pattern = f.mid(bar + 1);
    if (description.contains("(" + pattern + ")")) return description;
    return description + " (" + pattern + ")";
}

FileDialogResult RunFileDialog(QFileDialog::AcceptMode mode, const FileDialogRequest& request) {
    QFileDialog dialog(ActiveWindow());
    dialog.setAcceptMode(mode);
    // Open accepts a typed name of a missing file too: the command itself
    // answers it with "Input File Not Found".
    dialog.setFileMode(QFileDialog::AnyFile);
    // Form files come as TLVAB.OUR and tlvab.our alike; Qt's own dialog
    // matches its name filters without regard to case.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ReadOnly, mode == QFileDialog::AcceptOpen);
    // Overwriting is asked by the program itself, with its own question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilter(QtFilter(request.filter));
    // A bare preset name (Save's TLVnn.OUR) stands in the directory of the
    // file last read or written, not in the program's working directory, so
    // a form opened from one directory is saved back there. The directory is
    // always set: Qt's dialog would otherwise start where the last one was
    // left, which may be where a save just failed.
    const QString lastFile = QString::fromStdString(request.lastFile);
    dialog.setDirectory(lastFile.isEmpty() ? QDir::currentPath()
                                           : QFileInfo(lastFile).absolutePath());
    QString preset = request.presetName.empty() ? (request.offerLastFile ? lastFile : QString())
                                                : QString::fromStdString(request.presetName);
    if (!preset.isEmpty()) dialog.selectFile(preset);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {kErrDialogCancelled, {}};
    }
    return {0, FromQt(dialog.selectedFiles().constFirst())};
}

}  // namespace

QString ToDisplay(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    return s;
}

std::string FromQt(const QString& text) {
    return text.toStdString();
}

int TitleFitWidth(const QString& title, const QWidget& window) {
    // The window manager draws the title bar in a bold face of about the
    // window's size, between the window's icon and up to three buttons, each
    // about as wide as the bar is high.
    QFont font = window.font();
    font.setBold(true);
    const int text = QFontMetrics(font).horizontalAdvance(title);
    const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return text + 5 * std::max(bar, QFontMetrics(font).height() + 8);
}

Answer QtPlatform::ShowMessage(const Message& message) {
    QMessageBox box(ActiveWindow());
    const QString title = QString::fromStdString(message.title);
    box.setWindowTitle(title);
    // A message may quote a path or a form's text, which may look like
    // markup ("<i>look</i>"): it is shown as it is, never as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(ToDisplay(message.text));
    box.setIcon(message.icon == Icon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon);
    switch (message.buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            box.setDefaultButton(QMessageBox::Ok);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(message.defaultAnswer == Answer::No ? QMessageBox::No
                                                                     : QMessageBox::Yes);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(message.defaultAnswer == Answer::Cancel ? QMessageBox::Cancel
                                                                         : QMessageBox::Ok);
            break;
    }
    // A short message would make the box too narrow for its title, which the
    // window manager then cuts to "...". The box sizes itself from its
    // layout (set up anew by setIcon), so the layout gets a strut of the title's width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(TitleFitWidth(title, box), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    // The box also wraps every line wider than half the screen or 500
    // pixels. That limit neither grows with the font nor keeps 500 pixels on
    // a small (or scaled) screen, so even the About box's short lines would
    // break there. Where so, the lines get the limit a standard screen gives
    // the standard font, grown with the font, within three quarters of the
    // screen.
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    const QScreen* screen = box.screen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    constexpr int kStandardLimit = 500;
    if (const double grown = FontScale();
        label && (grown > 1 || screenWidth / 2 < kStandardLimit)) {
        int widest = 0;
        const QFontMetrics metrics(label->font());
        for (const QString& line : box.text().split('\n')) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        // The label's own margins and indent come before its text.
        const QMargins margins = label->contentsMargins();
        const int around = margins.left() + margins.right() + std::max(label->indent(), 0) + 2;
        const auto limit = static_cast<int>(kStandardLimit * grown);
        label->setMinimumWidth(std::min({widest + around, limit, screenWidth * 3 / 4}));
    }
    // A message during a long command must not come up under the hourglass.
    bool wasBusy = busy_;
    if (wasBusy) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    int result = box.exec();
    if (wasBusy) QGuiApplication::restoreOverrideCursor();
    switch (result) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return message.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

std::string QtPlatform::InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) {
    bool ok = false;
    QString text =
        QInputDialog::getText(ActiveWindow(), QString::fromStdString(title), ToDisplay(prompt),
                              QLineEdit::Normal, QString::fromStdString(defaultText), &ok);
    return ok ? FromQt(text) : std::string();
}

FileDialogResult QtPlatform::ShowOpenDialog(const FileDialogRequest& request) {
    return RunFileDialog(QFileDialog::AcceptOpen, request);
}

FileDialogResult QtPlatform::ShowSaveDialog(const FileDialogRequest& request) {
    return RunFileDialog(QFileDialog::AcceptSave, request);
}

void QtPlatform::SetBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

Moment QtPlatform::Now() {
    return std::chrono::system_clock::now();
}

ScreenInfo QtPlatform::Screen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    QRect g = screen->geometry();
    return {g.width(), g.height(), screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

int QtPlatform::ShowPrintDialog(QPrinter& printer) {
    return ShowQtPrintDialog(printer, ActiveWindow());
}

}  // namespace kelvas::ui

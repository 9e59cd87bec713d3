// SPDX-License-Identifier: Apache-2.0
#pragma once
// The converter window our2inf: an explanation, a drive list and a directory
// list; opening a directory that holds form files offers to convert them all
// into that directory's DUNVA.INF.
//
// It works on files only: it never touches the open form or the changed
// flag. Exit closes and destroys it; the next opening starts afresh.

#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <string>
#include <vector>

#include "convert/form_lines.h"

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace kelvas::ui {

class UiPlatform;

class ConverterWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Lays the window out for the screen as it is now; the lists start at
    // `startDirectory` (the application's current directory unless given).
    explicit ConverterWindow(UiPlatform& platform, const QString& startDirectory = QString(),
                             QWidget* parent = nullptr);
    ~ConverterWindow() override;

    // Opens `path` in the directory list, as a double click does, and offers
    // its form files. A directory that cannot be read is reported and the
    // list stays where it was.
    void OpenDirectory(const QString& path);

    // Counts the form files of the open directory and, when there are any,
    // asks whether to convert them.
    void OfferConversion();

    // For tests and the hub.
    QString CurrentDirectory() const { return currentDirectory_; }
    const std::string& SourceDir() const { return sourceDir_; }
    bool FirstClick() const { return firstClick_; }
    QTreeWidget* DirectoryList() const { return dir1_; }
    QComboBox* DriveList() const { return drive1_; }
    QListWidget* FileList() const { return file1_; }
    QPlainTextEdit* Explanation() const { return text1_; }
    // The directory an entry of the directory list stands for.
    static QString DirectoryOf(const QTreeWidgetItem* item);

  signals:
    // Emitted once when the window closes, before it is deleted.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void BuildMenu();
    void FitExplanation(int roomBottom);
    void FillDriveList(const QString& startDirectory);
    void ShowDirectory(const QString& path);
    void DriveChosen(int index);
    void DirectoryClicked();

    UiPlatform& platform_;
    QPlainTextEdit* text1_ = nullptr;
    QTreeWidget* dir1_ = nullptr;
    QComboBox* drive1_ = nullptr;
    QListWidget* file1_ = nullptr;  // never shown
    QString currentDirectory_;
    std::string sourceDir_;
    bool firstClick_ = true;
    // The offer of the first click, once it cannot be a double click's.
    QTimer firstClickOffer_;
    bool closed_ = false;
    FormLines formLines_;
};

}  // namespace kelvas::ui

// SPDX-License-Identifier: Apache-2.0
// The converter window our2inf.
#include "ui/converter_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QShortcut>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>
#include <cmath>

#include "convert/convert_directory.h"
#include "convert/convert_messages.h"
#include "convert/form_file_list.h"
#include "core/form_file_name.h"
#include "ui/command_guard.h"
#include "ui/menu_keys.h"
#include "ui/page_widgets.h"
#include "ui/qt_platform.h"
#include "ui/ui_platform.h"

namespace kelvas::ui {
namespace {

// Builds a window for browsing directories that offers to convert the form files of the one that
// is open. A double click, Enter and the choice of a drive all lead to OpenDirectory, which
// redraws the tree through ShowDirectory and then calls OfferConversion. That method lists the
// files, asks, and starts ConvertDirectory on a yes. The first single click reaches the same offer
// through a timer. The steps share currentDirectory_, which ShowDirectory sets and OfferConversion
// reads, so the tree must be moved before the offer is made.
constexpr double kScreenFraction = 0.75;
constexpr double kListWidthTwips = 3000;
constexpr double kDirectoryListHeightTwips = 2000;
constexpr double kExplanationHeightTwips = 1500;
// Tree entries show only a folder's name; the full path is kept under this role and read back by
// DirectoryOf.
constexpr int kPathRole = Qt::UserRole;

constexpr const char* kExplanation =
    "OUR2INF is a simple utility to convert KELVAS .OUR files to QUILLAN <.INF> Files. The .INF "
    "format is used by the ORVIK database of TALVEN forms.\r\n\r\n"
    "To convert your .OUR Files, locate the directory where these are located, and relevant "
    "files in that directory will then be converted. TALVEN files submitted to ORVIK may be "
    "submitted as .INF or .OUR files.";

// The folders from the root down to `path`, each as its full path.
QStringList PathChain(const QString& path) {
    // For /a/b the chain is /, /a, /a/b. The walk also ends when cdUp fails, so that a parent that
    // cannot be entered does not loop forever.
    QStringList chain;
    QDir dir(path);
    while (true) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp()) break;
    }
    return chain;
}

// A root has an empty file name, so its path is shown instead.
QString NameInList(const QString& path) {
    QFileInfo info(path);
    return QDir(path).isRoot() ? QDir::toNativeSeparators(path) : info.fileName();
}

// The volume roots, the drives of this platform.
QStringList VolumeRoots(const QString& alsoHolding) {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        // Single files mounted into a container are no drives.
        if (!QFileInfo(volume.rootPath()).isDir()) continue;
        roots << volume.rootPath();
    }
    // The start directory's own volume is added even if the loop passed over it, so that
    // ShowDirectory can find it in the drive list. The duplicate this usually makes is removed
    // below.
    roots << QStorageInfo(alsoHolding).rootPath();
    // A volume that cannot be determined yields an empty path, which must not become an entry.
    roots.removeAll(QString());
    roots.removeDuplicates();
    roots.sort();
    return roots;
}

// The open path is always expanded and cannot be collapsed, so the tree
// draws no branch arrows.
class NoBranchStyle : public QProxyStyle {
  public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_IndicatorBranch) return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

}  // namespace

// The controls must exist before the lists are filled, and the drives must be listed before
// ShowDirectory, which selects one of them.
ConverterWindow::ConverterWindow(UiPlatform& platform, const QString& startDirectory,
                                 QWidget* parent)
    : QMainWindow(parent, TitleOnlyWindowFlags()), platform_(platform) {
    setObjectName("our2inf");
    setWindowTitle("Our2inf");
    // Closing the window deletes it, so pointers to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(FormFont());
    BuildControls();
    BuildMenu();
    const QString start = startDirectory.isEmpty() ? QDir::currentPath() : startDirectory;
    FillDriveList(start);
    ShowDirectory(QDir(start).absolutePath());
    // The window opens where the user starts: in the directory list.
    dir1_->setFocus(Qt::OtherFocusReason);
}

ConverterWindow::~ConverterWindow() = default;

void ConverterWindow::BuildControls() {
    const ScreenInfo screen = platform_.Screen();
    const ScreenPlacement place(screen, kScreenFraction);
    place.Apply(*this);
    const double W = place.W, H = place.H;
    auto pxX = [&](double twips) { return place.PxX(twips); };
    auto pxY = [&](double twips) { return place.PxY(twips); };

    auto* surface = new QWidget(this);
    surface->setObjectName("surface");
    setCentralWidget(surface);

    text1_ = new QPlainTextEdit(surface);
    text1_->setObjectName("Text1");
    text1_->setAccessibleName("About OUR2INF");
    text1_->setFrameShape(QFrame::NoFrame);
    text1_->setPlainText(ToDisplay(kExplanation));
    // An explanation to read: Tab moves on from it, as from any other box.
    text1_->setTabChangesFocus(true);
    text1_->setGeometry(pxX(0.1 * W), pxY(0.01 * H), pxX(0.8 * W),
                        place.FixedPxY(kExplanationHeightTwips));

    dir1_ = new QTreeWidget(surface);
    dir1_->setObjectName("Dir1");
    dir1_->setAccessibleName("Directories");
    dir1_->setHeaderHidden(true);
    dir1_->setRootIsDecorated(false);
    dir1_->setItemsExpandable(false);
    dir1_->setExpandsOnDoubleClick(false);
    dir1_->setIndentation(place.FixedPxX(120));
    auto* branchless = new NoBranchStyle;
    // setStyle does not take ownership; the parent makes the tree delete the style.
    branchless->setParent(dir1_);
    dir1_->setStyle(branchless);
    dir1_->setGeometry(pxX(0.3 * W), pxY(0.3 * H), place.FixedPxX(kListWidthTwips),
                       place.FixedPxY(kDirectoryListHeightTwips));
    // Has to follow the placing of dir1_, whose top edge limits how far the explanation may grow.
    FitExplanation(dir1_->y());
    // The filter sees key presses before the tree does, which lets eventFilter take Enter for
    // itself.
    dir1_->installEventFilter(this);
    // A single click only selects; the first one offers the open directory.
    connect(dir1_, &QTreeWidget::itemClicked, this,
            Guarded(platform_, [this] { DirectoryClicked(); }));
    // The first click's question is modal: asked at once, it would swallow
    // the second click of a double click. It waits until the click is no
    // start of a double click; a double click asks it first.
    firstClickOffer_.setSingleShot(true);
    firstClickOffer_.setInterval(QApplication::doubleClickInterval());
    connect(&firstClickOffer_, &QTimer::timeout, this,
            Guarded(platform_, [this] { OfferConversion(); }));
    connect(
        dir1_, &QTreeWidget::itemDoubleClicked, this,
        Guarded(platform_, [this](QTreeWidgetItem* item) { OpenDirectory(DirectoryOf(item)); }));

    drive1_ = new QComboBox(surface);
    drive1_->setObjectName("Drive1");
    drive1_->setAccessibleName("Drives");
    drive1_->setGeometry(pxX(0.3 * W), pxY(0.7 * H), place.FixedPxX(kListWidthTwips),
                         drive1_->sizeHint().height());
    // `activated` comes only from the user's choice, so the setCurrentIndex in ShowDirectory does
    // not open a directory again.
    connect(drive1_, &QComboBox::activated, this,
            Guarded(platform_, [this](int index) { DriveChosen(index); }));

    file1_ = new QListWidget(surface);
    file1_->setObjectName("File1");
    file1_->setAccessibleName("Form files");
    file1_->setProperty("pattern", QString(kFormFilePattern));
    // Stays hidden; OfferConversion fills it with the names it found last.
    file1_->hide();
}

// Changes nothing when the text already fits.
void ConverterWindow::FitExplanation(int roomBottom) {
    // A larger font takes more lines: the box grows as far as the
    // directory list below it, and what room is still missing comes off its
    // font.
    QRect at = text1_->geometry();
    const int needed = TextHeightFor(*text1_, at.width());
    if (needed <= at.height()) return;
    // With top 10, height 100, 180 needed and the list at 150, the height becomes 138 and the font
    // must make up the rest. The outer max keeps the box from shrinking when the list is close.
    at.setHeight(std::max(at.height(), std::min(needed, roomBottom - at.top() - 2)));
    text1_->setGeometry(at);
    QFont font = text1_->font();
    // Shrinks in quarter points and stops at 5, even if the text still does not fit. A font sized
    // in pixels reports -1 here and is left as it is.
    while (TextHeightFor(*text1_, at.width()) > at.height() && font.pointSizeF() > 5) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        text1_->setFont(font);
    }
}

void ConverterWindow::BuildMenu() {
    QAction* exit = menuBar()->addAction("Exit");
    exit->setObjectName("MnuExit");
    connect(exit, &QAction::triggered, this, Guarded(platform_, [this] { close(); }));
    GiveAccessKeys(menuBar());
    // Escape closes the window, as its Exit does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Goes through close(), like the menu entry, so that closeEvent runs for both.
    connect(escape, &QShortcut::activated, this, Guarded(platform_, [this] { close(); }));
}

void ConverterWindow::FillDriveList(const QString& startDirectory) {
    drive1_->clear();
    for (const QString& root : VolumeRoots(startDirectory)) {
        // The text is for reading; the untouched root is the item's data, which DriveChosen opens
        // and ShowDirectory searches for.
        drive1_->addItem(QDir::toNativeSeparators(root), root);
    }
}

QString ConverterWindow::DirectoryOf(const QTreeWidgetItem* item) {
    // No item gives an empty path, which OpenDirectory reports as unreadable.
    return item ? item->data(0, kPathRole).toString() : QString();
}

void ConverterWindow::ShowDirectory(const QString& path) {
    currentDirectory_ = path;
    // Deletes the old items, so item pointers taken before this call are dead. DirectoryOf returns
    // its path by value, so `path` does not depend on them.
    dir1_->clear();
    QTreeWidgetItem* parentItem = nullptr;
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const QString& folder : PathChain(path)) {
        auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(dir1_);
        item->setText(0, NameInList(folder));
        item->setIcon(0, open);
        item->setData(0, kPathRole, folder);
        // Each folder becomes the parent of the next. After the loop this is the open directory,
        // never null, since the chain holds at least one path.
        parentItem = item;
    }
    const QFileInfoList subfolders =
        QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& sub : subfolders) {
        auto* item = new QTreeWidgetItem(parentItem);
        item->setText(0, sub.fileName());
        item->setIcon(0, closed);
        item->setData(0, kPathRole, sub.absoluteFilePath());
    }
    // Expansion works on items already present, so it comes after the subfolders are added.
    dir1_->expandAll();
    dir1_->setCurrentItem(parentItem);
    dir1_->scrollToItem(parentItem);

    // The drive list names the volume the open directory is on.
    const int drive = drive1_->findData(QStorageInfo(path).rootPath());
    // findData gives -1 for a volume that is not listed; the drive shown then stays as it was.
    if (drive >= 0) drive1_->setCurrentIndex(drive);
}

void ConverterWindow::OpenDirectory(const QString& path) {
    // A waiting first offer is about the directory still open, so it is asked before the move.
    // With /a open, a quick double click on b offers the files of /a first, then those of /a/b.
    if (firstClickOffer_.isActive()) {
        firstClickOffer_.stop();
        OfferConversion();
    }
    const QFileInfo info(path);
    // On Unix a directory needs the execute permission to be entered, so being readable is not
    // enough.
    if (path.isEmpty() || !info.isDir() || !info.isReadable() || !info.isExecutable()) {
        platform_.ShowMessage(
            Notice("Directory " + FromQt(QDir::toNativeSeparators(path)) + " cannot be read"));
        // Redraws the old directory, which also sets the drive list back after a drive that could
        // not be opened.
        ShowDirectory(currentDirectory_);
        return;
    }
    ShowDirectory(QDir(path).absolutePath());
    OfferConversion();
}

// Reads the directory anew at each call, so files added since the last offer are counted.
void ConverterWindow::OfferConversion() {
    const std::string directory = FromQt(QDir::toNativeSeparators(currentDirectory_));
    const FormFileListing listing = ListFormFiles(directory);
    file1_->clear();
    for (const std::string& name : listing.names) file1_->addItem(QString::fromStdString(name));
    // Set before the early return, so it follows the open directory even when that holds no form
    // files.
    sourceDir_ = SourceDirOf(directory);
    if (listing.names.empty()) return;
    const Message question =
        Question(OfferQuestionText(static_cast<long long>(listing.names.size())), kOur2InfTitle);
    // Any answer but Yes leaves the files as they are.
    if (platform_.ShowMessage(question) != Answer::Yes) return;
    ConvertDirectory(platform_, sourceDir_, listing.names, formLines_);
}

void ConverterWindow::DriveChosen(int index) {
    const QString root = drive1_->itemData(index).toString();
    // An index without an item yields an empty string and is ignored.
    if (!root.isEmpty()) OpenDirectory(root);
}

void ConverterWindow::DirectoryClicked() {
    // Nothing sets firstClick_ back, so single clicks make one offer at most in the life of a
    // window.
    if (!firstClick_) return;
    firstClick_ = false;
    firstClickOffer_.start();
}

bool ConverterWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter opens the selected entry, as a double click does.
    if (watched == dir1_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && dir1_->currentItem()) {
            // This is an event handler and not a slot made by Guarded, so it calls the guard
            // itself; an exception must not pass into Qt.
            RunGuarded(platform_, [this] { OpenDirectory(DirectoryOf(dir1_->currentItem())); });
            // Marks the key as handled, also after a failed command, so the tree does not act on
            // it as well.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void ConverterWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // The base class runs first because it may refuse the event. closed_ keeps the signal to one
    // even if close events come again.
    if (event->isAccepted() && !closed_) {
        // Deletion on close is deferred to the event loop, so a running timer could otherwise
        // still ask its question for a closed window.
        firstClickOffer_.stop();
        closed_ = true;
        emit closed();
    }
}

}  // namespace kelvas::ui

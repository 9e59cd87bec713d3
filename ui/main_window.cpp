// SPDX-License-Identifier: Apache-2.0
// The start-up window and its menus.
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <cmath>
#include <utility>

#include "core/data_centre.h"
#include "core/guidance.h"
#include "csr/csr_export.h"
#include "csr/settings.h"
#include "pages/page_layout.h"
#include "track/track_import.h"
#include "ui/announcer.h"
#include "ui/command_guard.h"
#include "ui/fixed_colours.h"
#include "ui/menu_keys.h"
#include "ui/page_widgets.h"
#include "ui/page_window.h"
#include "ui/print_command.h"
#include "ui/qt_platform.h"

namespace kelvas::ui {
namespace {

std::string JoinLines(const auto& lines) {
    std::string text;
    for (const char* line : lines) {
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    return text;
}

// The blocks of this window show their lines centred.
void SetCentredText(QTextEdit* box, const std::string& text) {
    box->setPlainText(ToDisplay(text));
    QTextCursor all(box->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
}

QTextEdit* BorderlessBlock(QWidget* parent, const char* name, const std::string& text) {
    auto* box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setFrameShape(QFrame::NoFrame);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setReadOnly(true);
    SetCentredText(box, text);
    FixBoxColours(box, Qt::white);
    return box;
}

}  // namespace

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent, TitleOnlyWindowFlags()),
      context_(context),
      commands_(context.form, context.platform, *this) {
    setObjectName("MainWindow");
    setWindowTitle("TALVEN (Cruise Summary Report) - Form Entry");
    setFont(FormFont());
    BuildControls();
    BuildMenus();
}

MainWindow::~MainWindow() {
    // Deleting the window's children moves the focus, which this window
    // must no longer hear of.
    disconnect(focusWatch_);
}

void MainWindow::BuildControls() {
    // The whole screen, which centring puts at its top left corner.
    ScreenInfo screen = context_.platform.Screen();
    ScreenPlacement(screen, 1.0).Apply(*this);
    const double W = screen.widthPx, H = screen.heightPx;
    // The blocks' designed heights grow with the font; their places are
    // fractions of the screen.
    const double grown = FontScale();
    auto tw = [&](double twips) {
        return static_cast<int>(std::lround(screen.TwipsToPxY(twips * grown)));
    };
    auto px = [](double v) { return static_cast<int>(std::lround(v)); };

    surface_ = new Surface(this);
    surface_->setAutoFillBackground(true);
    FixWindowColours(surface_, Qt::white);
    setCentralWidget(surface_);
    connect(surface_, &Surface::bareClicked, this,
            Guarded(context_.platform, [this] { BareSurfaceAction(); }));

    title_ = BorderlessBlock(surface_, "Text1", JoinLines(kDataCentreTitle));
    title_->setAccessibleName("Data centre");
    title_->setFont(FormFont(12, true));
    title_->setEnabled(false);
    // Disabled so it takes no caret, but the name must read clearly.
    QPalette titlePal = title_->palette();
    titlePal.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 0, 128));
    title_->setPalette(titlePal);
    title_->setGeometry(0, px(0.05 * H), px(W), tw(2000));

    logo_ = new QLabel(surface_);
    logo_->setObjectName("Image1");
    logo_->setAccessibleName("KELVAS logo");
    logo_->setPixmap(LogoPixmap());
    logo_->setScaledContents(true);
    logo_->setGeometry(px(0.45 * W), px(0.35 * H), tw(750), tw(750));
    // The logo is a control of its own: a click on it is no click on the
    // window's empty surface.
    logo_->setAttribute(Qt::WA_NoMousePropagation);

    status_ = BorderlessBlock(surface_, "report", "");
    status_->setAccessibleName("Status");
    status_->setGeometry(0, px(0.6 * H), px(W), tw(500));

    address_ = BorderlessBlock(surface_, "Text2", JoinLines(kDataCentreAddress));
    address_->setAccessibleName("Address");
    address_->setGeometry(0, px(0.7 * H), px(W), px(0.2 * H));

    inform_ = new QPlainTextEdit(surface_);
    inform_->setObjectName("inform");
    inform_->setAccessibleName("Guidance");
    inform_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    inform_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    FixBoxColours(inform_, Qt::white, kHelpColour);
    // Moved below the title's lines, where they reach down to it, when it
    // is first shown (PlaceGuidanceBox).
    inform_->setGeometry(px(0.1 * W), px(0.2 * H), px(0.8 * W), px(0.3 * H));
    // Never a stop of Tab: it takes the focus when it comes up.
    inform_->setFocusPolicy(Qt::ClickFocus);
    inform_->setTabChangesFocus(true);
    inform_->hide();
    // Start-up leaves the address block in informText.
    informText_ = JoinLines(kDataCentreAddress);
    inform_->setPlainText(ToDisplay(informText_));
    // Where the user was before the box took the focus, to go back to when
    // it hides.
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (now == inform_ && old && old != inform_ && old->window() == this)
                beforeGuidance_ = old;
        });
    // The box cannot be edited in effect: any change puts informText back.
    connect(inform_, &QPlainTextEdit::textChanged, this, Guarded(context_.platform, [this] {
                QString wanted = ToDisplay(informText_);
                if (inform_->toPlainText() != wanted) inform_->setPlainText(wanted);
            }));
}

QMenu* MainWindow::AddMenu(const char* name, const char* caption, bool clearsStatus) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(name);
    if (clearsStatus)
        connect(menu, &QMenu::aboutToShow, this,
                Guarded(context_.platform, [this] { SetStatus(""); }));
    return menu;
}

QAction* MainWindow::AddItem(QMenu* menu, const char* name, const char* caption,
                             std::function<void()> action) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, Guarded(context_.platform, std::move(action)));
    return item;
}

void MainWindow::BuildMenus() {
    QMenu* file = AddMenu("File", "File", true);
    // The form commands have the standard keys, which the menu shows. The
    // pages and the other windows get these very items (Application), so a
    // key runs the same command with the same test of the field left.
    const struct {
        const char* name;
        const char* caption;
        QKeySequence keys;
        std::function<void()> command;
        bool separatorBefore = false;
    } fileItems[] = {
        {"cmdnew", "&New", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { commands_.New(); }},
        {"cmdopen", "&Open", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { commands_.Open(); }},
        {"CMDsave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { commands_.Save(); }},
        {"Cmdprint", "&Print", QKeySequence(Qt::CTRL | Qt::Key_P),
         [this] { RunPrintCommand(context_); }},
        {"Exit", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { commands_.Exit(); }, true},
    };
    for (const auto& item : fileItems) {
        if (item.separatorBefore) file->addSeparator();
        QAction* action = AddItem(file, item.name, item.caption,
                                  [this, command = item.command] { RunFormCommand(command); });
        action->setShortcut(item.keys);
        formActions_ << action;
    }

    QMenu* forms = AddMenu("Forms", "Forms", true);
    const char* pageNames[] = {"cmdpag1", "cmdpag2", "cmdpag3", "cmdpag4"};
    const char* pageCaptions[] = {"General (page 1)", "Location (page 2)", "Observations (Page 3)",
                                  "Time Series (page 4)"};
    for (int page = 1; page <= 4; ++page) {
        AddItem(forms, pageNames[page - 1], pageCaptions[page - 1], [this, page] {
            SetStatus("");
            context_.windows.ShowPage(page);
        });
    }

    QMenu* clear = AddMenu("mnuclear", "ClearForms", true);
    const char* clearNames[] = {"clrpag1", "clrpag2", "Clrpag3", "Clrpag4"};
    for (int page = 1; page <= 4; ++page) {
        std::string caption = "Page" + std::to_string(page);
        QAction* item = clear->addAction(QString::fromStdString(caption));
        item->setObjectName(clearNames[page - 1]);
        connect(item, &QAction::triggered, this,
                Guarded(context_.platform, [this, page] { commands_.ClearPage(page); }));
    }
    AddItem(clear, "clrall", "All pages", [this] { commands_.ClearAllMenuItem(); });

    QMenu* utility = AddMenu("CMdUtil", "Utility", false);
    AddItem(utility, "cmdourinf", "Our2inf", [this] { context_.windows.ShowConverter(); });
    AddItem(utility, "cmdcsrxml", "CSR XML", [this] { ExportCsrXml(); });
    AddItem(utility, "cmdtrack", "Import track...",
            [this] { RunFormCommand([this] { ImportTrack(); }); });

    QMenu* guidance = AddMenu("info", "Guidance", false);
    AddItem(guidance, "inf", "Information about Talven", [this] { ShowInformation(); });
    AddItem(guidance, "how", "How to use this software", [this] { ShowHowTo(); });
    guidance->addSeparator();
    AddItem(guidance, "about", "About KELVAS", [this] { ShowAbout(); });

    GiveAccessKeys(menuBar());
    BuildShortcuts();
}

QAction* MainWindow::ExitAction() const {
    return formActions_.last();
}

void MainWindow::BuildShortcuts() {
    // F10 opens the first menu of whichever window is active.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setContext(Qt::ApplicationShortcut);
    connect(menuKey, &QShortcut::activated, this, Guarded(context_.platform, [] {
                OpenFirstMenu(qobject_cast<QMainWindow*>(QApplication::activeWindow()));
            }));
}

void MainWindow::RunFormCommand(const std::function<void()>& command) {
    // A command acts on the form as the user left it: the field left for
    // the command is tested first, and a field that rejects its text keeps
    // the command waiting.
    if (auto* page = qobject_cast<PageWindow*>(QApplication::activeWindow());
        page && !page->LeaveCurrentField()) {
        return;
    }
    command();
}

void MainWindow::BareSurfaceAction() {
    SetStatus("");
    if (inform_->hasFocus()) {
        // Left to itself, the focus would go on to the next block.
        if (beforeGuidance_ && beforeGuidance_->isVisible()) {
            beforeGuidance_->setFocus(Qt::OtherFocusReason);
        } else {
            surface_->setFocus(Qt::OtherFocusReason);
        }
    }
    inform_->hide();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Escape hides the guidance box, as a click on the bare window does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BareSurfaceAction();
    } else {
        QMainWindow::keyPressEvent(event);
    }
}

void MainWindow::SetStatus(const std::string& text) {
    SetCentredText(status_, text);
    // Said as it is shown: the status line never has the focus.
    Announce(this, status_->toPlainText());
}

QString MainWindow::Status() const {
    return status_->toPlainText();
}

void MainWindow::ShowGeneralPage() {
    context_.windows.ShowPage(1);
}

void MainWindow::EndProgram() {
    ended_ = true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this) w->hide();
    }
    close();
    QApplication::quit();
}

std::string MainWindow::FieldName(FieldRef field) const {
    // The name a screen reader says for it, and the page it is on.
    for (const FieldLayout& f : PageLayoutFor(field.page).fields) {
        if (f.index == field.index) {
            return f.accessibleName + " (page " + std::to_string(field.page) + ")";
        }
    }
    return CommandHost::FieldName(field);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (ended_) {
        event->accept();
        return;
    }
    // The window manager's close button goes through Exit, with its question.
    event->ignore();
    RunGuarded(context_.platform, [this] { commands_.Exit(); });
}

void MainWindow::PlaceGuidanceBox() {
    // Where a larger font or a smaller screen makes the title's lines reach
    // down to the box, it starts below them. Measured here, not as the
    // window is built: the title's lines are laid out for its first paint
    // anyway, and the box is hidden until now.
    const int titleBottom = title_->y() + TextHeightFor(*title_, title_->width());
    if (inform_->y() < titleBottom + 2) inform_->move(inform_->x(), titleBottom + 2);
}

void MainWindow::ShowGuidance(std::string text) {
    SetStatus("");
    PlaceGuidanceBox();
    inform_->show();
    inform_->raise();
    informText_ = std::move(text);
    inform_->setPlainText(ToDisplay(informText_));
    // The box holds more than it shows; with the focus in it the keys scroll
    // it as the mouse does, and Escape gives the focus back.
    inform_->setFocus(Qt::OtherFocusReason);
    Announce(this, inform_->toPlainText());
}

void MainWindow::ShowInformation() {
    ShowGuidance(InformationText());
}

void MainWindow::ShowHowTo() {
    ShowGuidance(HowToText());
}

void MainWindow::ExportCsrXml() {
    csr::ExportOpenForm(context_.form, context_.platform, csr::DefaultSettingsPath(),
                        commands_.LastFile(), context_.shared.ImportedTrack());
}

void MainWindow::ImportTrack() {
    std::shared_ptr<const track::Track> track =
        track::ImportTrack(context_.form, context_.platform, commands_.LastFile());
    if (!track) return;
    context_.shared.SetImportedTrack(std::move(track));
    context_.windows.TrackChanged();
}

void MainWindow::FormReplaced() {
    if (!context_.shared.ImportedTrack()) return;
    context_.shared.SetImportedTrack(nullptr);
    context_.windows.TrackChanged();
}

void MainWindow::ShowAbout() {
    informText_ = AboutText();
    context_.platform.ShowMessage(Notice(informText_, kAboutTitle));
}

}  // namespace kelvas::ui

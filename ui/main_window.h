// SPDX-License-Identifier: Apache-2.0
#pragma once
// The start-up window: title, logo, status line and address blocks, the
// guidance box, and the menus of the form commands.

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "core/form_commands.h"
#include "ui/window_hub.h"

class QTextEdit;
class QPlainTextEdit;
class QLabel;
class QAction;
class QMenu;

namespace kelvas::ui {

class Surface;

class MainWindow : public QMainWindow, public CommandHost {
    Q_OBJECT
  public:
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    // CommandHost
    void SetStatus(const std::string& text) override;
    void ShowGeneralPage() override;
    void EndProgram() override;
    void FormReplaced() override;
    std::string FieldName(FieldRef field) const override;

    FormCommands& Commands() { return commands_; }
    QString Status() const;
    QPlainTextEdit* GuidanceBox() const { return inform_; }
    const std::string& InformText() const { return informText_; }
    bool Ended() const { return ended_; }

    // The Guidance menu's commands.
    void ShowInformation();
    void ShowHowTo();
    void ShowAbout();

    // File's New, Open, Save, Print and Exit, with their keys: each page
    // window takes them all, every other window Exit.
    const QList<QAction*>& FormActions() const { return formActions_; }
    QAction* ExitAction() const;

    // Utility > CSR XML: the open form as a Cruise Summary Report record.
    void ExportCsrXml();
    // Utility > Import track...: a ship's navigation file into the area
    // slots and the empty dates, and onto the maps.
    void ImportTrack();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildControls();
    void BuildMenus();
    void BuildShortcuts();
    QMenu* AddMenu(const char* name, const char* caption, bool clearsStatus);
    QAction* AddItem(QMenu* menu, const char* name, const char* caption,
                     std::function<void()> action);
    void PlaceGuidanceBox();
    void ShowGuidance(std::string text);
    // Empties the status line and hides the guidance box, giving the focus
    // back to where it was before the box took it.
    void BareSurfaceAction();
    // Runs a form command once the field the user is leaving for it passes.
    void RunFormCommand(const std::function<void()>& command);

    AppContext& context_;
    FormCommands commands_;
    Surface* surface_ = nullptr;
    QTextEdit* title_ = nullptr;    // Text1
    QLabel* logo_ = nullptr;        // Image1
    QTextEdit* status_ = nullptr;   // report
    QTextEdit* address_ = nullptr;  // Text2
    QPlainTextEdit* inform_ = nullptr;
    std::string informText_;
    QPointer<QWidget> beforeGuidance_;
    QMetaObject::Connection focusWatch_;
    QList<QAction*> formActions_;
    bool ended_ = false;
};

}  // namespace kelvas::ui

// SPDX-License-Identifier: Apache-2.0
#pragma once
// A page window of the form, built from its table in pages/: fields, help
// labels, the help box, the menus to the other pages and change tracking.
// The record stays the owner of every field's text; the window shows it and
// hands the user's edits to it.

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/cruise_form.h"
#include "pages/page_layout.h"
#include "ui/window_hub.h"

class QLineEdit;
class QPlainTextEdit;
class QLabel;
class QAction;

namespace kelvas::ui {

class ClickLabel;
class Surface;

class PageWindow : public QMainWindow, public FieldObserver {
    Q_OBJECT
  public:
    PageWindow(AppContext& context, const PageLayout& layout, QWidget* parent = nullptr);
    ~PageWindow() override;

    int Page() const { return layout_.page; }

    // The widget of field `index` (a QLineEdit, or a QPlainTextEdit for the
    // narrative), and the field's text as the widget shows it.
    QWidget* FieldWidget(int index) const;
    QString FieldWidgetText(int index) const;
    // Moves the keyboard focus to field `index` on the user's behalf: its
    // text is selected, and the field left behind has lost the focus, also
    // when this window is not the active one.
    void FocusField(int index);

    // The field the user is in: the one with the keyboard focus, or the one
    // the menu bar took the focus from. -1 when the user is in none.
    int CurrentField() const;
    // Before a command or a page menu acts: the field the user is in is being
    // left, so its test on leaving runs now. False when the field rejected
    // its text; the focus is back in the field then and the command waits.
    bool LeaveCurrentField();
    // Hides `box` (the help box, a list over the page). When it held the
    // focus, the focus goes back to the field the user was in, with its
    // caret where it was and nothing selected, so typing goes on there.
    void HideBox(QWidget* box);

    // Label `index` of the control array `name` ("Lab", "LABA", ...).
    ClickLabel* Label(const std::string& name, int index) const;

    // The help box `inf` and the text it last showed by a help click.
    QPlainTextEdit* HelpBox() const { return helpBox_; }
    const std::string& HelpText() const { return helpText_; }
    void ShowHelp(const std::string& text);
    // F1: the help of the field that has the focus, as a click on its
    // caption shows it.
    void ShowFocusedFieldHelp();

    // The page's client area, whose bare surface hides the help box.
    Surface* ClientArea() const { return surface_; }

    // How much the fonts and fixed sizes grew with the desktop's font.
    double FontScale() const { return fontScale_; }

    // Geometry in twips, as computed once at creation.
    double OuterWidthTwips() const { return W_; }
    double OuterHeightTwips() const { return H_; }
    double LeftMarginTwips() const { return L_; }

    // Resolves a table rectangle to pixels of the client area.
    QRect ToPixels(const Rect& rect, const QString& caption = {}) const;

    void FieldChanged(FieldRef field) override;

  protected:
    AppContext& context() const { return context_; }
    // Adds a top-level menu-bar item that acts on a click.
    QAction* AddMenuAction(const std::string& name, const std::string& caption);

    // A field has really lost the keyboard focus (not to a message box of
    // ours). Pages with checks on leaving a field override this.
    virtual void FieldLostFocus(int index);
    // The test a field runs when it is left, run at once. False when it
    // rejected the text (its message shown, the focus given back).
    virtual bool LeaveField(int) { return true; }
    // The bare surface was clicked; the help box is already hidden.
    virtual void SurfaceClicked() {}
    // Page 3's letters do something else than help.
    virtual void EnquiryLetterClicked(int) {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // F1 and Escape.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildFields();
    // Makes a field of fixed form wide enough for its widest entry, or its
    // font small enough where the row has no room.
    void FitWidestEntry(int index, const QString& entry);
    void BuildLabels();
    void BuildHelpBox();
    void BuildPageMenus();
    void UserEdited(int index);
    void ShowWidgetText(int index);
    int FieldIndexOf(const QObject* widget) const;
    void FieldFocusedIn(int index, Qt::FocusReason reason);
    void FieldFocusedOut(int index);
    // Hides the help box, as a click on the bare surface does.
    void BareSurfaceAction();
    // Gives the focus back to the field the user was in (HideBox).
    void ReturnToField();
    int FirstFieldIndex() const;

    AppContext& context_;
    const PageLayout& layout_;
    double W_ = 0, H_ = 0, L_ = 0;
    double dpiX_ = 96, dpiY_ = 96;
    double fontScale_ = 1;
    Surface* surface_ = nullptr;
    std::vector<QWidget*> fields_;
    std::map<std::pair<std::string, int>, ClickLabel*> labels_;
    QPlainTextEdit* helpBox_ = nullptr;
    std::string helpText_;
    // Set while the window itself writes a widget, so that write is not
    // taken for the user's typing.
    bool showing_ = false;
    // The next field to get the focus has its text selected, whatever
    // brings the focus there: set when the page is shown or the program
    // moves the focus.
    bool selectOnFocus_ = false;
    // The field that last had the focus, and its caret when it lost it.
    int lastField_ = -1;
    int lastCaret_ = 0;
    // The field the menu bar took the focus from, while the bar has it.
    int fieldBeforeMenu_ = -1;
    // Set while the focus goes back to a field: nothing gets selected.
    bool returning_ = false;
};

}  // namespace kelvas::ui

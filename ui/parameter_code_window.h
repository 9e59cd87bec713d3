// SPDX-License-Identifier: Apache-2.0
#pragma once
// The parameter-code picker: the catalogue one discipline at a time; a click
// on an entry puts its code into the first empty RP field of the calling page
// and closes the window.
//
// The window lives from its creation (hidden, by the load of page 3 or 4, or
// shown, by their Parameter-Codes menus) until it is closed; every close, by
// a pick, a return item or the close box, destroys it, so the next opening
// starts afresh with l1 and the first heading.

#include <QMainWindow>
#include <array>
#include <string>

#include "codes/parameter_catalogue.h"
#include "ui/window_hub.h"

class QAction;
class QLineEdit;
class QListWidget;

namespace kelvas::ui {

class ParameterCodeWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Lays the window out for the screen as it is now and fills the lists;
    // the window stays hidden.
    explicit ParameterCodeWindow(AppContext& context, QWidget* parent = nullptr);
    ~ParameterCodeWindow() override;

    // Opens the window from page 3 or 4: sets CallingPage, shows that page's
    // return item only, and shows the window non-modally in front.
    void OpenFrom(int callingPage);

    // The Met, chem, Bio and Geu items: shows list `list` (0 to 3) and its
    // heading, hides the other three.
    void ShowList(int list);

    // A click on entry `row` of list `list`.
    void Pick(int list, int row);

    // Whether the window has been closed; it is deleted soon after.
    bool IsClosed() const { return closed_; }

    // For tests and the hub: the heading `Text1`, list i (l1, l2, L3, L4) and
    // the menu-bar item of that name ("Met" ... "pag4").
    QLineEdit* Heading() const { return heading_; }
    QListWidget* List(int list) const { return lists_.at(list); }
    QAction* MenuItem(const std::string& name) const;

  signals:
    // Emitted once when the window closes, before it is deleted.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The visible list takes the keyboard, with nothing chosen yet.
    void FocusShownList();
    void BuildControls();
    void BuildMenus();
    void ChooseReturnItem();
    void ReturnToPage(int page);

    AppContext& context_;
    // Loaded afresh with every window; the RP test keeps its own copy.
    LoadedParameterCatalogue catalogue_;
    QLineEdit* heading_ = nullptr;  // Text1
    std::array<QListWidget*, 4> lists_{};
    QAction* pag3_ = nullptr;
    QAction* pag4_ = nullptr;
    bool closed_ = false;
    // Whether the user has moved to an entry since the list took the focus.
    bool chosen_ = false;
};

}  // namespace kelvas::ui

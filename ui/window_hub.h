// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the windows need of each other: the one place that creates, shows and
// finds the page windows, the maps and the pickers. Windows are created on
// first use and reached only through here, so no window holds another's
// pointer for longer than a call.

#include <memory>
#include <string>

namespace kelvas {
class CruiseForm;
class FormRules;
namespace track {
struct Track;
}
}  // namespace kelvas

namespace kelvas::ui {

class PageWindow;
class UiPlatform;

class WindowHub {
  public:
    virtual ~WindowHub() = default;

    // The page window (1 to 4), created hidden on first use.
    virtual PageWindow& Page(int page) = 0;
    // Shows the page (creating it first), brings it to the front.
    virtual void ShowPage(int page) = 0;

    // Opens a map window by its key in the map table ("msa", "msg", ...), or
    // brings it to the front when it is open.
    virtual void OpenMap(const std::string& key) = 0;

    // Shows the parameter-code picker for page 3 or 4 (sets CallingPage).
    virtual void ShowParameterPicker(int callingPage) = 0;

    // Shows the converter window, creating it first.
    virtual void ShowConverter() = 0;

    // The track of the open form was imported or forgotten: the open maps
    // draw it anew.
    virtual void TrackChanged() {}
};

// The objects every window works with, owned by the application.
struct AppContext {
    CruiseForm& form;
    FormRules& rules;
    UiPlatform& platform;
    WindowHub& windows;
    // The shared module's two scalars: the square code of the last pointer
    // move over any map, and the page that picked parameter codes go to.
    std::string currentSquareCode;
    int callingPage = 0;
    // The track imported for the open form, which the maps draw and the
    // CSR record carries; none until Utility > Import track, and again once
    // another form is opened or the form is cleared.
    std::shared_ptr<const track::Track> track = {};
};

}  // namespace kelvas::ui

// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the windows need of each other: the one place that creates, shows and
// finds the page windows, the maps and the pickers. Windows are created on
// first use and reached only through here, so no window holds another's
// pointer for longer than a call.

#include <memory>
#include <string>
#include <utility>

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

// What the windows share besides the form: the square the pointer last
// moved over on any map, which a click there adds, and the page that picked
// parameter codes go to. Each is written where it is decided (a map's
// pointer move; a page that loads or opens the picker) and read where it is
// used, through these calls only.
class SharedChoices {
  public:
    const std::string& SquareUnderPointer() const { return squareUnderPointer_; }
    void PointerOverSquare(std::string code) { squareUnderPointer_ = std::move(code); }

    // 3 or 4; 0 before any page that takes codes has loaded.
    int CodePage() const { return codePage_; }
    void SendCodesTo(int page) { codePage_ = page; }

    // The track imported for the open form, which the maps draw and the
    // CSR record carries; none until Utility > Import track, and again once
    // another form is opened or made.
    const track::Track* ImportedTrack() const { return track_.get(); }
    void SetImportedTrack(std::shared_ptr<const track::Track> track) { track_ = std::move(track); }

  private:
    std::string squareUnderPointer_;
    int codePage_ = 0;
    std::shared_ptr<const track::Track> track_;
};

// The objects every window works with, owned by the application.
struct AppContext {
    CruiseForm& form;
    FormRules& rules;
    UiPlatform& platform;
    WindowHub& windows;
    SharedChoices shared{};
};

}  // namespace kelvas::ui

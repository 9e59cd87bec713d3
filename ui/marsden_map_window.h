// SPDX-License-Identifier: Apache-2.0
#pragma once
// A Marsden map window: one class for all eight maps, driven by the map
// table. The pointer shows position and square in the read-out box; a click
// marks the cell with a star and adds its square to page 2's area slots.

#include <QMainWindow>
#include <string>

#include "core/cruise_form.h"
#include "location/map_table.h"
#include "ui/window_hub.h"

class QLineEdit;

namespace kelvas::ui {

class MapSurface;

class MarsdenMapWindow : public QMainWindow, private FieldObserver {
    Q_OBJECT
  public:
    // `key` names a map of the table ("msa", ...); throws std::invalid_argument
    // for any other. The window deletes itself when it is closed, unless its
    // owner keeps it to load another map into.
    MarsdenMapWindow(AppContext& context, const std::string& key, QWidget* parent = nullptr);
    ~MarsdenMapWindow() override;

    // Makes a closed window the new window of map `key`, as if it had just
    // been created: caption, menus, a clean grid, the read-out box in its
    // place. A new window's first frame fills a backing store of several
    // megabytes that the system has to find first; a closed window's is
    // there already. Throws std::invalid_argument for a key of no map.
    void Load(const std::string& key);

    const MarsdenMap& Map() const { return *map_; }
    // The read-out box `Text1`.
    QLineEdit* Readout() const { return readout_; }
    // The client area, in grid units.
    MapSurface* Surface() const { return surface_; }

    // Closed and waiting for the event loop to delete it: a hub must open a
    // new window rather than show this one again.
    bool IsClosed() const { return closed_; }

  signals:
    void closed(MarsdenMapWindow* window);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // An area slot's square is shaded while a track is loaded.
    void FieldChanged(FieldRef field) override;
    void PaintCruise(QPainter& painter, const QSize& size) const;
    void PointerMoved(float x, float y);
    void Pressed(int button, int shiftState);
    void Navigate(const MapMenuItem& item);

    AppContext& context_;
    const MarsdenMap* map_ = nullptr;
    MapSurface* surface_ = nullptr;
    QLineEdit* readout_ = nullptr;
    bool closed_ = false;
};

// For the window hub: a new map window for `key`, not yet shown, or nullptr
// when the table has no such map.
MarsdenMapWindow* CreateMarsdenMapWindow(AppContext& context, const std::string& key);

}  // namespace kelvas::ui

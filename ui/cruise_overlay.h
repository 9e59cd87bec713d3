// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a Marsden map draws of the cruise while a track is loaded: the
// squares of page 2's area slots shaded, and the track as a line over the
// chart. Drawn as a step of its own in every paint, after the picture and
// before the stars.

#include <QColor>
#include <string>
#include <vector>

#include "location/map_table.h"
#include "track/track.h"

class QPainter;
class QSize;

namespace kelvas::ui {

inline const QColor kTrackColour{200, 0, 0};
inline const QColor kSlotSquareColour{0, 90, 200, 60};
inline const QColor kSlotSquareEdgeColour{0, 70, 170};

// Paints onto a map surface of `size` pixels showing `map`: the Marsden
// squares among `areaEntries` (the texts of the area slots; other entries
// are passed over) and the line of `track`.
void PaintCruiseOverlay(QPainter& painter, const QSize& size, const MarsdenMap& map,
                        const std::vector<std::string>& areaEntries, const track::Track& track);

}  // namespace kelvas::ui

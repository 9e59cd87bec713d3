// SPDX-License-Identifier: Apache-2.0
#pragma once
// Draws the printed report onto a painter: in character columns, in a
// fixed-pitch font sized so that the report's widest line fits the page, a
// new page whenever the next line does not fit, and no headers or footers.
// The printed columns are those of the plain-text report.

#include <functional>

#include "core/report.h"

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace kelvas::ui {

// Draws the report with a painter that is already active on its device,
// inside `area` (device coordinates; the top of the first page); the
// report's font is left set on the painter. `newPage` is
// called when the next line does not fit; it returns false when no new page
// could be started, which ends the drawing. Returns false then.
bool DrawReport(const Report& report, QPainter& painter, const QRectF& area,
                const std::function<bool()>& newPage);

// One print job on a printer or a PDF writer: begins it, draws the report
// on as many pages as it needs and ends it. Returns 0, or the error number
// when the job could not be started or finished.
int PrintReportOn(QPagedPaintDevice& device, const Report& report);

}  // namespace kelvas::ui

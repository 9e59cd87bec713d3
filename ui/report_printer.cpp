// SPDX-License-Identifier: Apache-2.0
// The printed report on a painter: placed runs drawn at their columns.
#include "ui/report_printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRectF>
#include <QString>
#include <algorithm>

#include "core/error_numbers.h"

namespace kelvas::ui {
namespace {

// The report is laid out in character columns; its long texts are printed
// in pieces of 70 characters at column 5, so its lines are at least this
// wide.
constexpr int kLayoutColumns = 74;
// A font smaller than this is no longer read comfortably; a report with a
// line wider than fits at this size breaks that line instead.
constexpr double kMinPointSize = 7.0;
// Margins below this are widened; larger ones, chosen by the user or needed
// by the printer, are kept.
constexpr double kMinMarginMm = 15.0;
// A text too long for the page continues below itself when at least this
// many columns are left there, else at the left margin.
constexpr int kMinContinuationColumns = 20;

using CodePoints = QList<uint>;

// The columns the report needs: its widest line, one column a character.
int LayoutColumns(const std::vector<PlacedLine>& lines) {
    int columns = kLayoutColumns;
    for (const PlacedLine& line : lines) {
        for (const PlacedText& run : line.runs) {
            const int length = static_cast<int>(QString::fromStdString(run.text).toUcs4().size());
            columns = std::max(columns, run.column - 1 + length);
        }
    }
    return columns;
}

double CharAdvance(const QFont& font, QPaintDevice* device) {
    return QFontMetricsF(font, device).horizontalAdvance(QLatin1Char('M'));
}

// A fixed-pitch font at the size where `columns` characters fill `width`.
QFont FittingFont(QPaintDevice* device, double width, int columns) {
    QFont font;
    font.setFamilies({"Courier New", "Liberation Mono", "DejaVu Sans Mono", "Nimbus Mono PS",
                      "Courier", "Monospace"});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    constexpr double kProbePoints = 100;
    font.setPointSizeF(kProbePoints);
    const double pitch = width / columns;
    double points = std::max(kMinPointSize, kProbePoints * pitch / CharAdvance(font, device));
    font.setPointSizeF(points);
    // Sizes are rounded to the device's pixels: step down until the line fits.
    while (points > kMinPointSize && CharAdvance(font, device) > pitch) {
        points = std::max(kMinPointSize, points - 0.1);
        font.setPointSizeF(points);
    }
    return font;
}

class ReportPainter {
  public:
    ReportPainter(QPainter& painter, const QRectF& area, const std::function<bool()>& newPage,
                  int columns)
        : painter_(painter),
          area_(area),
          newPage_(newPage),
          font_(FittingFont(painter.device(), area.width(), columns)),
          metrics_(font_, painter.device()),
          column_(metrics_.horizontalAdvance(QLatin1Char('M'))),
          pageColumns_(std::max(1, static_cast<int>(area.width() / column_ + 1e-9))),
          lineHeight_(metrics_.lineSpacing()),
          y_(area.top()) {
        painter_.setFont(font_);
    }

    bool Draw(const std::vector<PlacedLine>& lines) {
        for (const PlacedLine& line : lines) {
            if (!BeginLine()) return false;
            for (const PlacedText& run : line.runs) {
                if (!DrawRun(run)) return false;
            }
            y_ += lineHeight_;
        }
        return true;
    }

  private:
    // Starts a printed line at y_, on a new page when it would not fit.
    bool BeginLine() {
        if (y_ + lineHeight_ <= area_.bottom() || y_ <= area_.top()) return true;
        if (!newPage_()) return false;
        y_ = area_.top();
        return true;
    }

    bool NextPrintedLine() {
        y_ += lineHeight_;
        return BeginLine();
    }

    // A run stands at its column and never reaches the next run, which the
    // layout starts after it. Only a line wider than the page is broken, at
    // a blank where there is one, going on over as many printed lines as it
    // needs.
    bool DrawRun(const PlacedText& run) {
        if (run.text.empty()) return true;
        CodePoints text = QString::fromStdString(run.text).toUcs4();
        int column = run.column;
        if (column > pageColumns_) {
            // A column beyond the page's width: the run goes on below.
            if (!NextPrintedLine()) return false;
            column = 1;
        }
        const int continuation = pageColumns_ - column + 1 >= kMinContinuationColumns ? column : 1;
        while (true) {
            const qsizetype fit = pageColumns_ - column + 1;
            if (fit >= text.size()) {
                DrawText(column, text);
                return true;
            }
            qsizetype cut = fit;
            qsizetype resume = fit;
            const qsizetype blank = text.lastIndexOf(uint(' '), fit);
            if (blank > 0) {
                cut = blank;
                resume = blank + 1;
            }
            DrawText(column, text.first(cut));
            text = text.sliced(resume);
            if (text.isEmpty()) return true;
            if (!NextPrintedLine()) return false;
            column = continuation;
        }
    }

    // Every character at its own column, so the columns stay straight even
    // where a glyph comes from a fallback font of another width.
    void DrawText(int column, const CodePoints& text) {
        const double baseline = y_ + metrics_.ascent();
        for (qsizetype k = 0; k < text.size(); ++k) {
            if (text[k] == uint(' ')) continue;
            const char32_t c = text[k];
            painter_.drawText(
                QPointF(area_.left() + static_cast<double>(column - 1 + k) * column_, baseline),
                QString::fromUcs4(&c, 1));
        }
    }

    QPainter& painter_;
    QRectF area_;
    const std::function<bool()>& newPage_;
    QFont font_;
    QFontMetricsF metrics_;
    double column_;
    int pageColumns_;
    double lineHeight_;
    double y_;
};

}  // namespace

bool DrawReport(const Report& report, QPainter& painter, const QRectF& area,
                const std::function<bool()>& newPage) {
    const std::vector<PlacedLine> lines = PlaceReport(report);
    ReportPainter reportPainter(painter, area, newPage, LayoutColumns(lines));
    return reportPainter.Draw(lines);
}

int PrintReportOn(QPagedPaintDevice& device, const Report& report) {
    const QMarginsF margins = device.pageLayout().margins(QPageLayout::Millimeter);
    const QMarginsF wanted(
        std::max(margins.left(), kMinMarginMm), std::max(margins.top(), kMinMarginMm),
        std::max(margins.right(), kMinMarginMm), std::max(margins.bottom(), kMinMarginMm));
    if (wanted != margins) device.setPageMargins(wanted, QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device)) return kErrDeviceIo;
    // The painter's origin is the top left corner of the printable area.
    const QRectF area(0, 0, device.width(), device.height());
    const bool drawn = DrawReport(report, painter, area, [&device] { return device.newPage(); });
    const bool ended = painter.end();
    const auto* printer = dynamic_cast<const QPrinter*>(&device);
    if (!drawn || !ended || (printer && printer->printerState() == QPrinter::Error)) {
        return kErrDeviceIo;
    }
    return 0;
}

}  // namespace kelvas::ui

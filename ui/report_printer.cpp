// The printed report on a painter: placed runs drawn at their columns.
#include "ui/report_printer.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <optional>

#include "core/error_numbers.h"

namespace kelvas::ui {
namespace {

// Room kept free before the next run of a line, in columns.
constexpr double kRunGapColumns = 0.5;
// Margins below this are widened; larger ones, chosen by the user or needed
// by the printer, are kept.
constexpr double kMinMarginMm = 15.0;
// A text too long for the page continues below itself when at least this
// many columns are left there, else at the left margin.
constexpr double kMinContinuationColumns = 20;

class ReportPainter {
  public:
    ReportPainter(QPainter& painter, const QRectF& area, const std::function<bool()>& newPage)
        : painter_(painter),
          area_(area),
          newPage_(newPage),
          metrics_(painter.font(), painter.device()),
          column_(metrics_.averageCharWidth()),
          lineHeight_(metrics_.lineSpacing()),
          y_(area.top()) {}

    bool Draw(const std::vector<PlacedLine>& lines) {
        for (const PlacedLine& line : lines) {
            if (!BeginLine()) return false;
            for (std::size_t i = 0; i < line.runs.size(); ++i) {
                if (!DrawRun(line, i)) return false;
            }
            y_ += lineHeight_;
        }
        return true;
    }

  private:
    double ColumnX(int column) const { return area_.left() + (column - 1) * column_; }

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

    // The x where the next run with text begins, if any.
    std::optional<double> NextRunX(const PlacedLine& line, std::size_t i) const {
        for (std::size_t j = i + 1; j < line.runs.size(); ++j) {
            if (!line.runs[j].text.empty()) return ColumnX(line.runs[j].column);
        }
        return std::nullopt;
    }

    bool DrawRun(const PlacedLine& line, std::size_t i) {
        const PlacedText& run = line.runs[i];
        if (run.text.empty()) return true;
        const QString text = QString::fromStdString(run.text);
        double x = ColumnX(run.column);
        if (x + column_ > area_.right()) {
            // A column beyond the page's width: the run goes on below.
            if (!NextPrintedLine()) return false;
            x = area_.left();
        }
        const std::optional<double> nextX = NextRunX(line, i);
        const double width = metrics_.horizontalAdvance(text);
        if (nextX && *nextX + column_ <= area_.right()) {
            // Glyphs wider than the average would run into the next column's
            // text; squeeze them into their columns instead.
            const double room = *nextX - kRunGapColumns * column_ - x;
            DrawText(x, text, width > room && width > 0 ? room / width : 1.0);
            return true;
        }
        return DrawWrapped(x, text);
    }

    // A text longer than the page is wide goes on over as many printed lines
    // as it needs, broken at a blank where there is one.
    bool DrawWrapped(double x, QString text) {
        const double continuationX =
            area_.right() - x >= kMinContinuationColumns * column_ ? x : area_.left();
        while (true) {
            const qsizetype fit = FittingLength(text, area_.right() - x);
            if (fit >= text.size()) {
                DrawText(x, text, 1.0);
                return true;
            }
            qsizetype cut = fit;
            qsizetype resume = fit;
            const qsizetype blank = text.lastIndexOf(' ', fit);
            if (blank > 0) {
                cut = blank;
                resume = blank + 1;
            }
            DrawText(x, text.left(cut), 1.0);
            text = text.mid(resume);
            if (text.isEmpty()) return true;
            if (!NextPrintedLine()) return false;
            x = continuationX;
        }
    }

    // The longest start of `text` no wider than `room`, at least one character.
    qsizetype FittingLength(const QString& text, double room) const {
        qsizetype low = 1;
        qsizetype high = text.size();
        while (low < high) {
            const qsizetype mid = (low + high + 1) / 2;
            if (metrics_.horizontalAdvance(text.left(mid)) <= room) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        if (low < text.size() && text.at(low).isLowSurrogate()) {
            low = low > 1 ? low - 1 : low + 1;
        }
        return low;
    }

    void DrawText(double x, const QString& text, double squeeze) {
        const double baseline = y_ + metrics_.ascent();
        if (squeeze >= 1.0) {
            painter_.drawText(QPointF(x, baseline), text);
            return;
        }
        painter_.save();
        painter_.translate(x, baseline);
        painter_.scale(squeeze, 1.0);
        painter_.drawText(QPointF(0, 0), text);
        painter_.restore();
    }

    QPainter& painter_;
    QRectF area_;
    const std::function<bool()>& newPage_;
    QFontMetricsF metrics_;
    double column_;
    double lineHeight_;
    double y_;
};

}  // namespace

bool DrawReport(const Report& report, QPainter& painter, const QRectF& area,
                const std::function<bool()>& newPage) {
    ReportPainter reportPainter(painter, area, newPage);
    return reportPainter.Draw(PlaceReport(report));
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

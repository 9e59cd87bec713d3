// SPDX-License-Identifier: Apache-2.0
// File > Print and the report drawn on a painter: PDF output, pages, failures.
#include "ui/print_command.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <stdexcept>

#include "core/cruise_form.h"
#include "core/report.h"
#include "pages/form_rules.h"
#include "support/fault_injection.h"
#include "ui/print_dialog.h"
#include "ui/report_pdf.h"
#include "ui/report_printer.h"
#include "ui/scripted_ui_platform.h"
#include "ui/window_hub.h"

namespace kelvas::testing {
namespace {

// Printing needs no window; any use of one is a fault.
class NoWindows : public ui::WindowHub {
  public:
    ui::PageWindow& Page(int) override { throw std::logic_error("Print touched a window"); }
    void ShowPage(int) override { ADD_FAILURE() << "Print showed a page"; }
    void OpenMap(const std::string&) override { ADD_FAILURE() << "Print opened a map"; }
    void ShowParameterPicker(int) override { ADD_FAILURE() << "Print showed the picker"; }
    void ShowConverter() override { ADD_FAILURE() << "Print showed the converter"; }
};

// Pages of a PDF as Qt writes them: one "/Type /Page" dictionary each.
int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF")) return -1;
    return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                            bytes.count("/Type /Page/") + bytes.count("/Type /Page "));
}

class PrintCommand : public ::testing::Test {
  protected:
    PrintCommand() : rules(form, platform), ctx{form, rules, platform, windows} {
        form.SetRules(&rules);
    }
    ~PrintCommand() override { form.SetRules(nullptr); }

    QString File(const char* name) const { return dir.filePath(name); }

    // Every row with the longest descriptions printed: several pages.
    void FillEveryPage3Row() {
        for (int r = 0; r < kObservationRowCount; ++r) {
            form.SetText(ObservationRow(r).rp, "H10");
            form.SetText(ObservationRow(r).description, std::string(1050, 'd'));
        }
    }

    QTemporaryDir dir;
    CruiseForm form;
    ScriptedUiPlatform platform;
    FormRules rules;
    NoWindows windows;
    ui::AppContext ctx;
};

TEST_F(PrintCommand, PrintsToThePdfChosenAndSaysPrintCompleted) {
    form.SetText(kFormId, "AB");
    form.SetText(kShipName, "Polar Star");
    form.SetChanged(0);
    platform.ExpectPrintDialog(File("report.pdf").toStdString());
    platform.ExpectMessage("Print Completed");
    ui::RunPrintCommand(ctx);
    EXPECT_EQ(platform.busyLog, (std::vector<bool>{true, false}));
    EXPECT_EQ(PdfPageCount(File("report.pdf")), 1);
    // Printing reads the record and changes nothing.
    EXPECT_EQ(form.Changed(), 0);
}

TEST_F(PrintCommand, LongReportFillsSeveralPagesAsTheCliPdfDoes) {
    FillEveryPage3Row();
    platform.ExpectPrintDialog(File("printed.pdf").toStdString());
    platform.ExpectMessage("Print Completed");
    ui::RunPrintCommand(ctx);
    const int printed = PdfPageCount(File("printed.pdf"));
    EXPECT_GT(printed, 1);

    EXPECT_EQ(ui::RenderReportLinesToPdf(BuildReport(form), File("cli.pdf").toStdString()), "");
    EXPECT_EQ(PdfPageCount(File("cli.pdf")), printed);
}

TEST_F(PrintCommand, CancelledDialogEndsSilently) {
    platform.ExpectPrintDialogCancelled();
    ui::RunPrintCommand(ctx);
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_TRUE(platform.busyLog.empty());
}

TEST_F(PrintCommand, PdfThatCannotBeWrittenShowsTheErrorNumberAndClearsTheHourglass) {
    platform.ExpectPrintDialog(File("missing-dir/report.pdf").toStdString());
    // The program writes the PDF itself, so the number is the real one.
    platform.ExpectMessage("Error  76");
    ui::RunPrintCommand(ctx);
    EXPECT_EQ(platform.busyLog, (std::vector<bool>{true, false}));
    EXPECT_FALSE(QFile::exists(File("missing-dir/report.pdf")));
}

TEST_F(PrintCommand, PdfThatDoesNotFitIsAnErrorAndTheEarlierPdfStays) {
    FillEveryPage3Row();
    const QString path = File("report.pdf");
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier PDF");
    }
    platform.ExpectPrintDialog(path.toStdString());
    // A write past the limit fails as on a full disk (EFBIG), not "Print Completed".
    platform.ExpectMessage("Error  57");
    {
        FileSizeCap cap(4096);
        ui::RunPrintCommand(ctx);
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the earlier PDF"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"})
        << "no temporary left";
}

TEST(ReportPdf, UnwritablePathIsAnErrorText) {
    CruiseForm form;
    EXPECT_NE(ui::RenderReportLinesToPdf(BuildReport(form), "/nonexistent/dir/report.pdf"), "");
}

// Rows of the image that hold any ink.
std::vector<int> InkedRows(const QImage& image) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

TEST(DrawReport, StartsANewPageWhenTheNextLineDoesNotFit) {
    Report report(25, ReportLine{{{5, ""}, {0, "line"}}});
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QFontMetricsF metrics(painter.font(), &image);
    const int perPage = static_cast<int>(image.height() / metrics.lineSpacing());
    ASSERT_GT(perPage, 0);
    int pages = 1;
    const bool drawn = ui::DrawReport(report, painter, QRectF(image.rect()), [&] {
        ++pages;
        return true;
    });
    EXPECT_TRUE(drawn);
    EXPECT_EQ(pages, (25 + perPage - 1) / perPage);

    // A device that cannot start another page ends the drawing with false.
    EXPECT_FALSE(ui::DrawReport(report, painter, QRectF(image.rect()), [] { return false; }));
}

// The x of the rightmost ink of the image, -1 for none.
int RightmostInk(const QImage& image) {
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) return x;
        }
    }
    return -1;
}

struct Drawn {
    QImage image;
    double column = 0;  // the printed width of one column
    double lineHeight = 0;
};

Drawn Draw(const Report& report, QSize size) {
    Drawn drawn{QImage(size, QImage::Format_RGB32)};
    drawn.image.fill(Qt::white);
    QPainter painter(&drawn.image);
    EXPECT_TRUE(ui::DrawReport(report, painter, QRectF(drawn.image.rect()), [] { return true; }));
    const QFontMetricsF metrics(painter.font(), &drawn.image);
    drawn.column = metrics.horizontalAdvance('M');
    drawn.lineHeight = metrics.lineSpacing();
    EXPECT_TRUE(painter.font().fixedPitch());
    EXPECT_NEAR(metrics.horizontalAdvance('i'), drawn.column, 0.01);
    return drawn;
}

TEST(DrawReport, ColumnsStayStraightWhateverTheCharactersBeforeThem) {
    // The mark at column 30 after twenty wide, twenty narrow and no letters.
    const Report lines[] = {
        Report{ReportLine{{{10, ""}, {0, "MMMMMMMMMMMMMMMMMMMM|"}}}},
        Report{ReportLine{{{10, ""}, {0, "iiiiiiiiiiiiiiiiiiii|"}}}},
        Report{ReportLine{{{30, ""}, {0, "|"}}}},
    };
    std::vector<int> marks;
    double column = 0;
    for (const Report& report : lines) {
        const Drawn drawn = Draw(report, QSize(800, 40));
        marks.push_back(RightmostInk(drawn.image));
        column = drawn.column;
    }
    EXPECT_NEAR(marks[0], marks[2], 1);
    EXPECT_NEAR(marks[1], marks[2], 1);
    // Column 30 begins 29 columns in; the mark stands inside it.
    EXPECT_GE(marks[2], 29 * column - 1);
    EXPECT_LE(marks[2], 30 * column + 1);
}

TEST(DrawReport, TheFontFitsTheWidestLineOnThePage) {
    struct Case {
        int widest;      // characters of the widest line
        double columns;  // the columns the page is divided into
    };
    // A report is at least as wide as its long texts' 70-character pieces at
    // column 5; a wider line makes the font smaller.
    for (const Case& c : {Case{40, 74}, Case{74, 74}, Case{120, 120}}) {
        SCOPED_TRACE(c.widest);
        const Report report{ReportLine{{{0, std::string(c.widest - 1, 'x') + "|"}}}};
        const Drawn drawn = Draw(report, QSize(1200, 200));
        EXPECT_LE(drawn.column, 1200 / c.columns);
        EXPECT_GE(drawn.column, 1200 / c.columns - 1);
        // The whole line on one printed line.
        const std::vector<int> rows = InkedRows(drawn.image);
        ASSERT_FALSE(rows.empty());
        EXPECT_LT(rows.back() - rows.front(), drawn.lineHeight);
        EXPECT_LT(RightmostInk(drawn.image), 1200);
    }
}

TEST(DrawReport, LineLongerThanThePageGoesOnBelowInsteadOfBeingCut) {
    // All area slots filled make a line far wider than a narrow page.
    CruiseForm form;
    for (int j = 0; j < kAreaSlotCount; ++j) form.SetText(AreaSlot(j), "145;123");
    const Report areaOnly = [&] {
        const Report all = BuildReport(form);
        for (const ReportLine& line : all) {
            if (line.items.size() > 1 && line.items[1].text == "Marsden Squares..")
                return Report{line};
        }
        return Report{};
    }();
    ASSERT_EQ(areaOnly.size(), 1u);
    const Drawn drawn = Draw(areaOnly, QSize(300, 400));
    const QImage& image = drawn.image;
    const double lineHeight = drawn.lineHeight;
    const std::vector<int> rows = InkedRows(image);
    ASSERT_FALSE(rows.empty());
    EXPECT_GT(rows.back() - rows.front(), 2 * lineHeight);
    // Nothing is drawn at the right edge: the text was broken before it.
    for (int y = 0; y < image.height(); ++y) {
        EXPECT_GE(qGray(image.pixel(image.width() - 1, y)), 128) << y;
    }
}

TEST(PrintDialog, WithoutAPrinterOffersAPdfFile) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    QTemporaryDir dir;
    const QString path = dir.filePath("chosen");
    bool dialogSeen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        dialogSeen = true;
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    QPrinter printer;
    EXPECT_EQ(ui::ShowQtPrintDialog(printer, nullptr), 0);
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), path + ".pdf");

    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
        }
    });
    QPrinter cancelled;
    EXPECT_EQ(ui::ShowQtPrintDialog(cancelled, nullptr), kErrDialogCancelled);
}

}  // namespace
}  // namespace kelvas::testing

// Renders a report into a PDF file through the same print job as File > Print.
#include "ui/report_pdf.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrinter>
#include <QString>

#include "core/text.h"
#include "ui/report_printer.h"

namespace kelvas::ui {
namespace {

// Fonts need a GUI application. kelvas-cli has none of its own, so the first
// PDF it renders starts one; without a display it draws off screen.
bool EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "kelvas-cli";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends; the fonts it loaded are used to the last.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return app != nullptr;
}

}  // namespace

std::string RenderReportLinesToPdf(const Report& report, const std::string& path) {
    if (!EnsureGuiApplication()) return "PDF output needs a GUI application";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    if (int error = PrintReportOn(printer, report); error != 0) {
        return "cannot write the PDF file (Error " + SignedNumberText(error) + ")";
    }
    return {};
}

}  // namespace kelvas::ui

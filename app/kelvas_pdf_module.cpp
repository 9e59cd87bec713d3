// SPDX-License-Identifier: Apache-2.0
// kelvas-pdf.so: the PDF renderer that kelvas-cli loads for report --pdf,
// the one part of kelvas-cli that needs Qt.
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "cli/pdf_module.h"
#include "core/error_numbers.h"
#include "core/error_words.h"
#include "ui/report_pdf.h"

namespace {

// Qt's notes (a missing runtime directory and the like) are no message of
// this program's; only a fatal one ends it, as Qt would.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        fprintf(stderr, "kelvas-cli: report: %s\n", qPrintable(text));
        abort();
    }
}

// Fonts need a GUI application. It draws off screen, whatever DISPLAY says:
// a PDF needs no display, and one that is named but gone must not matter.
bool EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    }
    qInstallMessageHandler(QuietMessages);
    static int argc = 3;
    static char name[] = "kelvas-cli";
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argv[] = {name, platformOption, offscreen, nullptr};
    // Lives until the process ends; the fonts it loaded are used to the last.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return app != nullptr;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int kelvas_render_report_pdf(
    const kelvas::Report* report, std::string* pdf, std::string* problem) {
    if (!EnsureGuiApplication()) {
        *problem = "PDF output needs a GUI application";
        return 1;
    }
    QByteArray bytes;
    if (int error = kelvas::ui::RenderReportPdf(*report, kelvas::ui::DefaultPdfPage(), bytes);
        error != 0) {
        *problem = kelvas::ErrorWords(error);
        return 1;
    }
    pdf->assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return 0;
}

// The entry's type is the one kelvas-cli looks it up by.
static_assert(std::is_same_v<decltype(&kelvas_render_report_pdf), kelvas::cli::PdfModuleEntry>);

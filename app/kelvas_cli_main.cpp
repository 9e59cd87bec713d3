// main() of kelvas-cli: hands the arguments to the command table.
#include <iostream>

#include "cli/commands.h"
#include "core/safe_file.h"
#include "ui/report_pdf.h"

int main(int argc, char** argv) {
    kelvas::RemoveTemporaryFilesOnSignals();
    kelvas::cli::SetPdfRenderer(kelvas::ui::RenderReportLinesToPdf);
    kelvas::cli::Args args(argv + 1, argv + argc);
    return kelvas::cli::RunCli(args, std::cout, std::cerr);
}

// SPDX-License-Identifier: Apache-2.0
// kelvas-cli report: the printed summary report of a form file, as text or PDF.
#include <ostream>

#include "cli/commands.h"
#include "cli/form_input.h"
#include "cli/messages.h"
#include "cli/pdf_module.h"
#include "cli/recording_platform.h"
#include "core/report.h"
#include "core/safe_file.h"

namespace kelvas::cli {

int RunReport(const Invocation& call, Io& io) {
    const std::string& name = call.operands[0];
    const std::string* pdfName = call.Option("pdf");
    if (pdfName && IsTheInputFile(name, *pdfName)) {
        Say(io, call.command->name, OutputName(*pdfName),
            "is the form to report on; nothing has been written");
        return kExitFailure;
    }
    // Read as Open reads, into a fresh record with no page checks: the
    // report shows what the file holds. The format warning is said, and the
    // report printed all the same.
    CruiseForm form;
    RecordingPlatform platform;
    io.workingOn = InputName(name);
    const IoError error = LoadForm(name, form, platform, io);
    for (const Message& m : platform.messages) {
        Say(io, call.command->name, InputName(name), m.text);
    }
    if (error) return Fail(io, call, InputName(name), error);

    const Report report = BuildReport(form);
    if (pdfName) {
        io.workingOn = OutputName(*pdfName);
        std::string pdf;
        if (std::string problem = RenderReportPdf(report, pdf); !problem.empty()) {
            Say(io, call.command->name, OutputName(*pdfName), problem);
            return kExitFailure;
        }
        // The PDF alone on standard output, nothing mixed into it.
        if (*pdfName == kStdStreamName) {
            io.out.write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
            return kExitOk;
        }
        // Into a temporary file beside it that replaces the earlier PDF only
        // when all of it has reached the disk.
        const IoError written = ReplaceFileAtomically(*pdfName, [&pdf](std::ostream& file) {
            file.write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
            return 0;
        });
        if (written) return Fail(io, call, OutputName(*pdfName), written);
    }
    for (const std::string& line : ReportAsText(report)) io.out << line << "\n";
    return kExitOk;
}

}  // namespace kelvas::cli

// SPDX-License-Identifier: Apache-2.0
// kelvas-cli convert: a directory's form files into one exchange file,
// without questions, for scripts and data centres.
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/messages.h"
#include "convert/convert_directory.h"
#include "convert/convert_messages.h"
#include "convert/form_file_list.h"
#include "convert/output_target.h"
#include "core/text.h"

namespace kelvas::cli {
namespace {

// The window's closing line names the file; standard output is no file.
constexpr const char* kOutputOnStdoutLine = "Output is on standard output";

}  // namespace

int RunConvert(const Invocation& call, Io& io) {
    const std::string& directory = call.operands[0];
    const std::string sourceDir = SourceDirOf(directory);
    const std::string* output = call.Option("output");
    const std::string outputPath = output ? *output : sourceDir + kExchangeFileName;
    const bool toStdout = outputPath == kStdStreamName;

    io.workingOn = InputName(directory);
    FormFileListing listing = ListFormFiles(directory);
    if (listing.error != 0) return Fail(io, call, InputName(directory), listing.Error());
    // Nothing to convert is no reason to empty an exchange file that may
    // hold the last run's forms; a script hears of it from the exit code.
    if (listing.names.empty()) {
        Say(io, call.command->name, InputName(directory),
            "holds no form files; nothing has been converted" +
                (toStdout ? std::string() : ", and " + OutputName(outputPath) + " is unchanged"));
        return kExitFailure;
    }

    if (!toStdout && IsOneOfTheForms(outputPath, sourceDir, listing.names)) {
        Say(io, call.command->name, OutputName(outputPath),
            "is one of the forms to convert; nothing has been converted");
        return kExitFailure;
    }

    FormLines formLines;
    // The converter's own lines, as the window shows them, one line each.
    auto notice = [&](const std::string& message) {
        io.err << OneLine(message) << "\n" << std::flush;
    };
    ConversionOutcome outcome =
        toStdout ? ConvertFormFiles(sourceDir, listing.names, io.out, formLines, notice)
                 : ConvertFormFiles(sourceDir, listing.names, outputPath, formLines, notice,
                                    WhenNoneConverted::KeepEarlier);
    if (!outcome.stoppedAt.empty()) {
        // The machine failed, not a form: no exchange file is better than
        // one that silently lacks forms.
        notice(StoppedConversionText(outcome.stoppedAt, outcome.stopErrno, OutputName(outputPath)));
        return kExitFailure;
    }
    if (toStdout) {
        // Only a write fails a conversion to a stream, and the flush tells it.
        if (outcome.error != 0 || !io.out.flush()) {
            return FlushOutput(io, call.command->name, kExitOk);
        }
    }
    if (outcome.error != 0) {
        return Fail(io, call, OutputName(outputPath), IoError{outcome.error, outcome.errnoValue});
    }
    // Form files of which none converts (each said why above) are an empty
    // conversion too: it changes nothing and fails, as for no form files.
    if (outcome.formsConverted == 0) {
        Say(io, call.command->name, InputName(directory),
            "none of its form files could be converted; nothing has been converted" +
                (toStdout ? std::string() : ", and " + OutputName(outputPath) + " is unchanged"));
        return kExitFailure;
    }
    // With the exchange file on standard output, that carries nothing else.
    std::ostream& closing = toStdout ? io.err : io.out;
    closing << ClosingCountLine(outcome.formsConverted) << "\n"
            << (toStdout ? kOutputOnStdoutLine : OneLine(ClosingPathLine(outputPath))) << "\n";
    return kExitOk;
}

}  // namespace kelvas::cli

// The conversion of a directory's form files.
#include "convert/convert_directory.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "convert/convert_messages.h"
#include "convert/exchange_record.h"
#include "core/cp1252.h"
#include "core/error_numbers.h"
#include "core/safe_file.h"

namespace kelvas {

ConversionOutcome ConvertFormFiles(const std::string& sourceDir,
                                   const std::vector<std::string>& fileList, std::ostream& out,
                                   FormLines& formLines, const RejectedFileNotice& notice) {
    ConversionOutcome outcome;
    std::string record;
    std::ifstream in;
    for (const std::string& name : fileList) {
        const std::string path = sourceDir + name;
        in.open(std::filesystem::path(path), std::ios::binary);
        if (!in.is_open()) {
            notice(UnreadableFileText(path));
            continue;
        }
        FormReadResult result = ReadFormLines(in, formLines);
        in.close();
        in.clear();
        if (result != FormReadResult::Compatible) {
            formLines.Clear();
            notice(result == FormReadResult::Unreadable ? UnreadableFileText(path)
                                                        : IncompatibleFormatText(path));
            continue;
        }
        NormaliseFormLines(formLines);
        record.clear();
        AppendExchangeRecord(formLines, record);
        const bool ascii = std::all_of(record.begin(), record.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        const std::string bytes = ascii ? std::string() : Utf8ToCp1252(record);
        const std::string& written = ascii ? record : bytes;
        errno = 0;
        if (!out.write(written.data(), static_cast<std::streamsize>(written.size()))) {
            outcome.error = ErrorNumberFromErrno(errno);
            return outcome;
        }
        ++outcome.formsConverted;
    }
    return outcome;
}

ConversionOutcome ConvertFormFiles(const std::string& sourceDir,
                                   const std::vector<std::string>& fileList,
                                   const std::string& outputPath, FormLines& formLines,
                                   const RejectedFileNotice& notice) {
    ConversionOutcome outcome;
    auto writeRecords = [&](std::ostream& out) -> int {
        outcome = ConvertFormFiles(sourceDir, fileList, out, formLines, notice);
        return outcome.error;
    };
    // The directory's own DUNVA.INF may have come with the forms: a link
    // there is replaced, never followed out of the directory.
    const AtLink atLink =
        outputPath == sourceDir + kExchangeFileName ? AtLink::Replace : AtLink::Follow;
    outcome.error = ReplaceFileAtomically(outputPath, writeRecords, atLink);
    return outcome;
}

void ConvertDirectory(Platform& platform, const std::string& sourceDir,
                      const std::vector<std::string>& fileList, FormLines& formLines) {
    const std::string outputPath = sourceDir + kExchangeFileName;
    if (platform.ShowMessage(Question(OutputQuestionText(outputPath), kOur2InfTitle)) !=
        Answer::Yes) {
        return;
    }
    // Thousands of forms take seconds: the hourglass shows the work until
    // its outcome is told.
    platform.SetBusy(true);
    ConversionOutcome outcome = ConvertFormFiles(
        sourceDir, fileList, outputPath, formLines,
        [&](const std::string& message) { platform.ShowMessage(Notice(message)); });
    platform.SetBusy(false);
    if (outcome.error != 0) {
        platform.ShowMessage(Notice(OutputFailureText(outputPath, outcome.error)));
        return;
    }
    platform.ShowMessage(Notice(ClosingText(outcome.formsConverted, outputPath)));
}

}  // namespace kelvas

// SPDX-License-Identifier: Apache-2.0
// The conversion of a directory's form files.
#include "convert/convert_directory.h"

#include <cerrno>

#include "convert/convert_messages.h"
#include "convert/exchange_record.h"
#include "core/error_numbers.h"
#include "core/interrupted_save.h"
#include "core/safe_file.h"

namespace kelvas {
namespace {

// Records go out in blocks of about this size: few writes, and memory that
// does not grow with the number of forms.
constexpr std::size_t kOutputBlockBytes = std::size_t{256} << 10;

}  // namespace

// Makes the records of one run in `formLines.output` and sends them on whenever that block is
// full. A rejected form costs only a notice and the run goes on; a machine failure or a failed
// write ends it at once. `sourceDir` and each name are simply joined, so "/forms/" and "A.OUR"
// give "/forms/A.OUR".
ConversionOutcome ConvertFormFiles(const std::string& sourceDir,
                                   const std::vector<std::string>& fileList, std::ostream& out,
                                   FormLines& formLines, const RejectedFileNotice& notice) {
    ConversionOutcome outcome;
    std::string& block = formLines.output;
    // The buffer outlives a run, and a run that ended early leaves records in it that must not
    // reach the next output.
    block.clear();
    auto writeBlock = [&]() -> int {
        // Cleared first so that a failing write which sets no errno is not reported with the
        // reason of some earlier call.
        errno = 0;
        if (!out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            return ErrorNumberFromErrno(errno);
        }
        block.clear();
        return 0;
    };
    std::string path;
    for (const std::string& name : fileList) {
        path.assign(sourceDir).append(name);
        // Only a notice: the form itself is still read and converted below.
        if (std::string copy = InterruptedSaveCopyOf(path); !copy.empty()) {
            notice(InterruptedSaveText(path, copy));
        }
        // Inside this switch `break` goes on to append the record, while `continue` moves the
        // outer loop to the next file.
        switch (ReadFormLines(path, formLines)) {
            case FormReadResult::Compatible:
                break;
            case FormReadResult::Incompatible:
                notice(IncompatibleFormatText(path));
                continue;
            case FormReadResult::Unreadable:
                notice(UnreadableFileText(path));
                continue;
            case FormReadResult::MachineFailure:
                outcome.stoppedAt = path;
                outcome.stopErrno = formLines.errnoValue;
                // The count goes back to 0 because the overload that writes a file gives up its
                // output when `error` is set. Records still in the block are not written.
                outcome.formsConverted = 0;
                outcome.error = ErrorNumberFromErrno(formLines.errnoValue);
                return outcome;
        }
        AppendExchangeRecord(formLines.form, block);
        ++outcome.formsConverted;
        // Tested after a whole record was added, so a block may exceed 262144 bytes by part of a
        // record, and no record is held back half made.
        if (block.size() >= kOutputBlockBytes) {
            if (int error = writeBlock(); error != 0) {
                outcome.error = error;
                return outcome;
            }
        }
    }
    // Sends the remainder that never filled a block; without it a small run would write nothing.
    outcome.error = writeBlock();
    return outcome;
}

// Runs the stream overload inside the atomic replacement. The callback fills `outcome` and
// `keepEarlier` by reference, so both have their values only once ReplaceFileAtomically has called
// it.
ConversionOutcome ConvertFormFiles(const std::string& sourceDir,
                                   const std::vector<std::string>& fileList,
                                   const std::string& outputPath, FormLines& formLines,
                                   const RejectedFileNotice& notice, WhenNoneConverted none) {
    ConversionOutcome outcome;
    bool keepEarlier = false;
    auto writeRecords = [&](std::ostream& out) -> int {
        outcome = ConvertFormFiles(sourceDir, fileList, out, formLines, notice);
        // Failing the write is what leaves the earlier file in place.
        keepEarlier = outcome.error == 0 && outcome.stoppedAt.empty() &&
                      outcome.formsConverted == 0 && none == WhenNoneConverted::KeepEarlier;
        return keepEarlier ? kErrDeviceIo : outcome.error;
    };
    // The directory's own DUNVA.INF may have come with the forms: a link
    // there is replaced, never followed out of the directory.
    const AtLink atLink =
        outputPath == sourceDir + kExchangeFileName ? AtLink::Replace : AtLink::Follow;
    const IoError written = ReplaceFileAtomically(outputPath, writeRecords, atLink);
    // The device error given to the replacement was only a signal. `outcome.error` is still 0
    // here, so the caller sees 0 forms converted and no failure.
    if (keepEarlier) return outcome;
    // The replacement can fail although all records were made, so its result decides. `stoppedAt`
    // and `stopErrno` stay as the run set them.
    outcome.error = written.number;
    outcome.errnoValue = written.errnoValue;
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
    // Asked before `error`, because a stopped run sets that too and would otherwise be told as a
    // failure of the output file.
    if (!outcome.stoppedAt.empty()) {
        platform.ShowMessage(
            Notice(StoppedConversionText(outcome.stoppedAt, outcome.stopErrno, outputPath)));
        return;
    }
    if (outcome.error != 0) {
        platform.ShowMessage(Notice(OutputFailureText(outputPath, outcome.error)));
        return;
    }
    platform.ShowMessage(Notice(ClosingText(outcome.formsConverted, outputPath)));
}

}  // namespace kelvas

// SPDX-License-Identifier: Apache-2.0
// The main window's form commands.
#include "core/form_commands.h"

#include <array>
#include <cerrno>

#include "core/error_numbers.h"
#include "core/form_file.h"
#include "core/interrupted_save.h"
#include "core/safe_file.h"
#include "core/text.h"

namespace kelvas {
namespace {

constexpr const char* kNewQuestion = "You have not saved previous form. OK to clear?";
constexpr const char* kOpenQuestion = "Changed Forms have not been saved. OK to Proceed?";
constexpr const char* kExitQuestion =
    "You have made changes since last save. Do you really want to exit?";
constexpr const char* kPleaseWait = "Please wait a moment!";
constexpr const char* kInputFileNotFound = "Input File Not Found";
constexpr const char* kNothingChanged = "Nothing has been changed since last save, so no save!";
constexpr const char* kIllegalId = "ID Number (Page 1) illegal - Please Correct";
constexpr const char* kFileExists = "File Already Exists, OK?";
constexpr const char* kNewIdPrompt = "Please supply new ID Number";
constexpr const char* kFormSaved = "Form Saved";

struct ClearRoutine {
    const char* question;
    const char* status;
};

// Index 0 is ClearAllPages, 1 to 4 the single pages.
constexpr std::array<ClearRoutine, kPageCount + 1> kClearRoutines = {{
    {"Do you really want to clear all pages?", "All Pages cleared"},
    {"Do you really want to clear Page 1 (General)?", "Page 1 cleared"},
    {"Do you really want to clear Page 2 (Location)?", "Page 2 cleared"},
    {"Do you really want to clear Page 3 (Observations)?", "Page 3 cleared"},
    {"Do you really want to clear Page 4 (Time Series)?", "Page 4 cleared"},
}};

}  // namespace

std::string ErrorText(int errorNumber) {
    return "Error " + SignedNumberText(errorNumber);
}

std::string CommandHost::FieldName(FieldRef field) const {
    return "field " + std::to_string(field.index + 1) + " of page " + std::to_string(field.page);
}

std::string TooLargeToSaveText(const FormFileOverflow& overflow, const std::string& fieldName) {
    const std::string what =
        overflow.field ? fieldName + " holds " + std::to_string(overflow.size) +
                             " characters; a form file holds at most " +
                             std::to_string(overflow.limit) + " in one field"
                       : "its file would be " + std::to_string(overflow.size) +
                             " bytes; a form file holds at most " + std::to_string(overflow.limit);
    return "Form not saved: " + what + ". Please shorten it.";
}

IoError LoadFormFile(const std::string& path, CruiseForm& form, Platform& platform) {
    // First, so that whatever the form file now holds, the user knows where
    // the form he saved last is.
    if (std::string copy = InterruptedSaveCopyOf(path); !copy.empty()) {
        platform.ShowMessage(Notice(InterruptedSaveText(path, copy)));
    }
    ReadResult result = ReadFormFile(path, form);
    if (result.error != 0) return result.Error();
    if (result.warning) platform.ShowMessage(Notice(kFormatWarning));
    return {};
}

FormCommands::FormCommands(CruiseForm& form, Platform& platform, CommandHost& host)
    : form_(form), platform_(platform), host_(host) {}

void FormCommands::New() {
    if (form_.Changed() == 1 &&
        platform_.ShowMessage(DiscardQuestion(kNewQuestion)) != Answer::Yes) {
        return;
    }
    host_.SetStatus(kPleaseWait);
    // Answered No, the fields keep their unsaved edits, so the flag must keep
    // saying so (as for "All pages"); ClearAllPages sets it to 0 when it
    // empties the pages.
    ClearAllPages();
    host_.ShowGeneralPage();
}

void FormCommands::Open() {
    if (!MayReplaceForm()) return;
    FileDialogResult chosen = platform_.ShowOpenDialog({kOpenFilter, "", lastFile_});
    FinishOpen(
        chosen.error != 0 ? chosen.error : LoadFormFile(chosen.path, form_, platform_).number,
        chosen.path);
}

void FormCommands::OpenFile(const std::string& path) {
    if (!MayReplaceForm()) return;
    FinishOpen(LoadFormFile(path, form_, platform_).number, path);
}

bool FormCommands::MayReplaceForm() {
    return form_.Changed() != 1 ||
           platform_.ShowMessage(DiscardQuestion(kOpenQuestion)) == Answer::Yes;
}

void FormCommands::FinishOpen(int error, const std::string& path) {
    // A short data line stops the reading of a file that was there to read,
    // and part of it is in the form.
    if (error == 0 || error == kErrInvalidArgument) {
        lastFile_ = path;
        host_.FormReplaced();
    }
    if (error == kErrDialogCancelled) return;
    if (error == kErrFileNotFound) {
        platform_.ShowMessage(Notice(kInputFileNotFound));
        return;
    }
    if (error != 0) {
        platform_.ShowMessage(Notice(ErrorText(error)));
        return;
    }
    form_.SetChanged(0);
    host_.ShowGeneralPage();
}

bool FormCommands::CheckBeforeSave() {
    if (form_.Changed() == 0) {
        platform_.ShowMessage(Notice(kNothingChanged));
        return false;
    }
    if (CharCount(form_.Text(kFormId)) != 2) {
        platform_.ShowMessage(Notice(kIllegalId));
        return false;
    }
    return true;
}

void FormCommands::Save() {
    host_.SetStatus("");
    for (;;) {
        if (!CheckBeforeSave()) return;
        FileDialogResult chosen = platform_.ShowSaveDialog(
            {kSaveFilter, ProposedFileName(form_.Text(kFormId)), lastFile_});
        if (chosen.error == kErrDialogCancelled) return;
        int error = chosen.error;
        if (error == 0) {
            int probe = ProbeFileForReading(chosen.path);
            if (probe == 0) {
                Message ask{kAppTitle, kFileExists, Buttons::YesNo, Icon::Stop, Answer::No};
                if (platform_.ShowMessage(ask) != Answer::Yes) {
                    std::string id = platform_.InputBox(kNewIdPrompt, kAppTitle, "");
                    if (CharCount(id) != 2) return;
                    form_.SetText(kFormId, id);
                    continue;
                }
            } else if (probe != kErrFileNotFound && probe != kErrPathNotFound) {
                error = probe;
            }
        }
        if (error == 0) {
            // Before anything is written, so that a write failing halfway
            // cannot leave some codes cut and others not.
            CutTimeSeriesCodes(form_);
            // What Open could not read back is not written: the form stays
            // in the window, to be shortened.
            if (std::optional<FormFileOverflow> overflow = FindFormFileOverflow(form_)) {
                const std::string name = overflow->field ? host_.FieldName(*overflow->field) : "";
                platform_.ShowMessage(Notice(TooLargeToSaveText(*overflow, name)));
                return;
            }
            // The file is replaced only once it is whole: a failed save never
            // leaves a truncated form where a good one was.
            error = ReplaceFileAtomically(chosen.path, [this](std::ostream& out) {
                        return WriteFormFile(out, form_);
                    }).number;
        }
        if (error != 0) {
            platform_.ShowMessage(Notice(ErrorText(error) + " encountered"));
            return;
        }
        lastFile_ = chosen.path;
        platform_.ShowMessage(Notice(kFormSaved));
        form_.SetChanged(0);
        return;
    }
}

void FormCommands::Exit() {
    if (form_.Changed() == 1 &&
        platform_.ShowMessage(DiscardQuestion(kExitQuestion)) != Answer::Yes) {
        return;
    }
    host_.EndProgram();
}

void FormCommands::EmptyPage(int page) {
    for (int i = 0; i < kPageFieldCount[page]; ++i) form_.SetText({page, i}, "");
    for (const FieldPreset& preset : kFieldPresets) {
        if (preset.field.page == page) form_.SetText(preset.field, preset.text);
    }
}

bool FormCommands::ClearAllPages() {
    if (form_.Changed() == 1 &&
        platform_.ShowMessage(DiscardQuestion(kClearRoutines[0].question)) != Answer::Yes) {
        return false;
    }
    for (int page = 1; page <= kPageCount; ++page) EmptyPage(page);
    form_.SetChanged(0);
    host_.FormReplaced();
    host_.SetStatus(kClearRoutines[0].status);
    return true;
}

void FormCommands::ClearPage(int page) {
    const ClearRoutine& routine = kClearRoutines.at(page);
    if (form_.Changed() == 1 &&
        platform_.ShowMessage(DiscardQuestion(routine.question)) != Answer::Yes) {
        return;
    }
    EmptyPage(page);
    host_.SetStatus(routine.status);
}

void FormCommands::ClearAllMenuItem() {
    // Answered No, the fields keep their unsaved edits, so the flag must keep
    // saying so; ClearAllPages itself sets it to 0 when it empties the pages.
    ClearAllPages();
}

}  // namespace kelvas

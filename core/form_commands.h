// SPDX-License-Identifier: Apache-2.0
#pragma once
// The main window's form commands: New, Open, Save, Exit and the clear
// routines, with their questions, messages, status texts and the changed-flag
// discipline. Plain logic over the record, the platform and a small host
// interface, so the windows and the tests drive the very same code.

#include <string>

#include "core/cruise_form.h"
#include "core/form_file.h"
#include "core/form_file_name.h"
#include "core/io_error.h"
#include "core/platform.h"

namespace kelvas {

// What the commands need of the main window.
class CommandHost {
  public:
    virtual ~CommandHost() = default;
    virtual void SetStatus(const std::string& text) = 0;
    virtual void ShowGeneralPage() = 0;
    // Ends the program, closing every window without saving.
    virtual void EndProgram() = 0;
    // The open form was replaced: opened from a file, or emptied by New or
    // a clear of all pages. What belonged to the form before (an imported
    // track) belongs to it no more.
    virtual void FormReplaced() {}
    // How messages name a field: its caption as the page shows it.
    virtual std::string FieldName(FieldRef field) const;
};

inline constexpr const char* kOpenFilter = "Talven Files (TLV??.our)|TLV??.our";
inline constexpr const char* kSaveFilter = "MUST NOT CHANGE|TLVXX.OUR";

// "Error " and the number with its leading blank: "Error  53".
std::string ErrorText(int errorNumber);

// Save's refusal of a form whose file Open could not read back.
std::string TooLargeToSaveText(const FormFileOverflow& overflow, const std::string& fieldName);

// Opens `path` and reads it into the form (the steps Open runs once a file is
// chosen). The page checks attached to the form show their messages as it
// reads; the format warning is shown here. Returns no failure, or the error
// number (kErrFileNotFound for a missing file, kErrInvalidArgument for a
// short data line) with the system's reason; the caller shows the error.
// The file is closed on every path.
IoError LoadFormFile(const std::string& path, CruiseForm& form, Platform& platform);

class FormCommands {
  public:
    FormCommands(CruiseForm& form, Platform& platform, CommandHost& host);

    void New();
    void Open();
    // Open without the dialog, for a file named when the program starts:
    // the same question, format warning, page checks and messages.
    void OpenFile(const std::string& path);
    void Save();
    void Exit();

    // The clear routines. ClearAllPages returns false when the user said No.
    bool ClearAllPages();
    void ClearPage(int page);
    // The "All pages" menu item: ClearAllPages; answered No, the changed flag
    // keeps its value, so Exit and New still ask.
    void ClearAllMenuItem();

    // The first step of Save: false (with its message) when Save must stop.
    bool CheckBeforeSave();

    // The form file last read or written, where the other dialogs start too.
    const std::string& LastFile() const { return lastFile_; }

  private:
    // False when the user keeps unsaved edits rather than open another form.
    bool MayReplaceForm();
    // Open's last step, once `path` was read with `error`: its message, or
    // the opened form shown.
    void FinishOpen(int error, const std::string& path);
    // Empties one page's fields in index order, then applies its presets.
    void EmptyPage(int page);

    CruiseForm& form_;
    Platform& platform_;
    CommandHost& host_;
    // The file last opened or saved. Only a file actually read or written
    // counts: the dialogs start in its directory, never where a failed save
    // went (a pseudo file system, whose listing can hang the dialog).
    std::string lastFile_;
};

}  // namespace kelvas

// SPDX-License-Identifier: Apache-2.0
// Building and saving one record.
#include "csr/csr_export.h"

#include <exception>
#include <new>
#include <ostream>

#include "core/error_numbers.h"
#include "core/form_commands.h"
#include "core/form_file_name.h"
#include "core/safe_file.h"
#include "csr/form_fields.h"
#include "csr/record.h"
#include "csr/record_xml.h"
#include "csr/vocabulary_set.h"

namespace kelvas::csr {
namespace {

// Turns a form into record XML and, for the windows, carries it on to a saved file. ExportCsr does
// the conversion: it reads the form's fields, has BuildRecord make a record or a refusal, and
// renders the record. ExportOpenForm puts the user's side around it, in the order settings file,
// vocabularies, settings, export, save dialog and write. A step that fails ends the command there,
// so the dialog opens only once there is a record to save.
constexpr const char* kLineBreak = "\r\n";

// Puts the break in front of each line, so the result can be added straight after a sentence and
// is empty for an empty list.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += kLineBreak + line;
    return text;
}

}  // namespace

CsrExport ExportCsr(const CruiseForm& form, const CsrSettings& settings,
                    const CalendarDate& exportDate, XmlLayout layout, const track::Track* track) {
    BuildResult built = BuildRecord(ReadFormFields(form), settings, exportDate, track);
    CsrExport result;
    // Warnings are moved over before the test for a record, so a refusal still arrives with them.
    result.warnings = std::move(built.warnings);
    result.refusal = std::move(built.refusal);
    if (!built.record) return result;
    result.identifier = built.record->fileIdentifier;
    result.xml = RecordToXml(*built.record, layout);
    return result;
}

std::string RecordFileNameFor(const std::string& formFileName) {
    std::size_t slash = formFileName.find_last_of('/');
    std::size_t dot = formFileName.find_last_of('.');
    // A dot ahead of the last slash belongs to a directory. In "a.b/TLVAB" the dot is at 1 and the
    // slash at 3, so the result is "a.b/TLVAB.xml" and not "a.xml".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return formFileName + ".xml";
    }
    return formFileName.substr(0, dot) + ".xml";
}

std::string ProposedRecordFileName(const std::string& formId) {
    std::string name = ProposedFileName(formId);  // TLV + ID + .OUR, made safe
    // Cuts by length without looking at the ending, so it depends on ProposedFileName closing with
    // kFormFileExtension.
    return name.substr(0, name.size() - kFormFileExtension.size()) + ".xml";
}

std::string MissingSettingsText(const std::string& path, const std::string& example) {
    std::string text = "No CSR XML record: there is no settings file." + std::string(kLineBreak) +
                       "The data centre's settings belong in " + path + "." + kLineBreak;
    if (example.empty()) {
        return text +
               "kelvas-cli's documentation holds an example to copy there and fill in "
               "(examples/csr-settings.json).";
    }
    return text + "An example to copy there and fill in: " + example;
}

void ExportOpenForm(const CruiseForm& form, Platform& platform, const std::string& settingsPath,
                    const std::string& lastFile, const track::Track* track) {
    // Tested apart from LoadSettings, so that a file not there yet brings directions for making
    // one.
    if (SettingsFileMissing(settingsPath)) {
        platform.ShowMessage(Notice(MissingSettingsText(settingsPath, ExampleSettingsPath())));
        return;
    }
    // The collections the user imported count here as in kelvas-cli csr.
    VocabularySet vocabularies;
    if (std::string problem = LoadVocabularySet(vocabularies); !problem.empty()) {
        platform.ShowMessage(Notice("No CSR XML record: an imported vocabulary cannot be used." +
                                    std::string(kLineBreak) + problem));
        return;
    }
    CsrSettings settings;
    // Only the address is stored, so the vocabularies must outlive every use of these settings,
    // here to the end of ExportCsr.
    settings.vocabularies = &vocabularies;
    std::string problem = LoadSettings(settingsPath, settings);
    if (!problem.empty()) {
        platform.ShowMessage(Notice("No CSR XML record: the settings are wrong." +
                                    std::string(kLineBreak) + problem));
        return;
    }
    CsrExport record;
    try {
        record = ExportCsr(form, settings, platform.TodayUtc(), XmlLayout::OneLine, track);
    } catch (const std::bad_alloc&) {
        // This handler must stay ahead of the next one: std::bad_alloc derives from std::exception
        // and would otherwise be caught there.
        throw;  // the command's own guard says it
    } catch (const std::exception& e) {
        // Whatever else stops the record gets no record, and a reason.
        platform.ShowMessage(Notice("No CSR XML record: " + std::string(e.what()) + "."));
        return;
    }
    if (!record.refusal.empty()) {
        platform.ShowMessage(
            Notice("No CSR XML record: " + record.refusal + "." + Lines(record.warnings)));
        return;
    }
    FileDialogResult chosen = platform.ShowSaveDialog(
        {kRecordSaveFilter, ProposedRecordFileName(form.Text(kFormId)), lastFile});
    // Cancelling ends the command with no message. Any other dialog error skips the write and
    // shares the report below with write errors.
    if (chosen.error == kErrDialogCancelled) return;
    int error = chosen.error;
    if (error == 0) {
        // The callback returns 0 or an error number, so a stream that failed while taking the XML
        // is not counted as written.
        error = ReplaceFileAtomically(chosen.path, [&record](std::ostream& out) {
                    out << record.xml;
                    return out.good() ? 0 : kErrDeviceIo;
                }).number;
    }
    if (error != 0) {
        platform.ShowMessage(Notice(ErrorText(error) + " encountered"));
        return;
    }
    std::string text = "CSR XML record written to " + chosen.path;
    // Two breaks leave an empty line before the heading. Without warnings Lines adds nothing
    // either, and the message ends at the path.
    if (!record.warnings.empty()) text += std::string(kLineBreak) + kLineBreak + "Warnings:";
    platform.ShowMessage(Notice(text + Lines(record.warnings)));
}

}  // namespace kelvas::csr

// SPDX-License-Identifier: Apache-2.0
#pragma once
// One form to one Cruise Summary Report record, and the file names records
// get, for kelvas-cli csr and the windows' Utility > CSR XML alike.

#include <string>
#include <vector>

#include "core/cruise_form.h"
#include "core/platform.h"
#include "csr/field_values.h"
#include "csr/record_xml.h"
#include "csr/settings.h"
#include "track/track.h"

namespace kelvas::csr {

struct CsrExport {
    std::string identifier;             // the record's file identifier; empty when refused
    std::string xml;                    // empty when refused
    std::vector<std::string> warnings;  // one line each
    std::string refusal;                // why no record was written, or ""
};

// `track`, when given, is the form's track, which the record carries.
CsrExport ExportCsr(const CruiseForm& form, const CsrSettings& settings,
                    const CalendarDate& exportDate, XmlLayout layout = XmlLayout::OneLine,
                    const track::Track* track = nullptr);

// The record's file beside a form file: TLVAB.OUR gives TLVAB.xml.
std::string RecordFileNameFor(const std::string& formFileName);

// What the save dialog proposes for a form ID: TLV + ID + .xml, with anything
// that would make it more than a bare file name replaced by "_".
std::string ProposedRecordFileName(const std::string& formId);

inline constexpr const char* kRecordSaveFilter = "CSR XML (*.xml)|*.xml";

// The message for a settings file that is not there yet: that it is
// missing, where it belongs (`path`) and where the example is (`example`,
// "" where the installation has none).
std::string MissingSettingsText(const std::string& path, const std::string& example);

// Utility > CSR XML: the open form through the save dialog into a record,
// reading the settings from `settingsPath`. Every outcome is one message
// box: the settings' fault, the refusal with its reason, or the record
// written with its warnings. The dialog starts in the directory of
// `lastFile`, the form file last read or written.
// `track` is the track imported for the open form, if any.
void ExportOpenForm(const CruiseForm& form, Platform& platform, const std::string& settingsPath,
                    const std::string& lastFile = "", const track::Track* track = nullptr);

}  // namespace kelvas::csr

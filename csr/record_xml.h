// SPDX-License-Identifier: Apache-2.0
#pragma once
// A record as ISO 19139 XML in the CSR profile: UTF-8, every text escaped.

#include <iosfwd>
#include <string>

#include "csr/record.h"
#include "csr/xml_text.h"
#include "csr/xml_writer.h"

namespace kelvas::csr {

// Loads the XML writer's library (libxml2, on first use), throwing, as
// writing a record would, when it cannot be loaded: a caller that streams a
// record can learn so before it says anything else.
void LoadXmlWriter();

// Streams the record to `out` as it is written, never holding it whole;
// whether all of it reached `out`.
bool WriteRecordXml(const CsrRecord& record, std::ostream& out,
                    XmlLayout layout = XmlLayout::OneLine);

// The record as one text, for a record of ordinary size (the windows' export,
// the tests).
std::string RecordToXml(const CsrRecord& record, XmlLayout layout = XmlLayout::OneLine);

// "" when records can be written, else why not (the XML module or the
// libxml2 it links is not installed), so that a run over many forms can say
// it once. ExportCsr refuses a record for the same reason.
std::string XmlOutputProblem();

}  // namespace kelvas::csr

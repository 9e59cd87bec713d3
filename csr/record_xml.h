// SPDX-License-Identifier: Apache-2.0
#pragma once
// A record as ISO 19139 XML in the CSR profile: UTF-8, every text escaped.

#include <string>

#include "csr/record.h"
#include "csr/xml_text.h"

namespace kelvas::csr {

// One line, or every element on a line of its own, indented by two blanks a
// level.
enum class XmlLayout { OneLine, Indented };

std::string RecordToXml(const CsrRecord& record, XmlLayout layout = XmlLayout::OneLine);

// "" when records can be written, else why not (the XML module or the
// libxml2 it links is not installed), so that a run over many forms can say
// it once. ExportCsr refuses a record for the same reason.
std::string XmlOutputProblem();

}  // namespace kelvas::csr

// SPDX-License-Identifier: Apache-2.0
#pragma once
// A record as ISO 19139 XML in the CSR profile: UTF-8, every text escaped.

#include <string>

#include "csr/record.h"
#include "csr/xml_text.h"

namespace kelvas::csr {

std::string RecordToXml(const CsrRecord& record);

// "" when records can be written, else why not (the XML module or the
// libxml2 it links is not installed), so that a run over many forms can say
// it once. ExportCsr refuses a record for the same reason.
std::string XmlOutputProblem();

}  // namespace kelvas::csr

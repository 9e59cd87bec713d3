// SPDX-License-Identifier: Apache-2.0
#pragma once
// A record as ISO 19139 XML in the CSR profile: UTF-8, every text escaped.

#include <iosfwd>
#include <string>

#include "csr/record.h"
#include "csr/xml_text.h"
#include "csr/xml_writer.h"

namespace kelvas::csr {

// Takes the memory the writer of this thread holds from record to record
// (xml_writer.h), so that a caller that says something about a form before
// it streams the record fails, where memory is short, before it has said
// anything.
void PrepareRecordWriting();

// Streams the record to `out` as it is written, never holding it whole;
// whether all of it reached `out`.
bool WriteRecordXml(const CsrRecord& record, std::ostream& out,
                    XmlLayout layout = XmlLayout::OneLine);

// The record as one text, for a record of ordinary size (the windows' export,
// the tests).
std::string RecordToXml(const CsrRecord& record, XmlLayout layout = XmlLayout::OneLine);

}  // namespace kelvas::csr

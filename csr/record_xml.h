// SPDX-License-Identifier: Apache-2.0
#pragma once
// A record as ISO 19139 XML in the CSR profile: UTF-8, every text escaped.

#include <string>

#include "csr/record.h"

namespace kelvas::csr {

std::string RecordToXml(const CsrRecord& record);

// A text as XML may hold it: bad UTF-8 bytes become U+FFFD and the control
// characters XML forbids become blanks. The writer escapes <, > and &.
std::string XmlSafeText(std::string_view text);

}  // namespace kelvas::csr

// SPDX-License-Identifier: Apache-2.0
#pragma once
// A record as ISO 19139 XML in the CSR profile: UTF-8, every text escaped.

#include <string>

#include "csr/record.h"
#include "csr/xml_text.h"

namespace kelvas::csr {

std::string RecordToXml(const CsrRecord& record);

}  // namespace kelvas::csr

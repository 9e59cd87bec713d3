// SPDX-License-Identifier: Apache-2.0
// Loading libxml2's functions from the XML module.
#include "csr/libxml2_runtime.h"

#include "core/private_module.h"

namespace kelvas::csr {
namespace {

Libxml2 Load() {
    std::string problem;
    const auto entry = reinterpret_cast<XmlModuleEntry>(
        PrivateModuleEntry(kXmlModuleFile, kXmlModuleEntry, problem));
    if (entry == nullptr) throw XmlUnavailable("XML is not available: " + problem);
    return *entry();
}

}  // namespace

const Libxml2& LoadLibxml2() {
    static const Libxml2 lib = Load();
    return lib;
}

}  // namespace kelvas::csr

// SPDX-License-Identifier: Apache-2.0
// kelvas-xml.so: the libxml2 functions of the vocabulary reader, in a
// module that links libxml2, so that only a program reading a vocabulary
// loads it (csr/libxml2_runtime.h).
#include <type_traits>

#include "csr/libxml2_runtime.h"

namespace {

void Silent(void*, const char*, ...) {}

}  // namespace

extern "C" __attribute__((visibility("default"))) const kelvas::csr::Libxml2*
kelvas_libxml2_functions() {
    // libxml2 prints what goes wrong (a failed allocation too) on standard
    // error; the program says it in its own words, once.
    ::xmlSetGenericErrorFunc(nullptr, Silent);
    static const kelvas::csr::Libxml2 functions = {
        .readMemory = &::xmlReadMemory,
        .freeDoc = &::xmlFreeDoc,
        .docGetRootElement = &::xmlDocGetRootElement,
        .getLastError = &::xmlGetLastError,
    };
    return &functions;
}

// The entry's type is the one the reader looks it up by.
static_assert(std::is_same_v<decltype(&kelvas_libxml2_functions), kelvas::csr::XmlModuleEntry>);

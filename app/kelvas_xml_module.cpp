// SPDX-License-Identifier: Apache-2.0
// kelvas-xml.so: the libxml2 functions of the CSR XML records' writer and
// the vocabulary reader, in a module that links libxml2, so that only a
// program writing a record or reading a vocabulary loads it
// (csr/libxml2_runtime.h).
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
        .outputBufferCreateIO = &::xmlOutputBufferCreateIO,
        .outputBufferClose = &::xmlOutputBufferClose,
        .newTextWriter = &::xmlNewTextWriter,
        .freeTextWriter = &::xmlFreeTextWriter,
        .flush = &::xmlTextWriterFlush,
        .endDocument = &::xmlTextWriterEndDocument,
        .writeRaw = &::xmlTextWriterWriteRaw,
        .startElement = &::xmlTextWriterStartElement,
        .endElement = &::xmlTextWriterEndElement,
        .writeAttribute = &::xmlTextWriterWriteAttribute,
        .startAttribute = &::xmlTextWriterStartAttribute,
        .endAttribute = &::xmlTextWriterEndAttribute,
        .writeString = &::xmlTextWriterWriteString,
        .setIndent = &::xmlTextWriterSetIndent,
        .setIndentString = &::xmlTextWriterSetIndentString,
        .readMemory = &::xmlReadMemory,
        .freeDoc = &::xmlFreeDoc,
        .docGetRootElement = &::xmlDocGetRootElement,
        .getLastError = &::xmlGetLastError,
    };
    return &functions;
}

// The entry's type is the one the writer looks it up by.
static_assert(std::is_same_v<decltype(&kelvas_libxml2_functions), kelvas::csr::XmlModuleEntry>);

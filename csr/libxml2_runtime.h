// SPDX-License-Identifier: Apache-2.0
#pragma once
// libxml2, reached through the private module kelvas-xml.so, which links it
// and is loaded when the first record is written or the first vocabulary
// read rather than when a program starts: linked into the programs, libxml2
// and the ICU libraries it brings would slow the start of every kelvas-cli
// call, where only csr and vocab import need XML. Linked into the module,
// it is a dependency the packaging tools see.

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlwriter.h>

#include <stdexcept>
#include <string>

namespace kelvas::csr {

// The libxml2 functions the record's writer and the vocabulary reader call.
struct Libxml2 {
    decltype(&::xmlOutputBufferCreateIO) outputBufferCreateIO;
    decltype(&::xmlOutputBufferClose) outputBufferClose;
    decltype(&::xmlNewTextWriter) newTextWriter;
    decltype(&::xmlFreeTextWriter) freeTextWriter;
    decltype(&::xmlTextWriterFlush) flush;
    decltype(&::xmlTextWriterEndDocument) endDocument;
    decltype(&::xmlTextWriterWriteRaw) writeRaw;
    decltype(&::xmlTextWriterStartElement) startElement;
    decltype(&::xmlTextWriterEndElement) endElement;
    decltype(&::xmlTextWriterWriteAttribute) writeAttribute;
    decltype(&::xmlTextWriterStartAttribute) startAttribute;
    decltype(&::xmlTextWriterEndAttribute) endAttribute;
    decltype(&::xmlTextWriterWriteString) writeString;
    decltype(&::xmlTextWriterSetIndent) setIndent;
    decltype(&::xmlTextWriterSetIndentString) setIndentString;
    decltype(&::xmlReadMemory) readMemory;
    decltype(&::xmlFreeDoc) freeDoc;
    decltype(&::xmlDocGetRootElement) docGetRootElement;
    decltype(&::xmlGetLastError) getLastError;
};

inline constexpr const char* kXmlModuleFile = "kelvas-xml.so";
inline constexpr const char* kXmlModuleEntry = "kelvas_libxml2_functions";

// The module's entry (app/kelvas_xml_module.cpp): the functions, filled in.
using XmlModuleEntry = const Libxml2* (*)();

// The module or the libxml2 it links is not installed: no record can be
// written and no vocabulary read, and what() says why.
struct XmlUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The functions, loaded on the first call; throws XmlUnavailable when
// they cannot be.
const Libxml2& LoadLibxml2();

}  // namespace kelvas::csr

// SPDX-License-Identifier: Apache-2.0
#pragma once
// libxml2, loaded when the first record is written rather than when the
// program starts. Linked, it and the ICU libraries it brings would double the
// start-up time of every kelvas-cli call, where only csr writes XML.

#include <libxml/xmlwriter.h>

namespace kelvas::csr {

// The libxml2 functions the record's writer calls.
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
};

// The functions, loaded on the first call; throws std::runtime_error with the
// loader's reason when libxml2 is not there.
const Libxml2& LoadLibxml2();

}  // namespace kelvas::csr

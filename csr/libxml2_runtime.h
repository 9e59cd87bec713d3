// SPDX-License-Identifier: Apache-2.0
#pragma once
// libxml2, loaded when the first record is written or the first vocabulary
// read rather than when the program starts. Linked, it and the ICU libraries
// it brings would double the start-up time of every kelvas-cli call, where
// only csr and vocab import need XML.

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlwriter.h>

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

// The functions, loaded on the first call; throws std::runtime_error with the
// loader's reason when libxml2 is not there.
const Libxml2& LoadLibxml2();

}  // namespace kelvas::csr

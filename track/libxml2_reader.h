// SPDX-License-Identifier: Apache-2.0
#pragma once
// libxml2's streaming reader, loaded when the first GPX document is read:
// linked, it and the ICU libraries it needs would load at every start of
// both programs, while most tracks are NMEA.

#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

namespace kelvas::track {

struct Libxml2Reader {
    decltype(&::xmlReaderForIO) readerForIO;
    decltype(&::xmlFreeTextReader) freeTextReader;
    decltype(&::xmlTextReaderRead) read;
    decltype(&::xmlTextReaderNodeType) nodeType;
    decltype(&::xmlTextReaderDepth) depth;
    decltype(&::xmlTextReaderIsEmptyElement) isEmptyElement;
    decltype(&::xmlTextReaderConstLocalName) constLocalName;
    decltype(&::xmlTextReaderConstValue) constValue;
    decltype(&::xmlTextReaderMoveToAttribute) moveToAttribute;
    decltype(&::xmlTextReaderMoveToElement) moveToElement;
    decltype(&::xmlTextReaderSetStructuredErrorHandler) setStructuredErrorHandler;
};

// The functions, loaded on the first call; throws std::runtime_error with the
// loader's reason when libxml2 is not there.
const Libxml2Reader& LoadLibxml2Reader();

}  // namespace kelvas::track

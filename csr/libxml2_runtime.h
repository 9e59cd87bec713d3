// SPDX-License-Identifier: Apache-2.0
#pragma once
// libxml2, reached through the private module kelvas-xml.so, which links it
// and is loaded when the first vocabulary is read rather than when a
// program starts: linked into the programs, libxml2 and the ICU libraries
// it brings would slow the start of every kelvas-cli call, where only vocab
// import reads RDF/XML. Linked into the module, it is a dependency the
// packaging tools see. (The records are written by the program's own
// writer, xml_writer.h.)

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <stdexcept>
#include <string>

namespace kelvas::csr {

// The libxml2 functions the vocabulary reader calls.
struct Libxml2 {
    decltype(&::xmlReadMemory) readMemory;
    decltype(&::xmlFreeDoc) freeDoc;
    decltype(&::xmlDocGetRootElement) docGetRootElement;
    decltype(&::xmlGetLastError) getLastError;
};

inline constexpr const char* kXmlModuleFile = "kelvas-xml.so";
inline constexpr const char* kXmlModuleEntry = "kelvas_libxml2_functions";

// The module's entry (app/kelvas_xml_module.cpp): the functions, filled in.
using XmlModuleEntry = const Libxml2* (*)();

// The module or the libxml2 it links is not installed: no vocabulary can be
// read from XML, and what() says why.
struct XmlUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The functions, loaded on the first call; throws XmlUnavailable when
// they cannot be.
const Libxml2& LoadLibxml2();

}  // namespace kelvas::csr

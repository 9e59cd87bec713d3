// SPDX-License-Identifier: Apache-2.0
// Loading libxml2 at run time (POSIX dlopen).
#include "csr/libxml2_runtime.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace kelvas::csr {
namespace {

// The library's ABI name, as the package that provides it installs it.
constexpr const char* kLibxml2 = "libxml2.so.2";

[[noreturn]] void Unavailable() {
    const char* reason = ::dlerror();
    throw std::runtime_error(std::string("XML is not available: ") + (reason ? reason : kLibxml2));
}

void Silent(void*, const char*, ...) {}

template <typename Function>
void Resolve(void* library, const char* name, Function& function) {
    void* symbol = ::dlsym(library, name);
    if (symbol == nullptr) Unavailable();
    function = reinterpret_cast<Function>(symbol);
}

Libxml2 Load() {
    // Never closed: the functions are used until the process ends.
    void* library = ::dlopen(kLibxml2, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) Unavailable();
    Libxml2 lib{};
    Resolve(library, "xmlOutputBufferCreateIO", lib.outputBufferCreateIO);
    Resolve(library, "xmlOutputBufferClose", lib.outputBufferClose);
    Resolve(library, "xmlNewTextWriter", lib.newTextWriter);
    Resolve(library, "xmlFreeTextWriter", lib.freeTextWriter);
    Resolve(library, "xmlTextWriterFlush", lib.flush);
    Resolve(library, "xmlTextWriterEndDocument", lib.endDocument);
    Resolve(library, "xmlTextWriterWriteRaw", lib.writeRaw);
    Resolve(library, "xmlTextWriterStartElement", lib.startElement);
    Resolve(library, "xmlTextWriterEndElement", lib.endElement);
    Resolve(library, "xmlTextWriterWriteAttribute", lib.writeAttribute);
    Resolve(library, "xmlTextWriterStartAttribute", lib.startAttribute);
    Resolve(library, "xmlTextWriterEndAttribute", lib.endAttribute);
    Resolve(library, "xmlTextWriterWriteString", lib.writeString);
    Resolve(library, "xmlTextWriterSetIndent", lib.setIndent);
    Resolve(library, "xmlTextWriterSetIndentString", lib.setIndentString);
    Resolve(library, "xmlReadMemory", lib.readMemory);
    Resolve(library, "xmlFreeDoc", lib.freeDoc);
    Resolve(library, "xmlDocGetRootElement", lib.docGetRootElement);
    Resolve(library, "xmlGetLastError", lib.getLastError);
    // libxml2 prints what goes wrong (a failed allocation too) on standard
    // error; the program says it in its own words, once.
    decltype(&::xmlSetGenericErrorFunc) setGenericErrorFunc = nullptr;
    Resolve(library, "xmlSetGenericErrorFunc", setGenericErrorFunc);
    setGenericErrorFunc(nullptr, Silent);
    return lib;
}

}  // namespace

const Libxml2& LoadLibxml2() {
    static const Libxml2 lib = Load();
    return lib;
}

}  // namespace kelvas::csr

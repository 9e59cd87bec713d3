// SPDX-License-Identifier: Apache-2.0
// Loading libxml2's reader at run time (POSIX dlopen).
#include "track/libxml2_reader.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace kelvas::track {
namespace {

// The library's ABI name, as the package that provides it installs it.
constexpr const char* kLibxml2 = "libxml2.so.2";

[[noreturn]] void Unavailable() {
    const char* reason = ::dlerror();
    throw std::runtime_error(std::string("GPX cannot be read: ") + (reason ? reason : kLibxml2));
}

void Silent(void*, const char*, ...) {}

template <typename Function>
void Resolve(void* library, const char* name, Function& function) {
    void* symbol = ::dlsym(library, name);
    if (symbol == nullptr) Unavailable();
    function = reinterpret_cast<Function>(symbol);
}

Libxml2Reader Load() {
    // Never closed: the functions are used until the process ends.
    void* library = ::dlopen(kLibxml2, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) Unavailable();
    Libxml2Reader lib{};
    Resolve(library, "xmlReaderForIO", lib.readerForIO);
    Resolve(library, "xmlFreeTextReader", lib.freeTextReader);
    Resolve(library, "xmlTextReaderRead", lib.read);
    Resolve(library, "xmlTextReaderNodeType", lib.nodeType);
    Resolve(library, "xmlTextReaderDepth", lib.depth);
    Resolve(library, "xmlTextReaderIsEmptyElement", lib.isEmptyElement);
    Resolve(library, "xmlTextReaderConstLocalName", lib.constLocalName);
    Resolve(library, "xmlTextReaderConstValue", lib.constValue);
    Resolve(library, "xmlTextReaderMoveToAttribute", lib.moveToAttribute);
    Resolve(library, "xmlTextReaderMoveToElement", lib.moveToElement);
    Resolve(library, "xmlTextReaderSetStructuredErrorHandler", lib.setStructuredErrorHandler);
    // libxml2 prints what goes wrong (a failed allocation too) on standard
    // error; the program says it in its own words, once.
    decltype(&::xmlSetGenericErrorFunc) setGenericErrorFunc = nullptr;
    Resolve(library, "xmlSetGenericErrorFunc", setGenericErrorFunc);
    setGenericErrorFunc(nullptr, Silent);
    // The library's global state, made once here, before any thread reads:
    // made by the first read of each of two threads at once (csr reads
    // forms' tracks on several), the two raced.
    decltype(&::xmlInitParser) initParser = nullptr;
    Resolve(library, "xmlInitParser", initParser);
    initParser();
    return lib;
}

}  // namespace

const Libxml2Reader& LoadLibxml2Reader() {
    static const Libxml2Reader lib = Load();
    return lib;
}

}  // namespace kelvas::track

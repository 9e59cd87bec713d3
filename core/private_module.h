// SPDX-License-Identifier: Apache-2.0
#pragma once
// The programs' private modules: shared objects that only some commands
// load, so that the others start without the libraries they link (Qt for
// the PDF renderer, libxml2 for the CSR XML writer). A module lies beside the
// program in the build folder, or in the installation's private library
// folder (lib/kelvas, /usr/lib/kelvas in the Debian packages), where a
// distribution keeps a program's plug-ins and the loader's cache never looks.

#include <string>

namespace kelvas {

// The entry `entryName` of the module file `fileName` ("kelvas-xml.so"),
// loaded on the first call and never unloaded; nullptr with the reason in
// `problem` when the module is not installed or cannot be loaded (a library
// it needs is missing).
void* PrivateModuleEntry(const std::string& fileName, const char* entryName, std::string& problem);

}  // namespace kelvas

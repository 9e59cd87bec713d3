// kelvas-cli import.
#include "cli/commands.h"

#include <ostream>

namespace kelvas::cli {

int RunImport(const Args&, std::ostream&, std::ostream& err) {
    err << "kelvas-cli import: not built yet\n";
    return kExitFailure;
}

}  // namespace kelvas::cli

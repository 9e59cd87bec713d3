// kelvas-cli export.
#include "cli/commands.h"

#include <ostream>

namespace kelvas::cli {

int RunExport(const Args&, std::ostream&, std::ostream& err) {
    err << "kelvas-cli export: not built yet\n";
    return kExitFailure;
}

}  // namespace kelvas::cli

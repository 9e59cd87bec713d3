// kelvas-cli check.
#include "cli/commands.h"

#include <ostream>

namespace kelvas::cli {

int RunCheck(const Args&, std::ostream&, std::ostream& err) {
    err << "kelvas-cli check: not built yet\n";
    return kExitFailure;
}

}  // namespace kelvas::cli

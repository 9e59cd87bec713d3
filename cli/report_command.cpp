// kelvas-cli report.
#include "cli/commands.h"

#include <ostream>

namespace kelvas::cli {

int RunReport(const Args&, std::ostream&, std::ostream& err) {
    err << "kelvas-cli report: not built yet\n";
    return kExitFailure;
}

}  // namespace kelvas::cli

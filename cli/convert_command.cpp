// kelvas-cli convert.
#include "cli/commands.h"

#include <ostream>

namespace kelvas::cli {

int RunConvert(const Args&, std::ostream&, std::ostream& err) {
    err << "kelvas-cli convert: not built yet\n";
    return kExitFailure;
}

}  // namespace kelvas::cli

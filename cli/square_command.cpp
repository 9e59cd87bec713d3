// kelvas-cli square.
#include "cli/commands.h"

#include <ostream>

namespace kelvas::cli {

int RunSquare(const Args&, std::ostream&, std::ostream& err) {
    err << "kelvas-cli square: not built yet\n";
    return kExitFailure;
}

}  // namespace kelvas::cli

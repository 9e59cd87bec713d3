// The printed report's layout.
#include "core/report.h"

namespace kelvas {

Report BuildReport(const CruiseForm&) { return {}; }

std::vector<std::string> ReportAsText(const Report&) { return {}; }

}  // namespace kelvas

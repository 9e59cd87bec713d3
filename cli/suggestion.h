// SPDX-License-Identifier: Apache-2.0
#pragma once
// "Did you mean": the name a mistyped command or option most likely meant.

#include <string>
#include <vector>

namespace kelvas::cli {

// The one name of `names` that `typed` is a slip of: a few letters wrong,
// missing, extra or swapped (one for a short name, two for a longer one), or
// the start of just that name. "" when no name is that close, or two are.
std::string ClosestName(const std::string& typed, const std::vector<std::string>& names);

}  // namespace kelvas::cli

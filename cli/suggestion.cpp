// SPDX-License-Identifier: Apache-2.0
// The closest name, by edit distance.
#include "cli/suggestion.h"

#include <algorithm>
#include <cstddef>

namespace kelvas::cli {
namespace {

// Edits from `a` to `b`: a letter changed, added or dropped, or two
// neighbours swapped ("chekc" for "check"), each counting one.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
    for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[n][m];
}

}  // namespace

std::string ClosestName(const std::string& typed, const std::vector<std::string>& names) {
    // A name given whole is no slip; neither is a name of one or two letters.
    if (typed.size() < 2 || std::find(names.begin(), names.end(), typed) != names.end()) {
        return {};
    }
    std::string best;
    std::size_t bestDistance = 0;
    bool tie = false;
    for (const std::string& name : names) {
        std::size_t distance = EditDistance(typed, name);
        if (distance > (name.size() <= 4 ? 1u : 2u) && !name.starts_with(typed)) continue;
        // The start of a name counts as close as one slip.
        if (name.starts_with(typed)) distance = std::min<std::size_t>(distance, 1);
        if (best.empty() || distance < bestDistance) {
            best = name;
            bestDistance = distance;
            tie = false;
        } else if (distance == bestDistance) {
            tie = true;
        }
    }
    return tie ? std::string() : best;
}

}  // namespace kelvas::cli

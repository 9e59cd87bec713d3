// SPDX-License-Identifier: Apache-2.0
#pragma once
// Room kept back for the moment memory runs out: the first allocation that
// fails gives it up, then fails as it would have (std::bad_alloc), so that
// the unwinding after it, and the message that says so, have memory to work
// with. Without it a destructor that allocates while it unwinds (a parsed
// JSON tree does) ends the program in std::terminate instead.

#include <cstddef>

namespace kelvas {

// Sets `bytes` aside and installs the new-handler that gives them up. Call
// once, early in main().
void KeepMemoryForFailures(std::size_t bytes = std::size_t{1} << 20);

}  // namespace kelvas

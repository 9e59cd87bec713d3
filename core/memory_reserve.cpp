// SPDX-License-Identifier: Apache-2.0
// The memory kept back for failures.
#include "core/memory_reserve.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace kelvas {
namespace {

void* gReserve = nullptr;

void GiveUpTheReserve() {
    std::free(gReserve);
    gReserve = nullptr;
    // From now on a failed allocation fails at once.
    std::set_new_handler(nullptr);
    throw std::bad_alloc();
}

}  // namespace

void KeepMemoryForFailures(std::size_t bytes) {
    if (gReserve != nullptr) return;
    // Where even that is too much, less is better than none.
    for (; bytes >= 4096 && gReserve == nullptr; bytes /= 4) gReserve = std::malloc(bytes);
    if (gReserve == nullptr) return;
    // Touched, so that the pages are there, not only promised.
    std::memset(gReserve, 0, bytes);
    std::set_new_handler(GiveUpTheReserve);
}

}  // namespace kelvas

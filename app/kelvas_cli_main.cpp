// SPDX-License-Identifier: Apache-2.0
// main() of kelvas-cli: the standard streams made safe, then the command line.
#include <malloc.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <new>

#include "cli/commands.h"
#include "cli/std_streams.h"
#include "core/memory_reserve.h"
#include "core/temp_registry.h"

namespace {

// What little can be said when not even the streams could be made.
int SayOutOfMemory() {
    const char* text = "kelvas-cli: Cannot allocate memory\n";
    static_cast<void>(!::write(2, text, std::strlen(text)));
    return kelvas::cli::kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
    // A write beyond the file-size limit then fails with EFBIG and is
    // reported as any failed write, instead of ending the program silently.
    std::signal(SIGXFSZ, SIG_IGN);
    kelvas::cli::GuardStandardDescriptors();
    kelvas::RemoveTemporaryFilesOnSignals();
    // A batch reads form after form of up to a megabyte each. By default the
    // C library hands the memory of each back to the system and faults it in
    // again for the next, which cost six times the reading itself; kept, it
    // serves the next form, and the process never holds more than its
    // largest form needed.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
    kelvas::KeepMemoryForFailures();

    // RunCli catches what its commands throw; this is for the little before.
    try {
        auto streams = std::make_unique<kelvas::cli::StandardStreams>();
        kelvas::cli::Io io{.in = streams->in,
                           .out = streams->out,
                           .err = streams->err,
                           .outputFailureSaid = false,
                           .workingOn = {}};
        return kelvas::cli::RunCli(kelvas::cli::Args(argv + 1, argv + argc), io);
    } catch (const std::bad_alloc&) {
        return SayOutOfMemory();
    }
}

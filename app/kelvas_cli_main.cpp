// SPDX-License-Identifier: Apache-2.0
// main() of kelvas-cli: the standard streams made safe, then the command line.
#include <csignal>

#include "cli/commands.h"
#include "cli/std_streams.h"
#include "core/safe_file.h"

int main(int argc, char** argv) {
    // A write beyond the file-size limit then fails with EFBIG and is
    // reported as any failed write, instead of ending the program silently.
    std::signal(SIGXFSZ, SIG_IGN);
    kelvas::cli::GuardStandardDescriptors();
    kelvas::RemoveTemporaryFilesOnSignals();

    kelvas::cli::StandardStreams streams;
    kelvas::cli::Io io{streams.in, streams.out, streams.err};
    return kelvas::cli::RunCli(kelvas::cli::Args(argv + 1, argv + argc), io);
}

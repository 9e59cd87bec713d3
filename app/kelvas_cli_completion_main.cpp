// SPDX-License-Identifier: Apache-2.0
// Writes kelvas-cli's bash completion from its command table, at build time:
//   kelvas-cli-completion OUTPUT
#include <fstream>
#include <iostream>

#include "cli/completion.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kelvas-cli-completion OUTPUT\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << kelvas::cli::BashCompletionScript();
    out.close();
    if (!out) {
        std::cerr << "kelvas-cli-completion: " << argv[1] << ": cannot be written\n";
        return 1;
    }
    return 0;
}

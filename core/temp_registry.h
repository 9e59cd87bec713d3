// SPDX-License-Identifier: Apache-2.0
#pragma once
// The named temporary files that exist at this moment, so that a signal that
// ends the program (SIGTERM, SIGINT, SIGHUP) can remove them first. Most
// temporaries have no name until they are complete (safe_file.h); these are
// the others: on a file system without unnamed files, and for the instant
// between naming a finished one and renaming it into place.

#include <signal.h>

#include <string>

namespace kelvas {

// From now on SIGTERM, SIGINT and SIGHUP remove the registered temporaries
// before they end the program as they would have. A signal that is ignored
// or has a handler already is left as it is. Call once, early in main().
void RemoveTemporaryFilesOnSignals();

// Holds the signals above off while alive: while a temporary comes into
// being and is registered, and while a file is written over in place, so
// that a signal waits until the file is whole again.
class CleanupSignalsBlocked {
  public:
    CleanupSignalsBlocked();
    ~CleanupSignalsBlocked();
    CleanupSignalsBlocked(const CleanupSignalsBlocked&) = delete;
    CleanupSignalsBlocked& operator=(const CleanupSignalsBlocked&) = delete;

  private:
    sigset_t saved_;
};

// A temporary `name` in the folder `folderFd` (which must stay open while it
// is registered), removed by a fatal signal until Release() or the end of
// its scope. Registers nothing when no slot is free or the name is too long
// to keep; then only the ordinary paths remove it.
class RegisteredTemp {
  public:
    RegisteredTemp(int folderFd, const std::string& name);
    ~RegisteredTemp() { Release(); }
    RegisteredTemp(const RegisteredTemp&) = delete;
    RegisteredTemp& operator=(const RegisteredTemp&) = delete;
    void Release();

  private:
    int slot_ = -1;
};

}  // namespace kelvas

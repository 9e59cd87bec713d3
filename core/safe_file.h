// SPDX-License-Identifier: Apache-2.0
#pragma once
// Replacing a file so that, whatever happens on the way (a full disk, a
// failing writer, a signal, kill -9, two saves at once), the file is the old
// one or the new one, never part of either.
//
// The new content goes to a temporary in the target's folder, unnamed where
// the file system allows, so that a crash leaves nothing behind; it takes the
// target's name only once it is complete. Every step works relative to the
// folder found once (write_target.h), and a symbolic link another user may
// have planted in a shared folder is never followed.

#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "core/io_error.h"
#include "core/temp_registry.h"
#include "core/write_target.h"

namespace kelvas {

enum class FolderSync {
    Now,    // the folder's entry is synced before Commit returns
    Later,  // the caller syncs the folder (FolderFd()) once, for many files
};

// One replacement, in steps, for callers that make many files durable at
// once: open it, Write, then SyncData (or one syncfs for all), then Commit.
//
// Where the target lands, and who owns the new file:
// - A regular file is replaced by a new file that keeps its owner, group
//   and mode, unless the folder is open to other users and the file is not
//   the user's: then the new file is the user's own, with the mode a new
//   file gets (from the umask), never a planted file's owner or mode.
// - A file with other hard links, or one whose owner the new file cannot
//   get (a group-shared form saved by someone else), is written over in
//   place, so that it keeps its links and its owner: first the complete new
//   content is synced beside it under InterruptedSaveCopyName, then the
//   target is locked, written over and synced, then that copy goes. After a
//   crash at any moment the target is whole, or that copy holds the new
//   form. Never in a folder open to others: there the name is replaced.
// - Nothing is replaced that the user may not write, nor anything but a
//   regular file or a link (write_target.h).
class FileReplacement {
  public:
    explicit FileReplacement(const std::string& path, AtLink atLink = AtLink::Follow);
    // An uncommitted temporary is removed; the target stays as it was.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Why the target cannot be replaced, found when it was opened.
    const IoError& Status() const { return status_; }

    // Calls `write` with a stream on the temporary, then flushes it. `write`
    // returns 0 or an error number; a write that failed is told by the
    // system's reason. Nothing has reached the target yet.
    IoError Write(const std::function<int(std::ostream&)>& write);

    // Makes the temporary's content durable.
    IoError SyncData();

    // Puts the new content in place. A replacement by name relies on
    // SyncData (or the caller's own sync) having run; one in place syncs
    // whatever it needs itself.
    IoError Commit(FolderSync folderSync = FolderSync::Now);

    // Whether Commit will write the target over in place.
    bool InPlace() const { return inPlace_; }
    // The target's folder, open for syncing, valid while Status() is clean.
    int FolderFd() const { return target_.folder.get(); }
    // What the folder was when it was opened (its file system, its inode).
    const struct stat& FolderEntry() const { return target_.folderEntry; }
    // The name in that folder the content goes to, any link followed.
    const std::string& TargetName() const { return target_.name; }

  private:
    IoError CreateTemporary();
    // False when the new file cannot have the replaced one's owner.
    bool TakeOwnerAndMode();
    IoError LinkTemporary(const std::string& name);
    IoError NameTemporary();
    IoError NameTemporaryOver(const std::string& name);
    IoError PlaceAs(const std::string& name);
    IoError CommitByName(FolderSync folderSync);
    IoError CommitInPlace();

    WriteTarget target_;
    IoError status_;
    UniqueFd temp_;
    std::string tempName_;  // empty while the temporary has no name
    std::unique_ptr<RegisteredTemp> registered_;
    bool inPlace_ = false;
    bool synced_ = false;
    bool committed_ = false;
};

// The whole replacement at once: write, sync, commit, with the folder synced.
// On any failure, or when `write` throws, the target is as it was.
IoError ReplaceFileAtomically(const std::string& path,
                              const std::function<int(std::ostream&)>& write,
                              AtLink atLink = AtLink::Follow);

// The name in the target's folder that holds the complete new content while
// a file is written over in place: "TLVAB.OUR" gives "TLVAB.OUR.kelvas-new".
std::string InterruptedSaveCopyName(const std::string& name);

// Opens `path` for reading to see whether a file is there: 0 when it opens,
// kErrFileNotFound or kErrPathNotFound when it is missing, another number on
// other failures.
int ProbeFileForReading(const std::string& path);

// The number shown when opening `path` for reading failed with `errnoValue`:
// a missing file and a missing directory are told apart.
int ErrorNumberForOpenFailure(const std::string& path, int errnoValue);

// Seams for tests of a crash at a chosen moment and of a file system without
// unnamed files; the program never sets them.
struct SafeFileTestSeams {
    bool namedTemporaries = false;
    // Called after each block written over a file in place, with the bytes
    // written so far.
    void (*afterInPlaceBlock)(std::size_t bytesWritten) = nullptr;
};
SafeFileTestSeams& TestSeams();

}  // namespace kelvas

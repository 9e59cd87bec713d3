// SPDX-License-Identifier: Apache-2.0
#pragma once
// Ways to make files fail on purpose that also work for root, whom permission
// bits do not stop: a cap on the size of files written, streams that fail
// after so many bytes, a readable path whose reads fail, and a look at the
// process's open files.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

namespace kelvas::testing {

// While alive, no file can be written beyond `bytes`: a write past the cap
// fails (EFBIG), as a full file system fails a write. Root is held to it too.
class FileSizeCap {
  public:
    explicit FileSizeCap(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Without this the kernel ends the process with SIGXFSZ.
        savedHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = saved_;
        capped.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &capped) != 0) throw std::runtime_error("setrlimit failed");
    }
    ~FileSizeCap() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, savedHandler_);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

  private:
    rlimit saved_{};
    sighandler_t savedHandler_ = SIG_DFL;
};

// An output that takes `limit` bytes and then fails as a full disk does,
// with errno ENOSPC; with `failOnFlush` it takes everything but fails the
// final flush.
class FullDiskBuf : public std::streambuf {
  public:
    explicit FullDiskBuf(std::size_t limit, bool failOnFlush = false)
        : limit_(limit), failOnFlush_(failOnFlush) {}
    std::string accepted;
    int writesAfterFailure = 0;

  protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (failed_) ++writesAfterFailure;
        std::size_t room = limit_ > accepted.size() ? limit_ - accepted.size() : 0;
        std::size_t take = std::min(room, static_cast<std::size_t>(n));
        accepted.append(s, take);
        if (take < static_cast<std::size_t>(n)) {
            failed_ = true;
            errno = ENOSPC;
        }
        return static_cast<std::streamsize>(take);
    }
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        char c = traits_type::to_char_type(ch);
        return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
    }
    int sync() override {
        if (!failOnFlush_) return 0;
        errno = ENOSPC;
        return -1;
    }

  private:
    std::size_t limit_;
    bool failOnFlush_;
    bool failed_ = false;
};

// An input that gives the first `limit` bytes of `bytes` and then fails as
// a disk read does (the file stream's way: the buffer throws and the stream
// goes bad).
class FailingReadBuf : public std::streambuf {
  public:
    FailingReadBuf(std::string bytes, std::size_t limit)
        : bytes_(std::move(bytes)), limit_(std::min(limit, bytes_.size())) {
        setg(bytes_.data(), bytes_.data(), bytes_.data() + limit_);
    }

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        throw std::system_error(EIO, std::generic_category(), "read failed");
    }

  private:
    std::string bytes_;
    std::size_t limit_;
};

// A path that opens for reading like any file but whose first read fails
// with an I/O error: this process's memory, read at address 0.
inline const char* kPathThatFailsToRead = "/proc/self/mem";

// Whether this system behaves so: the path opens, and reading it fails with EIO.
inline bool PathFailsToRead() {
    int fd = ::open(kPathThatFailsToRead, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char byte;
    bool failed = ::read(fd, &byte, 1) < 0 && errno == EIO;
    ::close(fd);
    return failed;
}

// The paths the process's open descriptors point to, to show a file was
// closed ("... (deleted)" once removed).
inline std::vector<std::string> OpenFilePaths() {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code linkError;
        std::filesystem::path target = std::filesystem::read_symlink(entry.path(), linkError);
        if (!linkError) paths.push_back(target.string());
    }
    return paths;
}

inline bool IsOpen(const std::string& path) {
    for (const std::string& open : OpenFilePaths()) {
        if (open == path || open == path + " (deleted)") return true;
    }
    return false;
}

}  // namespace kelvas::testing

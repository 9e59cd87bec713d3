// SPDX-License-Identifier: Apache-2.0
#pragma once
// A fresh directory per test, removed with everything in it afterwards, and
// small helpers to put bytes into files there and read them back.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvas::testing {

// Whether a user other than the owner may pass through `dir` and every
// folder above it, as one must to reach a file inside.
inline bool OthersMayEnter(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::path at = std::filesystem::absolute(dir, ec);
    if (ec) return false;
    for (;;) {
        struct stat st {};
        if (::stat(at.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
        if (at == at.root_path()) return true;
        at = at.parent_path();
    }
}

// A folder to make test folders in that other users may reach. TMPDIR may be
// private (a folder only its owner enters, as a careful user's is); then the
// system's shared temporary folders serve. None where every one is private.
inline std::optional<std::filesystem::path> SharedTempBase() {
    std::error_code ec;
    std::filesystem::path own = std::filesystem::temp_directory_path(ec);
    for (const std::filesystem::path& base :
         {own, std::filesystem::path("/tmp"), std::filesystem::path("/var/tmp"),
          std::filesystem::path("/dev/shm")}) {
        if (!base.empty() && OthersMayEnter(base) && ::access(base.c_str(), W_OK | X_OK) == 0) {
            return base;
        }
    }
    return std::nullopt;
}

// Who may enter a test's folder: its owner only (mkdtemp's 0700), or other
// users too (0755, in a folder they can reach), for a test that acts as
// another user. Tests of the latter kind skip when SharedTempBase() is empty.
enum class Reach { Owner, OtherUsers };

class TempDir {
  public:
    explicit TempDir(Reach reach = Reach::Owner) {
        std::filesystem::path base;
        if (reach == Reach::Owner) {
            base = std::filesystem::temp_directory_path();
        } else if (auto shared = SharedTempBase()) {
            base = *shared;
        } else {
            throw std::runtime_error("no temporary folder other users may reach");
        }
        std::string tmpl = (base / "kelvas-test-XXXXXX").string();
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
        path_ = name.data();
        if (reach == Reach::OtherUsers && ::chmod(path_.c_str(), 0755) != 0) {
            throw std::runtime_error("chmod failed");
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

    // Names of the entries in the directory, for spotting left-over files.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

  private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kelvas::testing

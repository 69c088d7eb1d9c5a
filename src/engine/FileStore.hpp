#pragma once
// Files in the user data folder. Replacing a file is atomic: the new bytes
// go to a temporary file in the same folder, which is flushed to disk and
// renamed over the old one, and the folder is flushed. Any failure removes
// the temporary file and leaves the old file as it was, so a crash or a
// full disk mid-write never leaves a cut save behind. A temporary file left
// by a process killed mid-write is removed by remove_leftover_temps.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sprout::engine {

// The system calls behind a replace, so tests can make any of them fail.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual bool exists(const std::string& path) = 0;
    // The whole file, or nothing when it cannot be read or is larger than max_bytes.
    virtual std::optional<std::string> read_all(const std::string& path, std::size_t max_bytes) = 0;
    // Creates a new, unique file next to `path`, named `path` + ".tmp-" and
    // six letters or digits, with the mode `path` has (a new file: the usual
    // mode under the umask); gives its path, or nothing.
    virtual std::optional<std::string> create_temp(const std::string& path, int& fd) = 0;
    // Writes up to n bytes; returns how many were written, or -1.
    virtual long write_some(int fd, const char* data, std::size_t n) = 0;
    virtual bool sync(int fd) = 0;
    virtual bool close(int fd) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual bool sync_folder(const std::string& folder) = 0;
    virtual void remove(const std::string& path) = 0;
    // The names in a folder; empty when it cannot be read.
    virtual std::vector<std::string> list_folder(const std::string& folder) = 0;
    // When a file was last written, in nanoseconds; nothing when it is no file.
    virtual std::optional<std::int64_t> modified_at(const std::string& path) = 0;
};

class PosixFileOps : public FileOps {
public:
    bool exists(const std::string& path) override;
    std::optional<std::string> read_all(const std::string& path, std::size_t max_bytes) override;
    std::optional<std::string> create_temp(const std::string& path, int& fd) override;
    long write_some(int fd, const char* data, std::size_t n) override;
    bool sync(int fd) override;
    bool close(int fd) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool sync_folder(const std::string& folder) override;
    void remove(const std::string& path) override;
    std::vector<std::string> list_folder(const std::string& folder) override;
    std::optional<std::int64_t> modified_at(const std::string& path) override;
};

struct Replaced {
    bool replaced = false;  // the new bytes are in place
    std::string problem;    // empty, or one line saying what failed
};

Replaced replace_whole(FileOps& ops, const std::string& path, std::string_view bytes);

// Removes the temporary files of replaces of `path` that never finished;
// only names of create_temp's exact pattern.
void remove_leftover_temps(FileOps& ops, const std::string& path);

std::string folder_of(const std::string& path);
std::string join_path(const std::string& folder, std::string_view name);

}  // namespace sprout::engine

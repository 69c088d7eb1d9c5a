#pragma once
// Files in the user data folder. Replacing a file is atomic: the new bytes
// go to a temporary file in the same folder, which is flushed to disk and
// renamed over the old one, and the folder is flushed. Any failure removes
// the temporary file and leaves the old file as it was, so a crash or a
// full disk mid-write never leaves a cut save behind.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sprout::engine {

// The system calls behind a replace, so tests can make any of them fail.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual bool exists(const std::string& path) = 0;
    // The whole file, or nothing when it cannot be read or is larger than max_bytes.
    virtual std::optional<std::string> read_all(const std::string& path, std::size_t max_bytes) = 0;
    // Creates a new, unique file next to `path`; gives its path, or nothing.
    virtual std::optional<std::string> create_temp(const std::string& path, int& fd) = 0;
    // Writes up to n bytes; returns how many were written, or -1.
    virtual long write_some(int fd, const char* data, std::size_t n) = 0;
    virtual bool sync(int fd) = 0;
    virtual bool close(int fd) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual bool sync_folder(const std::string& folder) = 0;
    virtual void remove(const std::string& path) = 0;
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
};

struct Replaced {
    bool replaced = false;  // the new bytes are in place
    std::string problem;    // empty, or one line saying what failed
};

Replaced replace_whole(FileOps& ops, const std::string& path, std::string_view bytes);

std::string folder_of(const std::string& path);
std::string join_path(const std::string& folder, std::string_view name);

}  // namespace sprout::engine

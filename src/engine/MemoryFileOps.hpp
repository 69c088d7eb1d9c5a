/*
 * Each file is one string in a map keyed by its path. A writer gets a descriptor from create_temp,
 * appends through write_some, closes it and renames the result into place. Until the close, open_
 * ties the descriptor to its temporary path, so a half-written file sits in the same map that the
 * reading methods search.
 */
#pragma once
// A data folder in memory: the replace still goes through a temporary file
// and the rename, but no byte touches a disk (benchmarks, the fuzzer).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/FileStore.hpp"

namespace sprout::engine {

class MemoryFileOps final : public FileOps {
public:
    bool exists(const std::string& path) override { return files.contains(path); }
    std::optional<std::string> read_all(const std::string& path, std::size_t max_bytes) override {
        const auto it = files.find(path);
        // An oversized file reads like an absent one; exactly max_bytes still passes.
        if (it == files.end() || it->second.size() > max_bytes) return std::nullopt;
        return it->second;
    }
    std::optional<std::string> create_temp(const std::string& path, int& fd) override {
        fd = next_fd_++;
        // The first call takes descriptor 3 and adds ".tmp-100003"; the counter only rises, so two
        // temporaries for one path get different names.
        open_[fd] = path + ".tmp-" + std::to_string(100000 + fd);
        files[open_[fd]].clear();
        return open_[fd];
    }
    long write_some(int fd, const char* data, std::size_t n) override {
        files[open_.at(fd)].append(data, n);
        return static_cast<long>(n);
    }
    bool sync(int) override { return true; }
    bool close(int fd) override { return open_.erase(fd) == 1; }
    bool rename(const std::string& from, const std::string& to) override {
        auto node = files.extract(from);
        if (node.empty()) return false;
        // Replaces whatever `to` held; the old name went with the extract.
        files[to] = std::move(node.mapped());
        return true;
    }
    bool sync_folder(const std::string&) override { return true; }
    void remove(const std::string& path) override { files.erase(path); }
    std::optional<std::int64_t> modified_at(const std::string&) override { return std::nullopt; }
    std::vector<std::string> list_folder(const std::string&) override {
        std::vector<std::string> names;
        for (const auto& [path, bytes] : files) names.push_back(path.substr(path.find_last_of('/') + 1));
        return names;
    }

    std::map<std::string, std::string> files;

private:
    std::map<int, std::string> open_;
    int next_fd_ = 3;
};

}  // namespace sprout::engine

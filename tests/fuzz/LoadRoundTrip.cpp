#include "LoadRoundTrip.hpp"

#include <map>
#include <optional>
#include <vector>

#include "art_manifest.hpp"
#include "engine/Clock.hpp"
#include "engine/FileStore.hpp"
#include "game/Game.hpp"
#include "platform/headless/HeadlessSystem.hpp"

namespace sprout::fuzz {

namespace {

constexpr const char* kFolder = "/data";
constexpr int kFrames = 8;
constexpr int kTimeScale = 4;

// A data folder in memory: no disk between one input and the next.
class MemoryFiles final : public engine::FileOps {
public:
    bool exists(const std::string& path) override { return files.contains(path); }
    std::optional<std::string> read_all(const std::string& path, std::size_t max_bytes) override {
        const auto it = files.find(path);
        if (it == files.end() || it->second.size() > max_bytes) return std::nullopt;
        return it->second;
    }
    std::optional<std::string> create_temp(const std::string& path, int& fd) override {
        fd = next_fd_++;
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

// One start of the game on the folder: `frames` frames, then Save.
std::optional<std::string> play_and_save(MemoryFiles& files, int frames) {
    engine::SteppedClock clock({9, 5, 7});
    engine::NullAudio audio;
    platform::HeadlessSystem system;
    game::Game game({files, audio, system, clock, assets::art_sheet(), kFolder, 1});
    game.log.echo = false;
    game.start();
    game.tree.set_time_scale(kTimeScale);
    for (int i = 0; i < frames; ++i) {
        game.frame_exact();
    }
    if (!game.data.save()) return std::nullopt;
    return files.files.at(game.data.file_path());
}

}  // namespace

std::string load_round_trip(std::string_view save_text) {
    MemoryFiles files;
    files.files[std::string(kFolder) + "/game-data.json"] = std::string(save_text);
    const std::optional<std::string> first = play_and_save(files, kFrames);
    if (!first) return "the world read from the input could not be saved";
    const std::optional<std::string> second = play_and_save(files, 0);
    if (!second) return "the world read from its own save could not be saved";
    if (*first != *second) return "a save does not load back to the same text:\n" + *first + "\n" + *second;
    return {};
}

}  // namespace sprout::fuzz

#pragma once
// A whole game, headless, in a temporary data folder, stepped frame by frame.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "art_manifest.hpp"
#include "engine/Clock.hpp"
#include "engine/FileStore.hpp"
#include "game/Game.hpp"
#include "game/globals/GlobalValues.hpp"
#include "game/scenes/Thing.hpp"
#include "game/scenes/Things.hpp"
#include "platform/headless/HeadlessSystem.hpp"

namespace sprout::testing {

class TestWorld {
public:
    explicit TestWorld(engine::LocalTime clock = {9, 5, 7}, std::optional<std::uint64_t> seed = 1)
        : dir_(make_dir()), clock_(clock), seed_(seed) {}
    ~TestWorld() {
        game_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Writes the save file before start() reads it.
    void write_save(const std::string& text) {
        std::ofstream(dir_ / "game-data.json", std::ios::binary) << text;
    }
    std::string read_save() const {
        std::ifstream in(dir_ / "game-data.json", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    game::Game& start(engine::FileOps* files = nullptr) {
        game_ = std::make_unique<game::Game>(game::GameConfig{files ? *files : files_, audio_, system_, clock_,
                                                              assets::art_sheet(), dir_.string(), seed_});
        game_->log.echo = false;  // the tests read the log's lines instead
        game_->start();
        return *game_;
    }
    // The program starting again on the same data folder.
    game::Game& restart(engine::FileOps* files = nullptr) {
        game_.reset();
        return start(files);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            game_->run_frame(1.0 / 60.0, 1);
            clock_.advance_frames(1);
            game_->global.poll_finished();
        }
    }

    game::Game& game() { return *game_; }
    game::Things& things() { return *game_->world.things; }
    engine::Node& layer(game::Layer l) { return things().layer(l); }
    void spawn(std::string_view kind, double x, double y) { things().spawn(kind, {x, y}); }
    // The things of a layer (or of Things itself), in child order.
    static std::vector<game::Thing*> things_of(const engine::Node& parent) {
        std::vector<game::Thing*> out;
        for (const auto& child : parent.children()) {
            if (auto* t = dynamic_cast<game::Thing*>(child.get())) out.push_back(t);
        }
        return out;
    }
    std::vector<game::Thing*> things_of(game::Layer l) { return things_of(layer(l)); }
    const std::filesystem::path& dir() const { return dir_; }
    platform::HeadlessSystem& system() { return system_; }

private:
    static std::filesystem::path make_dir() {
        static int counter = 0;
        auto p = std::filesystem::temp_directory_path() /
                 ("sprout_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(p);
        return p;
    }

    std::filesystem::path dir_;
    engine::SteppedClock clock_;
    std::optional<std::uint64_t> seed_;
    engine::PosixFileOps files_;
    engine::NullAudio audio_;
    platform::HeadlessSystem system_;
    std::unique_ptr<game::Game> game_;
};

}  // namespace sprout::testing

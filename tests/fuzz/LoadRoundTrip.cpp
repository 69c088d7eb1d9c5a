/*
 * Runs the game twice on one in-memory folder and compares the texts that the two runs save. The
 * first run reads the given text, plays eight frames and saves; the second starts from that save
 * and saves again at once. Both share one file store, so their order matters, and a failed save
 * gives a message in place of the comparison.
 */
#include "LoadRoundTrip.hpp"

#include <optional>

#include "art_manifest.hpp"
#include "engine/Clock.hpp"
#include "engine/MemoryFileOps.hpp"
#include "game/Game.hpp"
#include "platform/headless/HeadlessSystem.hpp"

namespace sprout::fuzz {

namespace {

constexpr const char* kFolder = "/data";
constexpr int kFrames = 8;
constexpr int kTimeScale = 4;


// One start of the game on the folder: `frames` frames, then Save.
std::optional<std::string> play_and_save(engine::MemoryFileOps& files, int frames) {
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
    engine::MemoryFileOps files;
    files.files[std::string(kFolder) + "/game-data.json"] = std::string(save_text);
    const std::optional<std::string> first = play_and_save(files, kFrames);
    if (!first) return "the world read from the input could not be saved";
    // No frames here: game time would change the world, and the texts could then differ without
    // any loading error.
    const std::optional<std::string> second = play_and_save(files, 0);
    if (!second) return "the world read from its own save could not be saved";
    if (*first != *second) return "a save does not load back to the same text:\n" + *first + "\n" + *second;
    return {};
}

}  // namespace sprout::fuzz

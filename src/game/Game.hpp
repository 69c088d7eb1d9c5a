#pragma once
// One running game: the process-wide services and the world they serve.
// Everything the system gives (files, sound, clock, system facts, the art
// tables) is injected, so a test builds the whole game headless.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AdService.hpp"
#include "engine/Clock.hpp"
#include "engine/Input.hpp"
#include "engine/Signal.hpp"
#include "engine/FileStore.hpp"
#include "engine/Platform.hpp"
#include "engine/SceneTree.hpp"
#include "engine/SpriteSheet.hpp"
#include "game/globals/Adverts.hpp"
#include "game/globals/ErrorLog.hpp"
#include "game/globals/GameSettings.hpp"
#include "game/globals/Global.hpp"
#include "game/globals/GlobalData.hpp"
#include "game/GlobalParams.hpp"
#include "game/GlobalScene.hpp"
#include "game/globals/GlobalState.hpp"
#include "game/globals/GlobalString.hpp"
#include "game/globals/GlobalTexture.hpp"
#include "game/GlobalUtils.hpp"
#include "game/globals/Preferences.hpp"
#include "game/globals/SeedSource.hpp"

namespace sprout::game {

class Sky;
class Ground;
class Things;
class HUD;
class Camera;
class SimulatedAdvert;

// The world's top objects, layers and markers, reached by the logic directly.
struct World {
    engine::Node* root = nullptr;
    Sky* sky = nullptr;
    engine::Node* clouds = nullptr;
    Ground* ground = nullptr;
    Things* things = nullptr;
    engine::Node* specials_behind = nullptr;
    engine::Node* buildings_behind = nullptr;
    engine::Node* creatures = nullptr;
    engine::Node* natures = nullptr;
    engine::Node* buildings_front = nullptr;
    engine::Node* specials_front = nullptr;
    HUD* hud = nullptr;
    Camera* camera = nullptr;
    engine::Node* MinPos = nullptr;
    engine::Node* MaxPos = nullptr;
    engine::Node* CreatureMinPos = nullptr;
    engine::Node* CreatureMaxPos = nullptr;
    engine::Node* ZombieMinPos = nullptr;
    engine::Node* ZombieMaxPos = nullptr;
    engine::Node* BuildMinPos = nullptr;
    engine::Node* BuildMaxPos = nullptr;
};

struct GameConfig {
    engine::FileOps& files;
    engine::AudioOut& audio;
    engine::SystemInfo& system;
    engine::WallClock& clock;
    const engine::SpriteSheetData& sheet;
    std::string data_dir;
    std::optional<std::uint64_t> run_seed;
    // Where the text tables are (translations/<code>.csv), and the language
    // asked for; empty: the system's preferred one.
    std::string translations_dir = {};
    std::string language = {};
    // The rewarded-video service; without one, the game simulates it on Android.
    engine::AdService* ads = nullptr;
};

class Game {
public:
    explicit Game(const GameConfig& config);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Loads the save file, builds the world and runs its start-up, so that
    // the saved things have joined when this returns.
    void start();

    // One frame, as every front end runs it: the input queued since the
    // last frame, then the frame itself with as many fixed steps as the
    // real time owes (at most 5, so a stall is not chased for ever).
    void frame(double real_dt);
    // One frame of exactly 1/60 s and one fixed step, as the headless
    // backend, the tests and scripted frames run.
    void frame_exact();
    // Routes one event now (the driver's touches; the queue's in frame()).
    void input(const engine::InputEvent& event);
    // What the platform collected since the last frame.
    engine::InputQueue input_queue;

    // The system sends the app to the background (it may be killed there
    // without another word), and the window closes.
    engine::Signal<> signal_app_background;
    engine::Signal<> signal_closing;
    bool closing() const { return closing_; }

    engine::WallClock& clock() const { return *clock_; }
    engine::SystemInfo& system() const { return *system_; }
    Camera& camera() const { return *world.camera; }
    double view_width() const { return system_->view_width(); }

    engine::SceneTree tree;
    ErrorLog log;
    SeedSource seeds;
    GlobalState state;
    Global global;
    GlobalData data;
    GlobalParams params;
    GlobalScene scene;
    GlobalUtils utils;
    GlobalString strings;
    GlobalTexture textures;
    World world;
    GameSettings settings;
    Preferences preferences;

private:
    std::unique_ptr<SimulatedAdvert> owned_ad_;
    engine::AdService* ad_service_;

public:
    Adverts adverts;
    // The simulated service when the game made its own, else null.
    SimulatedAdvert* simulated_ad() const { return simulated_ad_; }
    // Opens one of the game's web pages; anything but https:// is refused.
    void open_page(WebPage page);
    // The pages handed to the system, for the dump: the latest kOpenedKept,
    // so a long game in the window does not grow it without end.
    static constexpr std::size_t kOpenedKept = 64;
    std::vector<std::string> opened_urls;

private:
    void build_world();
    engine::Node* add_marker(const char* name, engine::Vec2 at);

    void run(double real_dt, int steps);

    engine::WallClock* clock_;
    engine::SystemInfo* system_;
    engine::FileOps* files_;
    std::string translations_dir_;
    std::string language_;
    std::string data_dir_;
    SimulatedAdvert* simulated_ad_ = nullptr;
    double owed_ = 0.0;  // real time not yet stepped
    bool closing_ = false;
};

}  // namespace sprout::game

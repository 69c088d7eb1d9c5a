/*
 * Ties the services, the node tree and the frame loop of a game together. start loads texts,
 * settings and saved data, then builds the world and flushes the tree. After that, frame turns
 * real time into fixed steps and run carries them out: queued input first, then the tree, the
 * clock and the sound poll. App events end in this class as signals, while other input goes on to
 * the tree.
 */
#include "game/Game.hpp"

#include <algorithm>

#include "game/globals/GlobalValues.hpp"
#include "game/scenes/Ambience.hpp"
#include "game/scenes/Autosave.hpp"
#include "game/scenes/Camera.hpp"
#include "game/scenes/Ground.hpp"
#include "game/scenes/hud/HUD.hpp"
#include "game/scenes/Sky.hpp"
#include "game/scenes/Things.hpp"
#include "game/scenes/hud/SimulatedAdvert.hpp"

namespace sprout::game {

namespace {
constexpr double kFrame = 1.0 / engine::kTicksPerSecond;
constexpr int kMaxStepsPerFrame = 5;

// Off Android no advert is ever loaded or shown, so there is nothing to simulate.
bool simulates_ads(const GameConfig& config) { return !config.ads && config.system.os_name() == "Android"; }
}  // namespace

// Members are built in the order the class declares them, not the order of this list: textures
// must stand before owned_ad_, and owned_ad_ before ad_service_ and adverts. build_world later
// moves owned_ad_ into the tree, so simulated_ad_ keeps a plain pointer to it.
Game::Game(const GameConfig& config)
    : seeds(config.clock, config.run_seed),
      global(config.audio, state),
      data(*this, log, config.files, config.data_dir),
      scene(config.sheet),
      utils(*this),
      strings(log),
      textures(config.sheet, log),
      settings(GameSettings::defaults()),
      preferences(config.files, config.data_dir, log),
      owned_ad_(simulates_ads(config) ? std::make_unique<SimulatedAdvert>(config.system.view_width(), textures) : nullptr),
      ad_service_(config.ads ? config.ads : owned_ad_.get()),
      adverts(ad_service_),
      clock_(&config.clock),
      system_(&config.system),
      files_(&config.files),
      translations_dir_(config.translations_dir),
      language_(GlobalString::choose(config.language, config.system.preferred_languages())),
      data_dir_(config.data_dir),
      simulated_ad_(owned_ad_.get()) {
    tree.set_error_handler([this](std::string line) { log.write(std::move(line)); });
}

// Defined here because destroying owned_ad_ needs the full SimulatedAdvert type, which the header
// only declares.
Game::~Game() = default;

// The order matters: adverts take their unit ids from the loaded settings, and the saved data must
// be in before build_world creates the things that are rebuilt from it.
void Game::start() {
    strings.load(*files_, translations_dir_, language_);
    settings = GameSettings::load(*files_, data_dir_, log);
    preferences.load();
    data.load_data();
    const bool android = system_->os_name() == "Android";
    adverts.start(android, system_->is_debug_build(), settings.ad_unit_test, settings.ad_unit_live);
    state._toggle_released_item_by_os(system_->os_name());
    build_world();
    tree.flush();
    // Asked once the saved world stands, so the two can be compared.
    world.hud->offer_autosave_at_launch();
}

void Game::frame(double real_dt) {
    // Time paused is not owed: the world goes on from where it stood.
    if (tree.paused()) owed_ = 0.0;
    else owed_ += real_dt;
    // A frame of 0.04 s owes 2.4 steps: it runs 2 and keeps about 0.007 s. A stall of 1 s owes 60,
    // runs 5 and forgets the rest.
    int steps = std::min(static_cast<int>(owed_ / kFrame), kMaxStepsPerFrame);
    owed_ -= steps * kFrame;
    if (steps == kMaxStepsPerFrame) owed_ = 0.0;
    run(real_dt, steps);
}

// Leaves owed_ alone, so a scripted frame neither pays nor adds to the time frame() counts.
void Game::frame_exact() { run(kFrame, 1); }

void Game::run(double real_dt, int steps) {
    for (const engine::InputEvent& event : input_queue.take()) input(event);
    // The input just handled may have paused the tree after frame() chose its steps.
    if (tree.paused()) steps = 0;
    tree.run_frame(real_dt, steps);
    clock_->frames_passed(steps);
    global.poll_finished();
}

void Game::input(const engine::InputEvent& event) {
    if (event.type != engine::InputType::App) {
        tree.input(event);
        return;
    }
    if (event.app == engine::AppEvent::background) signal_app_background.emit();
    if (event.app == engine::AppEvent::quit && !closing_) {
        // Set before the signal goes out, so a further quit event, even one sent by a handler,
        // does not emit it again.
        closing_ = true;
        signal_closing.emit();
    }
}

void Game::open_page(WebPage page) {
    const std::string& url = settings.page(page);
    if (!open_address(*system_, url, log)) return;
    // Dropping the oldest entry first keeps the list at 64 or fewer; an address that open_address
    // turns down is not listed.
    if (opened_urls.size() == kOpenedKept) opened_urls.erase(opened_urls.begin());
    opened_urls.push_back(url);
}

engine::Node* Game::add_marker(const char* name, engine::Vec2 at) {
    auto marker = std::make_unique<engine::Node>(name);
    marker->position = at;
    return world.root->add_child(std::move(marker));
}

// The tree owns the nodes; World holds plain pointers to them, which stay good when a unique_ptr
// is moved, since the object itself does not move.
void Game::build_world() {
    World& w = world;
    w.root = &tree.root();
    // The interface joins after the things, but everything that listens to
    // its clock needs it from the start.
    auto hud = std::make_unique<HUD>(*this);
    w.hud = hud.get();
    w.sky = w.root->add(std::make_unique<Sky>(*this));
    w.clouds = &w.sky->clouds();
    w.ground = w.root->add(std::make_unique<Ground>(*this));
    // Things starts after the ground is laid and rebuilds the saved things;
    // they join at the end of the start-up, after the interface has started.
    auto things = std::make_unique<Things>(*this);
    // The layers are read before things is moved into the tree, after which the local pointer is
    // null.
    w.specials_behind = &things->layer(Layer::Specials_Behind);
    w.buildings_behind = &things->layer(Layer::Buildings_Behind);
    w.creatures = &things->layer(Layer::Creatures);
    w.natures = &things->layer(Layer::Natures);
    w.buildings_front = &things->layer(Layer::Buildings_Front);
    w.specials_front = &things->layer(Layer::Specials_Front);
    w.things = w.root->add(std::move(things));
    w.root->add_child(std::move(hud));
    w.camera = w.root->add(std::make_unique<Camera>(*this));
    w.root->add(std::make_unique<Autosave>(*this));
    w.root->add(std::make_unique<Ambience>(*this));
    // The video covers everything while it plays; only Android ever shows one.
    if (owned_ad_) w.root->add_child(std::move(owned_ad_));

    w.MinPos = add_marker("MinPos", {-560, 0});
    w.MaxPos = add_marker("MaxPos", {1600, 0});
    w.CreatureMinPos = add_marker("CreatureMinPos", kCreatureMinPos);
    w.CreatureMaxPos = add_marker("CreatureMaxPos", kCreatureMaxPos);
    w.ZombieMinPos = add_marker("ZombieMinPos", {-500, GROUND_POS});
    w.ZombieMaxPos = add_marker("ZombieMaxPos", {1540, GROUND_POS});
    w.BuildMinPos = add_marker("BuildMinPos", {150, GROUND_POS});
    w.BuildMaxPos = add_marker("BuildMaxPos", {900, GROUND_POS});
}

}  // namespace sprout::game

// Sprout in the browser: the desktop's window and game, run by the page's
// animation frames (emscripten's main loop) around the same per-frame call
// the desktop's loop makes. The page passes options from its address
// (page/shell.html), so `?lang=de` does what `--lang de` does.

#include <SDL.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Dump.hpp"
#include "app/FrameStats.hpp"
#include "app/GameView.hpp"
#include "app/Options.hpp"
#include "app/SoundCues.hpp"
#include "art_manifest.hpp"
#include "game/Game.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlHost.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "platform/web/WebFiles.hpp"
#include "platform/web/WebPage.hpp"

namespace {

using namespace sprout;

// Everything the page's frames need; it lives until the page goes.
struct WebGame {
    std::vector<std::string> platform_log;
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<engine::WallClock> clock;
    platform::WebFiles files;
    std::unique_ptr<platform::SdlAudio> audio;
    std::unique_ptr<game::Game> game;
    app::GameView view;
    app::FrameStats stats;
    double last_ms = 0.0;
    bool shown = false;
    std::string text;  // what the last hook returned, kept until the next call
};

WebGame* g_web = nullptr;

void close_game(WebGame& web) {
    emscripten_cancel_main_loop();
    // As when the desktop's window closes: the world goes to the autosave slot.
    web.game->data.write_autosave();
    platform::show_closed();
}

// poll, frame, present: one animation frame.
void frame() {
    WebGame& web = *g_web;
    const double start = emscripten_get_now();
    web.window->poll(web.game->input_queue);
    const double real_dt = std::min((start - web.last_ms) / 1000.0, 0.25);
    web.last_ms = start;
    web.game->frame(real_dt);
    if (web.game->closing() || web.window->quit_requested()) {
        close_game(web);
        return;
    }
    web.window->present(web.view.collect(*web.game, web.window->view_width()), web.view.camera());
    web.stats.add((emscripten_get_now() - start) / 1000.0);
    if (!web.shown) platform::note_first_frame();
    web.shown = true;
}

// A hidden tab gets no more frames and a closing one none at all, and the
// browser never says the app goes to the background: the autosave is written
// the moment SDL hears of either.
int watch(void*, SDL_Event* e) {
    const bool hidden = e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN;
    if ((hidden || e->type == SDL_APP_TERMINATING) && g_web && g_web->game) g_web->game->data.write_autosave();
    return 1;
}

int start(const app::Options& o) {
    auto web = std::make_unique<WebGame>();
    std::vector<std::string> looked;
    const std::optional<std::string> assets = platform::find_asset_dir(looked);
    if (!assets) {
        platform::show_failed("no game assets in the page's data");
        return 1;
    }
    try {
        // The browser draws through WebGL whatever its rasteriser.
        web->window = std::make_unique<platform::SdlWindow>("Sprout", *assets, web->platform_log,
                                                            o.platform.value_or(""), platform::viewport_size(),
                                                            platform::RendererChoice::gpu);
    } catch (const std::exception& e) {
        platform::show_failed(std::string("no window: ") + e.what());
        return 1;
    }
    if (o.clock) {
        web->clock = std::make_unique<engine::SteppedClock>(*o.clock);
    } else {
        web->clock = std::make_unique<engine::SystemClock>();
    }
    web->audio = std::make_unique<platform::SdlAudio>(*assets, app::kSoundCues, web->platform_log);
    web->game = std::make_unique<game::Game>(game::GameConfig{
        web->files, *web->audio, *web->window, *web->clock, assets::art_sheet(),
        o.data_dir.value_or(platform::SdlWindow::pref_path()), o.seed, *assets + "/translations",
        o.lang.value_or("")});
    for (std::string& line : web->platform_log) web->game->log.write(std::move(line));
    web->game->start();
    web->window->show(std::nullopt);
    web->last_ms = emscripten_get_now();
    g_web = web.release();
    SDL_AddEventWatch(watch, nullptr);
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}

}  // namespace

// The page's hooks (window.sprout in page/pre.js).
extern "C" {

// The same JSON as the driver's `dump -`.
EMSCRIPTEN_KEEPALIVE const char* sprout_dump() {
    if (!g_web) return "null";
    g_web->text = app::dump_state(*g_web->game, g_web->game->global.take_played()).dump();
    return g_web->text.c_str();
}

// The frames since the page opened or since the last call, as the desktop's --frame-stats prints them.
EMSCRIPTEN_KEEPALIVE const char* sprout_frame_stats() {
    if (!g_web) return "";
    g_web->text = g_web->stats.report();
    g_web->stats = {};
    return g_web->text.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    // emscripten starts with every permission masked, which made saves unreadable after a reload.
    ::umask(022);
    platform::set_main_ready();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::OptionsResult parsed = app::parse_options(args);
    if (!parsed.options) {
        platform::show_failed(parsed.error);
        return 2;
    }
    return start(*parsed.options);
}

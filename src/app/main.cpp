// Sprout: opens the game window, or with --headless runs a script against
// the game without one.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/Driver.hpp"
#include "app/FrameStats.hpp"
#include "app/GameView.hpp"
#include "app/Options.hpp"
#include "art_manifest.hpp"
#include "engine/FileStore.hpp"
#include "game/Game.hpp"
#include "platform/headless/HeadlessSystem.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlHost.hpp"
#include "platform/sdl/SdlWindow.hpp"

namespace {

using namespace sprout;

engine::LocalTime now_local() {
    engine::SystemClock system;
    return system.local_time();
}

struct Script {
    std::ifstream file;
    std::istream* in = nullptr;
};

bool open_script(const std::string& path, Script& script) {
    if (path == "-") {
        script.in = &std::cin;
        return true;
    }
    script.file.open(path);
    script.in = &script.file;
    return script.file.is_open();
}

int run_headless(const app::Options& o, Script& script) {
    engine::SteppedClock clock(o.clock.value_or(now_local()));
    platform::HeadlessSystem system(o.platform.value_or(platform::host_os_name()));
    engine::NullAudio audio;
    engine::PosixFileOps files;
    game::Game game({files, audio, system, clock, assets::art_sheet(),
                     o.data_dir.value_or(platform::SdlWindow::pref_path()), o.seed,
                     platform::asset_dir() + "/translations",
                     o.lang.value_or("")});
    game.start();
    app::Driver driver(game, *script.in, {{}, [](const std::string& text) {
                                              std::fwrite(text.data(), 1, text.size(), stdout);
                                              std::fflush(stdout);
                                          }});
    try {
        while (const std::int64_t frames = driver.next()) {
            for (std::int64_t i = 0; i < frames; ++i) {
                game.frame_exact();
                driver.after_frame();
            }
        }
    } catch (const app::ScriptError& e) {
        std::fprintf(stderr, "sprout: script %s\n", e.what());
        return 2;
    }
    return 0;
}

int run_window(const app::Options& o, Script* script) {
    std::vector<std::string> platform_log;
    std::unique_ptr<platform::SdlWindow> window;
    try {
        window = std::make_unique<platform::SdlWindow>("Sprout", platform::asset_dir(), platform_log,
                                                       o.platform.value_or(""),
                                                       o.window_size.value_or(std::pair{1280, 720}), o.renderer);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sprout: cannot open the window: %s\n", e.what());
        return 1;
    }
    std::unique_ptr<engine::WallClock> clock;
    if (o.clock) {
        clock = std::make_unique<engine::SteppedClock>(*o.clock);
    } else {
        clock = std::make_unique<engine::SystemClock>();
    }
    engine::PosixFileOps files;
    // The cue list comes from the game, but the game needs its audio first.
    static const std::vector<std::string> kCues = {
        "click", "click_save", "click_ufo", "click_earthquake", "human", "human_lady", "zombie", "effect_add",
        "effect_building_death", "effect_explosion", "effect_ufo"};
    platform::SdlAudio audio(platform::asset_dir(), kCues, platform_log);
    game::Game game({files, audio, *window, *clock, assets::art_sheet(),
                     o.data_dir.value_or(platform::SdlWindow::pref_path()), o.seed,
                     platform::asset_dir() + "/translations",
                     o.lang.value_or("")});
    for (std::string& line : platform_log) game.log.write(std::move(line));
    game.start();

    app::GameView view;
    std::unique_ptr<app::Driver> driver;
    if (script) {
        app::DriverHooks hooks;
        hooks.write_stdout = [](const std::string& text) {
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fflush(stdout);
        };
        hooks.screenshot = [&](const std::string& path) {
            const engine::DrawList& list = view.collect(game, window->view_width());
            std::vector<std::string> log;
            const bool ok = window->screenshot(list, view.camera(), path, log);
            for (std::string& line : log) game.log.write(std::move(line));
            return ok;
        };
        driver = std::make_unique<app::Driver>(game, *script->in, hooks);
    }

    std::int64_t frames_due = 0;
    auto last = std::chrono::steady_clock::now();
    app::FrameStats stats;
    for (;;) {
        window->poll(game.input_queue);
        if (driver && frames_due == 0 && !driver->finished()) {
            try {
                frames_due = driver->next();
            } catch (const app::ScriptError& e) {
                std::fprintf(stderr, "sprout: script %s\n", e.what());
                return 2;
            }
        }
        const auto now = std::chrono::steady_clock::now();
        const double real_dt = std::min(std::chrono::duration<double>(now - last).count(), 0.25);
        last = now;
        const auto frame_start = now;
        // A scripted frame is one step, so scripts run the same as headless.
        if (frames_due > 0) {
            game.frame_exact();
            --frames_due;
        } else {
            game.frame(real_dt);
        }
        if (driver) driver->after_frame();
        if (game.closing() || window->quit_requested() || (driver && driver->quit_requested())) break;
        window->present(view.collect(game, window->view_width()), view.camera());
        stats.add(std::chrono::duration<double>(std::chrono::steady_clock::now() - frame_start).count());
    }
    // Closing the window keeps the world in the autosave slot, never in the save file.
    game.data.write_autosave();
    if (o.frame_stats) std::printf("sprout: %s\n", stats.report().c_str());
    if (o.frame_stats) std::printf("sprout: renderer %s\n", window->renderer_name().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    platform::set_main_ready();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::OptionsResult parsed = app::parse_options(args);
    if (parsed.help) {
        std::fputs(app::kUsage, stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "sprout: %s\n%s", parsed.error.c_str(), app::kUsage);
        return 2;
    }
    const app::Options& o = *parsed.options;
    Script script;
    if (o.script && !open_script(*o.script, script)) {
        std::fprintf(stderr, "sprout: cannot read script '%s'\n", o.script->c_str());
        return 2;
    }
    if (o.headless) return run_headless(o, script);
    return run_window(o, o.script ? &script : nullptr);
}

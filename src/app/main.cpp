// Sprout: opens the game window, or with --headless runs a script against
// the game without one.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <system_error>

#include "app/Driver.hpp"
#include "app/FrameStats.hpp"
#include "app/GameView.hpp"
#include "app/Options.hpp"
#include "app/SoundCues.hpp"
#include "app/WindowPrefs.hpp"
#include "art_manifest.hpp"
#include "engine/FileStore.hpp"
#include "engine/FolderLock.hpp"
#include "game/Game.hpp"
#include "game/scenes/Things.hpp"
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

// `in` may point at this struct's own `file`, so a Script must stay where it is once open_script
// has filled it, and outlive the driver that reads from it.
struct Script {
    std::ifstream file;
    std::istream* in = nullptr;
};

bool open_script(const std::string& path, Script& script) {
    if (path == "-") {
        script.in = &std::cin;
        return true;
    }
    std::error_code ec;
    // On Linux a directory can be opened as a file and only fails when read, so it is refused by
    // name here. If the check itself fails it answers false, and the open below decides.
    if (std::filesystem::is_directory(path, ec)) return false;
    script.file.open(path);
    script.in = &script.file;
    return script.file.is_open();
}

// Where the game runs: its assets and its data folder, found before it starts.
struct Places {
    std::string assets;
    std::string data_dir;
};

// Runs the script as fast as it goes, with no window and no real time. Returns 0 when the script
// ends and 2 when a command in it fails.
int run_headless(const app::Options& o, const Places& places, Script& script) {
    // The time of day starts from --clock or from now. This clock and the other services are
    // declared before the game, so they are destroyed after it.
    engine::SteppedClock clock(o.clock.value_or(now_local()));
    platform::HeadlessSystem system(o.platform.value_or(platform::host_os_name()));
    engine::NullAudio audio;
    engine::PosixFileOps files;
    game::Game game({files, audio, system, clock, assets::art_sheet(), places.data_dir, o.seed,
                     places.assets + "/translations", o.lang.value_or("")});
    game.start();
    app::Driver driver(game, *script.in, {{}, [](const std::string& text) {
                                              std::fwrite(text.data(), 1, text.size(), stdout);
                                              // Flushed at once, so a tool that reads the output
                                              // through a pipe gets each answer before it sends
                                              // the next command.
                                              std::fflush(stdout);
                                          }});
    try {
        // The driver reads commands until one needs frames and returns how many; 0 ends the run.
        // For 3, the game takes three exact steps, each followed by after_frame, before the next
        // command is read.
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

// Opens the window and plays until something asks to quit. A null script means no driver; with
// one, scripted steps and real-time play share the same loop. Returns 1 when the window cannot be
// opened and 2 on a script error.
int run_window(const app::Options& o, const Places& places, Script* script) {
    std::vector<std::string> platform_log;
    std::unique_ptr<platform::SdlWindow> window;
    platform::set_app_id(SPROUT_APP_ID);
    try {
        window = std::make_unique<platform::SdlWindow>("Sprout", places.assets, platform_log,
                                                       o.platform.value_or(""),
                                                       o.window_size.value_or(std::pair{1280, 720}), o.renderer);
    } catch (const platform::NoDisplay&) {
        std::fputs("sprout: cannot open a window: no display; use --headless for the driver\n", stderr);
        return 1;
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
    platform::SdlAudio audio(places.assets, app::kSoundCues, platform_log);
    game::Game game({files, audio, *window, *clock, assets::art_sheet(), places.data_dir, o.seed,
                     places.assets + "/translations", o.lang.value_or("")});
    // The window and the sound are set up before the game has a log, so their lines wait in
    // platform_log until now.
    for (std::string& line : platform_log) game.log.write(std::move(line));
    game.start();
    // The stored place is in the game's preferences, so the window can only be shown there once
    // the game exists.
    window->show(app::window_place(game.preferences, o.window_size));

    app::GameView view;
    std::unique_ptr<app::Driver> driver;
    if (script) {
        app::DriverHooks hooks;
        hooks.write_stdout = [](const std::string& text) {
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fflush(stdout);
        };
        // The captures refer to locals of run_window that are declared before the driver, so they
        // are still alive whenever it calls this hook. Moving one of them into the block would
        // leave the reference dangling.
        hooks.screenshot = [&](const std::string& path) {
            const engine::DrawList& list = view.collect(game, window->view_width());
            std::vector<std::string> log;
            const bool ok = window->screenshot(list, view.camera(), path, log);
            for (std::string& line : log) game.log.write(std::move(line));
            return ok;
        };
        driver = std::make_unique<app::Driver>(game, *script->in, hooks);
    }

    // Steps the script has asked for that have not run yet.
    std::int64_t frames_due = 0;
    auto last = std::chrono::steady_clock::now();
    app::FrameStats stats;
    for (;;) {
        window->poll(game.input_queue);
        // The driver is asked again only when its last count is used up: after a 3, this pass and
        // the next two step the game, and the fourth asks. A finished script is not asked again,
        // and the game goes on in real time until something quits.
        if (driver && frames_due == 0 && !driver->finished()) {
            try {
                frames_due = driver->next();
            } catch (const app::ScriptError& e) {
                std::fprintf(stderr, "sprout: script %s\n", e.what());
                // Leaves at once, without the autosave and the window place written after the
                // loop.
                return 2;
            }
        }
        const auto now = std::chrono::steady_clock::now();
        // A long stall counts as a quarter of a second at most: after 3 s the game moves on by
        // 0.25 s instead of leaping.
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
        // Tested before drawing, so the frame that closes the game is neither shown nor counted in
        // the statistics.
        if (game.closing() || window->quit_requested() || (driver && driver->quit_requested())) break;
        window->present(view.collect(game, window->view_width()), view.camera());
        // Measured from after the polling and the script's commands to the end of present, so
        // neither of those two adds to a frame's time.
        stats.add(std::chrono::duration<double>(std::chrono::steady_clock::now() - frame_start).count());
    }
    // Closing the window keeps the world in the autosave slot, never in the save file.
    game.data.write_autosave();
    app::keep_window_place(game.preferences, window->place());
    if (o.frame_stats) std::printf("sprout: %s\n", stats.report().c_str());
    if (o.frame_stats) std::printf("sprout: renderer %s\n", window->renderer_name().c_str());
    return 0;
}

// --help, --version and --list-kinds answer and end the run; false for any other.
bool answered(const app::OptionsResult& parsed) {
    if (parsed.help) std::fputs(app::kHelp, stdout);
    if (parsed.version) std::printf("sprout %s\n", SPROUT_VERSION);
    if (parsed.list_kinds) {
        for (const std::string_view kind : game::Things::new_kind_names()) {
            // A string_view need not end in a null, so its length is passed as the precision,
            // which printf takes as an int.
            std::printf("%.*s\n", static_cast<int>(kind.size()), kind.data());
        }
    }
    return parsed.help || parsed.version || parsed.list_kinds;
}

// The assets and the data folder (made when asked for and missing); nothing,
// with one line said, when either cannot be had.
std::optional<Places> find_places(const app::Options& o) {
    std::vector<std::string> looked;
    const std::optional<std::string> assets = platform::find_asset_dir(looked);
    if (!assets) {
        std::fprintf(stderr, "sprout: no game assets (atlas.png) in %s\n", app::comma_list(looked).c_str());
        return std::nullopt;
    }
    // The default folder is taken as pref_path gives it; just a folder named with --data-dir is
    // created here.
    if (!o.data_dir) return Places{*assets, platform::SdlWindow::pref_path()};
    std::error_code ec;
    std::filesystem::create_directories(*o.data_dir, ec);
    // If creating failed, the second test is skipped and ec keeps that error for the message. If
    // it is clear and the path is still no directory, something else has the name.
    if (ec || !std::filesystem::is_directory(*o.data_dir, ec)) {
        std::fprintf(stderr, "sprout: cannot make the data folder '%s': %s\n", o.data_dir->c_str(),
                     ec ? ec.message().c_str() : "a file is in its way");
        return std::nullopt;
    }
    return Places{*assets, *o.data_dir};
}

// Two games on one folder would break each other's saves. A player who
// started it from a menu sees no terminal, so the window-less line also
// comes in a box.
bool folder_is_ours(const engine::FolderLock& lock, const Places& places, bool from_menu) {
    // Only a lock held elsewhere stops the game; in any other state, even one where no lock was
    // obtained, it starts.
    if (lock.state() != engine::FolderLock::State::busy) return true;
    const std::string line = "another Sprout is running on " + places.data_dir + "; close it first";
    std::fprintf(stderr, "sprout: %s\n", line.c_str());
    if (from_menu) {
        platform::show_message("Sprout is already running",
                               "Another Sprout is running on " + places.data_dir + ". Close it first.");
    }
    return false;
}

}  // namespace

// Exits with 0 after a normal run or an answered question, 1 when the assets, the folder or the
// window cannot be had, and 2 for bad options or a bad script.
int main(int argc, char** argv) {
    platform::set_main_ready();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::OptionsResult parsed = app::parse_options(args);
    // Comes before anything is looked for or created, so --help works without assets and leaves no
    // folder behind.
    if (answered(parsed)) return 0;
    if (!parsed.options) {
        std::fprintf(stderr, "sprout: %s\n%s", parsed.error.c_str(), app::kUsage);
        return 2;
    }
    const app::Options& o = *parsed.options;
    for (const std::string& warning : parsed.warnings) std::fprintf(stderr, "sprout: %s\n", warning.c_str());
    Script script;
    // Opened before find_places, so a mistyped script name ends the run before a data folder is
    // made.
    if (o.script && !open_script(*o.script, script)) {
        std::fprintf(stderr, "sprout: cannot read script '%s'\n", o.script->c_str());
        return 2;
    }
    const std::optional<Places> places = find_places(o);
    if (!places) return 1;
    // A named local of main, so it outlives both run functions and the saves they make on the way
    // out.
    const engine::FolderLock lock(places->data_dir);
    // The message box is kept to plain windowed starts, so a headless or scripted run never waits
    // for someone to dismiss it.
    if (!folder_is_ours(lock, *places, !o.headless && !o.script)) return 1;
    if (o.headless) return run_headless(o, *places, script);
    return run_window(o, *places, o.script ? &script : nullptr);
}

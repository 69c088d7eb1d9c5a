// What a player at the window sees, on a machine without a graphics card.
//
// live/N: N humans placed through the human tool as a player places them
// (a touch on Button_Human, then touches on the ground, N/150 a frame, and
// more as some die, so that no frame holds fewer than 98% of N),
// the game run by Game::frame on real time (so a slow frame owes catch-up
// steps to the next), drawn and presented by the game's window on SDL's
// software renderer, a frame each 1/60 s as vsync would show them (the
// figure is a frame's work, without the wait). Measured once the crowd is
// whole and has walked for two seconds, 600 frames (300 for 10,000) or 15 s
// of them: the median and the 99th percentile.
// first_frame/3000: the first frame after loading a save of 3,000 humans,
// drawn and presented.
// load_big: a save of 100,000 humans loaded by the game itself (headless,
// in a process of its own under a 1 GB address-space limit, killed after
// 20 s) up to the end of its first frame.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HumanSave.hpp"
#include "LivePlay.hpp"
#include "Worlds.hpp"
#include "app/GameView.hpp"
#include "engine/Control.hpp"
#include "game/globals/NameTest.hpp"
#include "game/scenes/hud/HUD.hpp"

namespace sprout::bench {
namespace {

// Placing is not measured: the crowd is placed in this many frames (twenty
// taps a frame for 3,000, 67 for 10,000).
constexpr int kPlacingFrames = 150;
// Warmed and measured for so many frames, or so long where frames are slow.
constexpr int kLiveWarmFrames = 120;
constexpr double kWarmSeconds = 3.0;
constexpr double kMeasureSeconds = 15.0;
constexpr int kLeastMeasured = 30;
constexpr double kGroundTouchY = 125.0;  // view units: over the ground, under the interface

int humans(BenchWorld& w) {
    int n = 0;
    for (const auto& c : w.game().world.things->layer(game::Layer::Creatures).children()) {
        n += game::name_has(c->name(), "Creature_Human") ? 1 : 0;
    }
    return n;
}

double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

void live(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    const int measured = wanted > 5000 ? 300 : 600;
    const int taps_per_frame = (wanted + kPlacingFrames - 1) / kPlacingFrames;
    for (auto _ : state) {
        BenchWorld w;
        w.start();
        Live play(w);
        if (!play.pick("Button_Human")) {
            state.SkipWithError("no Button_Human to press");
            return;
        }
        play.frame();
        const double view_w = live_window().view_width();
        int taps = 0;
        // Taps along the ground, at most taps_per_frame, for `n` more humans.
        const auto place = [&](int n) {
            for (int i = 0; i < std::min(n, taps_per_frame); ++i, ++taps) {
                play.tap({40.0 + std::fmod(taps * 37.0, view_w - 80.0), kGroundTouchY});
            }
        };
        while (taps < wanted) {
            place(wanted - taps);
            play.frame();
        }
        // Some die in so thick a crowd; the player places them again.
        const auto missing = [&] { return std::max(0, wanted - humans(w)); };
        const auto warm_until = Clock::now() + std::chrono::duration<double>(kWarmSeconds);
        for (int i = 0; i < kLiveWarmFrames && Clock::now() < warm_until; ++i) {
            place(missing());
            play.frame();
        }
        play.steps_run();
        std::vector<double> t;
        int least = wanted;
        const auto measure_until = Clock::now() + std::chrono::duration<double>(kMeasureSeconds);
        while (static_cast<int>(t.size()) < measured &&
               (Clock::now() < measure_until || static_cast<int>(t.size()) < kLeastMeasured)) {
            place(missing());
            t.push_back(play.frame());
            least = std::min(least, humans(w));
        }
        state.SetIterationTime(percentile(t, 0.5));
        state.counters["humans"] = least;
        state.counters["p50_ms"] = percentile(t, 0.5) * 1e3;
        state.counters["p99_ms"] = percentile(t, 0.99) * 1e3;
        state.counters["worst_ms"] = percentile(t, 1.0) * 1e3;
        state.counters["frames"] = static_cast<double>(t.size());
        state.counters["steps_per_frame"] = play.steps_run() / static_cast<double>(t.size());
        if (least < wanted * 98 / 100) {
            std::printf("# live/%d: only %d humans at the least\n", wanted, least);
            state.SkipWithError("the crowd did not hold its size");
            return;
        }
    }
}
BENCHMARK(live)->Arg(3000)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

const std::string& save_of_3000() {
    static const std::string text = human_save(3000);
    return text;
}

void first_frame(benchmark::State& state) {
    const std::string& text = save_of_3000();
    double load = 0.0;
    for (auto _ : state) {
        auto w = std::make_unique<BenchWorld>();
        w->files().files[w->save_path()] = text;
        const auto t0 = Clock::now();
        w->start();
        load = std::chrono::duration<double>(Clock::now() - t0).count();
        Live play(*w);
        state.SetIterationTime(play.frame());
        state.counters["humans"] = humans(*w);
    }
    state.counters["load_ms"] = load * 1e3;
}
BENCHMARK(first_frame)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr int kBigSave = 100000;
constexpr rlim_t kBigLimit = rlim_t{1} << 30;
constexpr double kBigGiveUp = 20.0;

// The game in a process of its own: its wall time to the end of the first
// frame (the process's start and end included), its peak memory and how
// it ended.
void load_big(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("sprout-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream(dir / "game-data.json") << human_save(kBigSave);
        std::ofstream(dir / "first.script") << "frames 1\nquit\n";
    }
    const std::string game = SPROUT_BENCH_GAME, script = (dir / "first.script").string(), data = dir.string();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            const rlimit limit{kBigLimit, kBigLimit};
            ::setrlimit(RLIMIT_AS, &limit);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(game.c_str(), game.c_str(), "--headless", "--script", script.c_str(), "--data-dir", data.c_str(),
                    "--seed", "3", "--clock", "12:00:00", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        rusage usage{};
        bool killed = false;
        while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
            if (std::chrono::duration<double>(Clock::now() - t0).count() > kBigGiveUp && !killed) {
                ::kill(pid, SIGKILL);
                killed = true;
            }
            ::usleep(10000);
        }
        const double took = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(took);
        state.counters["seconds"] = took;
        state.counters["peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        const bool ok = !killed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        state.counters["finished"] = ok ? 1.0 : 0.0;
        if (!ok) {
            std::printf("# load_big: the game %s after %.1f s\n",
                        killed ? "was stopped" : "failed (out of its 1 GB, or a crash)", took);
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(load_big)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sprout::bench

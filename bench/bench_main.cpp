// The suite's main: runs the benchmarks (Google Benchmark flags apply), then
// turns the measured times into the goals' ratios, each against a baseline
// measured in the same run, and prints one line per goal:
//
//   GOAL ratio=R limit=L ok|FAIL
//
// It exits 0 only when every goal holds. Ratios use the best repetition of
// each side: on a shared machine other work only ever adds time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "Worlds.hpp"

// --- heap allocations ---------------------------------------------------------
// Counted so the step benchmarks can report allocations per frame.

namespace {
// Constant-initialised, so it is ready before the constructor of any static runs and their
// allocations are counted too.
std::uint64_t g_allocations = 0;
}

// Replaces the global operator new for the whole program. malloc may answer a request for zero
// bytes with null, which new must never return, so zero asks for one byte. The count goes up
// before the attempt, so a failed request is counted as well.
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Calls malloc itself instead of forwarding to the single-object form, so an array allocation
// counts once and not twice.
void* operator new[](std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operators above came from malloc, so each delete form must hand it to free; the
// sized forms ignore the size. Nothing is subtracted here: the counter tells how many allocations
// were made, not how many are live.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// A running total, so the cost of a stretch of code is the difference between two readings.
std::uint64_t sprout::bench::heap_allocations() { return g_allocations; }

namespace {

struct Sample {
    double seconds;  // per iteration, wall clock (or the benchmark's own clock)
    benchmark::UserCounters counters;
};

// Stands in for the console reporter: it keeps a sample of each repetition for the goals, then
// lets the base class print the usual table.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregate rows (mean, median) would pass for extra repetitions, and a run with no
            // iterations would divide by zero below.
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            // The key is built from the name and arguments alone, so all repetitions of a
            // benchmark land under one key: function "step" with argument "1000" gives
            // "step/1000".
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
            // The accumulated time covers all iterations of the run: 0.5 s over 100 iterations is
            // stored as 0.005 s.
            samples[key].push_back({run.real_accumulated_time / static_cast<double>(run.iterations), run.counters});
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<Sample>> samples;
};

// Reads the samples and remembers whether every goal reported so far has held. It keeps only a
// reference to the map, so the collector must outlive it.
class Goals {
public:
    explicit Goals(const std::map<std::string, std::vector<Sample>>& s) : s_(s) {}

    // The readers below use at(), which throws on an unknown key, so callers ask this first.
    bool has(const std::string& key) const { return s_.contains(key) && !s_.at(key).empty(); }
    double best(const std::string& key) const {
        double b = INFINITY;
        for (const Sample& x : s_.at(key)) b = std::min(b, x.seconds);
        return b;
    }
    // Takes the last repetition's value. A counter that was not set comes back as NAN, which no
    // goal passes.
    double counter(const std::string& key, const char* name) const { return counter_of(s_.at(key).back(), name); }
    static double counter_of(const Sample& sample, const char* name) {
        const auto it = sample.counters.find(name);
        return it == sample.counters.end() ? NAN : it->second.value;
    }
    // The least of a counter across the repetitions.
    double least(const std::string& key, const char* name) const {
        double b = INFINITY;
        // std::min keeps its first argument when the second is NAN, so a repetition without the
        // counter is skipped; if none has it, the result stays infinite and the goal fails.
        for (const Sample& x : s_.at(key)) b = std::min(b, counter_of(x, name));
        return b;
    }
    double ratio(const std::string& ours, const std::string& base) const {
        // A side that did not run gives NAN rather than a number that could pass.
        if (!has(ours) || !has(base)) return NAN;
        return best(ours) / best(base);
    }

    void report(const char* goal, double ratio, double limit) {
        // A ratio equal to the limit passes. NAN fails, so a run filtered down to a few benchmarks
        // fails the goals it left out.
        const bool ok = std::isfinite(ratio) && ratio <= limit;
        all_ok_ = all_ok_ && ok;
        std::printf("%s ratio=%.4g limit=%g %s\n", goal, ratio, limit, ok ? "ok" : "FAIL");
    }
    bool all_ok() const { return all_ok_; }

private:
    const std::map<std::string, std::vector<Sample>>& s_;
    bool all_ok_ = true;
};

// These must match the last part of the overlap benchmarks' names, since the keys are put together
// from them.
const char* const kScenarios[] = {"sparse_strip", "dense_village", "rain_column"};

// Prints the notes first, each only if its benchmark ran, then the goals. Only what goes through
// report() decides the exit code.
void print_goals(const Collector& c, int& exit_code) {
    Goals g(c.samples);
    std::printf("\n");

    // Figures that are not goals, for the notes.
    if (g.has("world2000")) {
        const double t = g.best("world2000");
        // Real time is 60 steps a second: a step of 10 ms gives 100 frames/s, or 1.67x real time.
        std::printf("# world2000: %.0f creatures, %.2f ms a step, %.1f frames/s, %.2fx real time\n",
                    g.counter("world2000", "things"), t * 1e3, 1.0 / t, 1.0 / (t * 60.0));
    }
    for (const char* n : {"step/1000", "step/10000"}) {
        if (!g.has(n)) continue;
        std::printf("# %s: %.3f ms a step, %.0f things, %.0f areas, %.0f heard overlaps, %.0f heap allocations a step\n", n,
                    g.best(n) * 1e3, g.counter(n, "things"), g.counter(n, "areas"), g.counter(n, "heard"),
                    g.counter(n, "allocs"));
    }
    for (const char* s : kScenarios) {
        const std::string ours = std::string("overlap_ours/") + s;
        const std::string peer = std::string("overlap_box2d/") + s;
        const std::string all = std::string("overlap_box2d_requery/") + s;
        // The re-querying variant is optional: without it the line is still printed, with nan in
        // its place.
        if (!g.has(ours) || !g.has(peer)) continue;
        std::printf("# overlap %s: ours %.1f us, box2d %.1f us (%.3gx), box2d re-querying all %.1f us (%.3gx), %.0f pairs\n",
                    s, g.best(ours) * 1e6, g.best(peer) * 1e6, g.ratio(ours, peer),
                    g.has(all) ? g.best(all) * 1e6 : NAN, g.ratio(ours, all), g.counter(ours, "pairs"));
    }
    if (g.has("tail")) {
        std::printf("# tail: %.0f of 3600 frames, %.0f things, %.0f arrows; median %.2f ms, p99 %.2f ms, worst %.2f ms;"
                    " against the running median p99 %.2fx, worst %.2fx; %.2f steps a frame\n",
                    g.counter("tail", "frames"), g.counter("tail", "things"), g.counter("tail", "arrows"),
                    g.counter("tail", "p50_ms"), g.counter("tail", "p99_ms"), g.counter("tail", "worst_ms"),
                    g.counter("tail", "p99_ratio"), g.counter("tail", "worst_ratio"),
                    g.counter("tail", "steps_per_frame"));
    }
    for (const char* n : {"frame_real", "crowd_stacked", "crowd/1000", "crowd/3000"}) {
        if (g.has(n)) std::printf("# %s: %.0f things, %.2f ms a frame\n", n, g.counter(n, "things"), g.best(n) * 1e3);
    }
    if (g.has("frame_real_prompt")) {
        // The goal is frame_real, the prompt answered: what a player sees.
        std::printf("# frame_real_prompt: %.0f things, review prompt %s, %.2f ms a frame, %.3g of a third of 16.7 ms\n",
                    g.counter("frame_real_prompt", "things"),
                    g.counter("frame_real_prompt", "popups") > 0 ? "open" : "NOT open",
                    g.best("frame_real_prompt") * 1e3, g.best("frame_real_prompt") / (1.0 / 60.0 / 3.0));
    }
    for (const char* n : {"live/3000", "live/10000"}) {
        if (!g.has(n)) continue;
        std::printf("# %s: %.0f humans, %.0f frames, median %.2f ms, p99 %.2f ms, worst %.2f ms, %.2f steps a frame\n",
                    n, g.counter(n, "humans"), g.counter(n, "frames"), g.counter(n, "p50_ms"), g.counter(n, "p99_ms"),
                    g.counter(n, "worst_ms"), g.counter(n, "steps_per_frame"));
    }
    if (g.has("first_frame")) {
        std::printf("# first_frame: %.0f humans, load %.1f ms, first frame %.2f ms (best of the loads)\n",
                    g.counter("first_frame", "humans"), g.counter("first_frame", "load_ms"), g.best("first_frame") * 1e3);
    }
    if (g.has("load_big")) {
        std::printf("# load_big: 100,000 humans, %s, %.2f s to the end of the first frame, peak %.0f MB\n",
                    g.counter("load_big", "finished") > 0 ? "finished" : "NOT finished",
                    g.counter("load_big", "seconds"), g.counter("load_big", "peak_mb"));
    }
    for (const char* n : {"step_vs_flat_crowd/1000", "step_vs_flat_crowd/3000", "step_vs_flat_village"}) {
        if (!g.has(n)) continue;
        std::printf("# %s: %.0f things, %.0f heard, %.0f enters and leaves (%.0f raised by the game's pass);"
                    " game %.3f ms a step, floor %.3f ms\n",
                    n, g.counter(n, "things"), g.counter(n, "heard"), g.counter(n, "events"), g.counter(n, "raised"),
                    g.counter(n, "game_ms"), g.counter(n, "flat_ms"));
    }

    constexpr double kFrameBudget = 1.0 / 60.0;
    // Best time as a share of a budget in seconds: 4 ms against a third of a frame (5.56 ms) is
    // 0.72, within the limit of 1.
    auto frame_share = [&](const char* key, double budget) { return g.has(key) ? g.best(key) / budget : NAN; };
    g.report("frame-real", frame_share("frame_real", kFrameBudget / 3.0), 1.0);
    g.report("crowd-stacked", frame_share("crowd_stacked", kFrameBudget), 1.0);
    g.report("crowd-1000", frame_share("crowd/1000", kFrameBudget / 3.0), 1.0);
    g.report("crowd-3000", frame_share("crowd/3000", kFrameBudget), 1.0);
    // Ten times the things may cost twelve times the step, which leaves 20% over linear growth.
    g.report("step-scaling", g.ratio("step/10000", "step/1000"), 12.0);
    // These benchmarks work out their own ratio and hand it over as a counter, so the best
    // repetition is the least ratio, not the least time.
    const auto flat = [&](const char* key) { return g.has(key) ? g.least(key, "ratio") : NAN; };
    g.report("step-vs-flat-crowd-1000", flat("step_vs_flat_crowd/1000"), 4.0);
    g.report("step-vs-flat-crowd-3000", flat("step_vs_flat_crowd/3000"), 4.0);
    g.report("step-vs-flat-village", flat("step_vs_flat_village"), 4.0);
    // Judges a percentile counter, already in milliseconds, instead of the mean time per
    // iteration: a p99 of 20 ms against 25 gives 0.8.
    const auto live = [&](const char* key, const char* counter, double limit_ms) {
        return g.has(key) ? g.counter(key, counter) / limit_ms : NAN;
    };
    g.report("live-3000", live("live/3000", "p50_ms", 16.7), 1.0);
    g.report("live-3000-p99", live("live/3000", "p99_ms", 25.0), 1.0);
    g.report("live-10000", live("live/10000", "p50_ms", 33.0), 1.0);
    g.report("first-frame-3000", g.has("first_frame") ? g.best("first_frame") / 0.050 : NAN, 1.0);
    // A load that did not finish counts as NAN, so its time cannot pass; one that took 1.5 s of
    // the 2 s allowed gives 0.75.
    g.report("load-100000",
             g.has("load_big") && g.counter("load_big", "finished") > 0 ? g.counter("load_big", "seconds") / 2.0 : NAN,
             1.0);
    // NAN means no scenario has been taken yet.
    double overlap = NAN;
    for (const char* s : kScenarios) {
        const double r = g.ratio(std::string("overlap_ours/") + s, std::string("overlap_box2d/") + s);
        // The worst scenario decides: 0.3, 0.45 and 0.2 give 0.45. std::max keeps its first
        // argument when r is NAN, so a scenario that did not run leaves the worst so far as it is.
        overlap = std::isnan(overlap) ? r : std::max(overlap, r);
    }
    g.report("overlap-vs-box2d", overlap, 0.5);
    g.report("overlap-vs-box2d-moving", g.ratio("overlap_ours_moving", "overlap_box2d_moving"), 0.5);
    g.report("draw-vs-sdl", g.ratio("draw_ours", "draw_floor"), 1.25);
    // Compares the same drawing with ten times the things in the world; the time may grow by a
    // fifth at most.
    g.report("draw-culling", g.ratio("draw_world/10000", "draw_world/1000"), 1.2);
    g.report("load-vs-parse", g.ratio("load", "parse"), 1.5);
    g.report("save-vs-dump", g.ratio("save", "dump"), 1.5);
    const bool tail = g.has("tail");
    g.report("tail-p99", tail ? g.least("tail", "p99_ratio") : NAN, 2.0);
    g.report("tail-worst", tail ? g.least("tail", "worst_ratio") : NAN, 4.0);
    // The same night as a player sees it: its median frame, at the budget
    // of the live crowd of 10,000.
    g.report("tail-frame", tail ? g.least("tail", "p50_ms") / 33.0 : NAN, 1.0);
    if (g.has("crowd_capacity")) {
        // Printed directly and not through report(), so the capacity has no limit here and does
        // not touch the exit code.
        std::printf("crowd-capacity things=%.0f\n", g.counter("crowd_capacity", "things"));
    } else {
        std::printf("crowd-capacity things=nan\n");
    }
    exit_code = g.all_ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has taken the flags it knows out of argv; anything left over ends the run with 2,
    // apart from the 1 of a failed goal.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    int exit_code = 1;
    // Has to wait until all benchmarks are done, since a ratio needs both of its sides.
    print_goals(collector, exit_code);
    benchmark::Shutdown();
    // The worlds the benchmarks keep are statics that would be torn down
    // after the engine's own; the figures are out, so end here.
    std::fflush(stdout);
    // _Exit runs no destructors or atexit handlers and need not write out buffered output, hence
    // the flush just before it.
    std::_Exit(exit_code);
}

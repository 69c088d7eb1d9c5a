// Save and load of a 10,000-thing world. Load (parse the file and rebuild
// the world until every saved thing has joined) against nlohmann::json
// parsing the same bytes alone; save (records from the things, the text,
// the atomic replace, here into a folder in memory) against dump() of an
// equal ordered_json.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Worlds.hpp"

namespace sprout::bench {
namespace {

BenchWorld& saved_world() {
    static std::unique_ptr<BenchWorld> w;
    if (!w) {
        w = std::make_unique<BenchWorld>();
        w->start();
        w->populate({.things = 10000, .settle = false});
        w->game().data.save();
    }
    return *w;
}

const std::string& save_bytes() {
    BenchWorld& w = saved_world();
    return w.files().files.at(w.save_path());
}

void load(benchmark::State& state) {
    const std::string& bytes = save_bytes();
    std::size_t things = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<BenchWorld>();
        w->files().files[w->save_path()] = bytes;
        state.ResumeTiming();
        w->start();
        state.PauseTiming();
        things = w->thing_count();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["things"] = static_cast<double>(things);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(load)->Iterations(4)->Repetitions(3)->Unit(benchmark::kMillisecond);

void parse(benchmark::State& state) {
    const std::string& bytes = save_bytes();
    for (auto _ : state) {
        auto doc = std::make_unique<nlohmann::json>(nlohmann::json::parse(bytes));
        benchmark::DoNotOptimize(doc.get());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(parse)->Repetitions(3)->Unit(benchmark::kMillisecond);

void save(benchmark::State& state) {
    BenchWorld& w = saved_world();
    for (auto _ : state) w.game().data.save();
    state.counters["things"] = static_cast<double>(w.thing_count());
}
BENCHMARK(save)->Repetitions(3)->Unit(benchmark::kMillisecond);

void dump(benchmark::State& state) {
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(save_bytes());
    for (auto _ : state) {
        std::string text = doc.dump();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(dump)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sprout::bench

// Steps one village and prints the time of each stretch of frames. Made for
// callgrind: only the measured frames are collected, so the profile is the
// step alone (run with --collect-atstart=no).
//
//   step_driver [things] [frames] [warm-up frames] [night: 0|1] [each: 0|1]
//
// With `each`, it also prints every measured frame's number, time, things
// and heard overlaps, to find the slow ones.

#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "BenchWorld.hpp"

int main(int argc, char** argv) {
    using namespace sprout;
    const int things = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 60;
    const int warm = argc > 3 ? std::atoi(argv[3]) : 30;
    const bool night = argc > 4 && std::atoi(argv[4]) != 0;
    const bool each = argc > 5 && std::atoi(argv[5]) != 0;

    bench::BenchWorld world;
    world.start();
    auto t0 = std::chrono::steady_clock::now();
    world.populate({.things = things, .night = night});
    auto t1 = std::chrono::steady_clock::now();
    std::printf("built %d things in %.1f ms\n", things, std::chrono::duration<double, std::milli>(t1 - t0).count());
    world.frames(warm);

    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        const auto before = std::chrono::steady_clock::now();
        world.frame();
        if (!each) continue;
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
        std::printf("frame %d %.3f %zu %zu\n", i, took, world.thing_count(), world.game().tree.overlap().heard_count());
    }
    const auto end = std::chrono::steady_clock::now();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_STOP_INSTRUMENTATION;

    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    std::printf("%d frames: %.3f ms a frame, %zu things, %zu areas, %zu heard overlaps at the end\n", frames, ms / frames,
                world.thing_count(), world.game().tree.overlap().area_count(),
                world.game().tree.overlap().heard_count());
    return 0;
}

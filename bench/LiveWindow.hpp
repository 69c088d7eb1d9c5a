#pragma once
// The game's own window on SDL's software renderer, as a machine without a
// graphics card runs it, on whatever video driver the run has (bench/run:
// dummy, a window surface in memory): SDL_RenderPresent copies each frame
// to the window's surface, vsync off so the figures show the headroom.

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/SdlWindow.hpp"

namespace sprout::bench {

// One for the process; never closed (SDL's end would be the engine's too).
inline platform::SdlWindow& live_window() {
    static platform::SdlWindow* window = [] {
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        static std::vector<std::string> log;
        auto* w = new platform::SdlWindow("Sprout", SPROUT_BENCH_ASSETS, log, "Linux", {1280, 720},
                                          platform::RendererChoice::software);
        if (!log.empty()) throw std::runtime_error(log.front());
        w->show(std::nullopt);
        return w;
    }();
    return *window;
}

}  // namespace sprout::bench

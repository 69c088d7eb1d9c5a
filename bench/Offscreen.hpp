#pragma once
// SDL's software renderer drawing into a surface in memory: the game's
// backend (SdlRenderer) on it, and the same atlas loaded once more for the
// floor, which draws with nothing but SDL_RenderCopyF.

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/PixelFont.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace sprout::bench {

// A 1280x720 window: the game's view, 600 units high, at 1.2 pixels a unit.
inline constexpr int kOutWidth = 1280;
inline constexpr int kOutHeight = 720;

class Offscreen {
public:
    Offscreen() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kOutWidth, kOutHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) throw std::runtime_error(SDL_GetError());
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) throw std::runtime_error(SDL_GetError());
        const std::string assets = SPROUT_BENCH_ASSETS;
        backend_ = std::make_unique<platform::SdlRenderer>(renderer_, assets + "/atlas.png",
                                                           assets + "/" + platform::kFontFile, log_);
        if (!log_.empty()) throw std::runtime_error(log_.front());
        atlas_ = IMG_LoadTexture(renderer_, (assets + "/atlas.png").c_str());
        if (!atlas_) throw std::runtime_error(IMG_GetError());
        SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
    }
    ~Offscreen() {
        backend_.reset();
        SDL_DestroyTexture(atlas_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    void clear() {
        SDL_SetRenderDrawColor(renderer_, 40, 60, 90, 255);
        SDL_RenderClear(renderer_);
    }
    // The software renderer queues; this is where the pixels are written.
    void finish() { SDL_RenderFlush(renderer_); }

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Texture* atlas() const { return atlas_; }
    platform::SdlRenderer& backend() { return *backend_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* atlas_ = nullptr;
    std::vector<std::string> log_;
    std::unique_ptr<platform::SdlRenderer> backend_;
};

// One for the process: the backend owns the font library's lifetime.
inline Offscreen& shared_screen() {
    static Offscreen s;
    return s;
}

}  // namespace sprout::bench

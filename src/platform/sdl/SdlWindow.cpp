#include "platform/sdl/SdlWindow.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace sprout::platform {

namespace {
constexpr int kStartWidth = 1280;
constexpr int kStartHeight = 720;
constexpr double kViewHeight = 600.0;
}  // namespace

SdlWindow::SdlWindow(const std::string& title, const std::string& asset_dir, std::vector<std::string>& log,
                     std::string os_override)
    : os_(os_override.empty() ? std::string(SDL_GetPlatform()) : std::move(os_override)) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) log.push_back(std::string("Sound is off: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStartWidth,
                               kStartHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(SDL_GetError());
    drawer_ = std::make_unique<SdlRenderer>(renderer_, asset_dir + "/atlas.png", asset_dir + "/fonts/DejaVuSans.ttf",
                                            log);
}

SdlWindow::~SdlWindow() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    SDL_Quit();
}

WindowEvents SdlWindow::poll() {
    WindowEvents events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) events.quit = true;
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
            // Desktop only: watch a whole day in 45 seconds.
            if (e.key.keysym.sym == SDLK_t) events.step_time_scale = true;
            if (e.key.keysym.sym == SDLK_ESCAPE) events.quit = true;
        }
    }
    return events;
}

double SdlWindow::view_width() const {
    int w = kStartWidth, h = kStartHeight;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h > 0 ? kViewHeight * w / h : kViewHeight * 16.0 / 9.0;
}

void SdlWindow::present(const engine::DrawList& list, const engine::CameraView& camera) {
    int w = kStartWidth, h = kStartHeight;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawer_->draw(list, camera, w, h);
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::screenshot(const engine::DrawList& list, const engine::CameraView& camera, const std::string& path,
                           std::vector<std::string>& log) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawer_->draw(list, camera, w, h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    bool ok = surface != nullptr;
    ok = ok && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels, surface->pitch) == 0;
    ok = ok && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log.push_back("Screenshot " + path + " failed: " + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

bool SdlWindow::is_debug_build() const {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void SdlWindow::open_url(std::string_view url) { SDL_OpenURL(std::string(url).c_str()); }

std::vector<std::string> SdlWindow::preferred_languages() const {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l) {
        out.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
    }
    SDL_free(locales);
    return out;
}

std::string SdlWindow::pref_path() {
    char* raw = SDL_GetPrefPath("Sprout", "Sprout");
    if (!raw) return "./";
    std::string path = raw;
    SDL_free(raw);
    return path;
}

}  // namespace sprout::platform

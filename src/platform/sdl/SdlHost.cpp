#include "platform/sdl/SdlHost.hpp"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sprout::platform {

namespace {

// The atlas is the one asset without which nothing can be drawn.
bool holds_assets(const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(dir) / "atlas.png", ec);
}

std::string program_folder() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? std::string(base) : std::string("./");
    if (base) SDL_free(base);
    return dir;
}

}  // namespace

std::optional<std::string> find_asset_dir(std::vector<std::string>& looked) {
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("SPROUT_DATA_DIR"); env && *env) candidates.emplace_back(env);
    const std::string base = program_folder();
    candidates.push_back(base + "assets");
    candidates.push_back((std::filesystem::path(base) / ".." / "share" / "sprout").lexically_normal().string());
    for (const std::string& dir : candidates) {
        if (holds_assets(dir)) return dir;
        looked.push_back(dir);
    }
    return std::nullopt;
}

std::string host_os_name() { return SDL_GetPlatform(); }

void set_main_ready() { SDL_SetMainReady(); }

// SDL reads both from the environment when it makes a window; a player's
// own value stays.
void set_app_id(const std::string& id) {
    ::setenv("SDL_VIDEO_X11_WMCLASS", id.c_str(), 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", id.c_str(), 0);
}

void show_message(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

}  // namespace sprout::platform

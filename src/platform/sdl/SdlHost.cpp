#include "platform/sdl/SdlHost.hpp"

#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace sprout::platform {

std::string asset_dir() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? std::string(base) + "assets" : std::string("assets");
    if (base) SDL_free(base);
    return dir;
}

std::string host_os_name() { return SDL_GetPlatform(); }

void set_main_ready() { SDL_SetMainReady(); }

}  // namespace sprout::platform

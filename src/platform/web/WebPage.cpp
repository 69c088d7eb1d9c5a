/*
 * Links the game to its page's JavaScript: it reads the viewport's size, replacing a dimension
 * that is not positive with 1280 or 720, and reports the first frame, closing or failure through
 * Module.
 */
#include "platform/web/WebPage.hpp"

#include <emscripten.h>

namespace sprout::platform {

std::pair<int, int> viewport_size() {
    const int w = EM_ASM_INT({ return window.innerWidth; });
    const int h = EM_ASM_INT({ return window.innerHeight; });
    return {w > 0 ? w : 1280, h > 0 ? h : 720};
}

void note_first_frame() {
    EM_ASM({ Module.sproutFirstFrame(); });
}

void show_closed() {
    EM_ASM({ Module.sproutClosed(); });
}

namespace {
EM_JS(void, page_failed, (const char* why), { Module.sproutFailed(UTF8ToString(why)); });
}  // namespace

void show_failed(const std::string& why) { page_failed(why.c_str()); }

}  // namespace sprout::platform

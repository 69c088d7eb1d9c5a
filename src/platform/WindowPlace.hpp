#pragma once
// Where the window was and how large, and whether it was fullscreen: kept
// between launches. A place from another set of displays (a monitor
// unplugged, a smaller screen) is brought onto the displays present.

#include <algorithm>
#include <optional>
#include <vector>

namespace sprout::platform {

struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct WindowPlace {
    ScreenRect rect;  // the window's place when not fullscreen, in screen pixels
    bool fullscreen = false;
    bool operator==(const WindowPlace&) const = default;
};

inline constexpr int kMinWindowSide = 64;

// The size is cut to the largest display (never under kMinWindowSide); the
// window keeps its position when it still lies wholly on a display, and is
// otherwise centred on the first one. Nothing when there is no display.
inline std::optional<WindowPlace> clamp_to_displays(WindowPlace place, const std::vector<ScreenRect>& displays) {
    if (displays.empty()) return std::nullopt;
    int widest = kMinWindowSide, tallest = kMinWindowSide;
    for (const ScreenRect& d : displays) {
        widest = std::max(widest, d.w);
        tallest = std::max(tallest, d.h);
    }
    ScreenRect& r = place.rect;
    r.w = std::clamp(r.w, kMinWindowSide, widest);
    r.h = std::clamp(r.h, kMinWindowSide, tallest);
    for (const ScreenRect& d : displays) {
        if (r.x >= d.x && r.y >= d.y && r.x + r.w <= d.x + d.w && r.y + r.h <= d.y + d.h) return place;
    }
    const ScreenRect& first = displays.front();
    r.w = std::min(r.w, std::max(first.w, kMinWindowSide));
    r.h = std::min(r.h, std::max(first.h, kMinWindowSide));
    r.x = first.x + (first.w - r.w) / 2;
    r.y = first.y + (first.h - r.h) / 2;
    return place;
}

}  // namespace sprout::platform

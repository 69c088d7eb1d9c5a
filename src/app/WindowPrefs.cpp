/*
 * Turns the window's rectangle and fullscreen flag into a JSON entry and back. Reading checks each
 * number before a place is built, and writing first reads the stored entry through the same
 * parser, so both directions agree on what counts as a place.
 */
#include "app/WindowPrefs.hpp"

#include <cmath>
#include <limits>

namespace sprout::app {

namespace {

constexpr const char* kWindowKey = "window";

// Halves round away from zero, so 99.5 gives 100. The range check must come before the cast, which
// could not hold a huge value.
std::optional<int> whole(const game::Json& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    // Screens are far smaller than this; anything larger is not a place.
    if (!std::isfinite(v) || std::fabs(v) > 1.0e6) return std::nullopt;
    return static_cast<int>(std::lround(v));
}

}  // namespace

std::optional<platform::WindowPlace> place_from_json(const game::Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto x = whole(entry, "x"), y = whole(entry, "y"), w = whole(entry, "w"), h = whole(entry, "h");
    if (!x || !y || !w || !h) return std::nullopt;
    const auto fullscreen = entry.find("fullscreen");
    // A missing or non-boolean flag reads as windowed, while one bad number rejects the entry.
    const bool full = fullscreen != entry.end() && fullscreen->is_boolean() && fullscreen->get<bool>();
    return platform::WindowPlace{{*x, *y, *w, *h}, full};
}

game::Json place_to_json(const platform::WindowPlace& place) {
    const platform::ScreenRect& r = place.rect;
    return {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}, {"fullscreen", place.fullscreen}};
}

std::optional<platform::WindowPlace> window_place(const game::Preferences& prefs,
                                                  std::optional<std::pair<int, int>> size_asked) {
    std::optional<platform::WindowPlace> place = place_from_json(prefs.get(kWindowKey));
    // With nothing stored the asked size is not used here: run_window has already given it to the
    // window's constructor.
    if (place && size_asked) {
        place->rect.w = size_asked->first;
        place->rect.h = size_asked->second;
    }
    return place;
}

void keep_window_place(game::Preferences& prefs, const platform::WindowPlace& place) {
    // A malformed entry reads as no place, which equals no real one, so it gets overwritten.
    if (place_from_json(prefs.get(kWindowKey)) == place) return;
    prefs.set(kWindowKey, place_to_json(place));
}

}  // namespace sprout::app

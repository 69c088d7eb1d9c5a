#pragma once
// What the game hands the backend each frame: an ordered list of items. The
// game never draws pixels; the backend never decides what to draw.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.hpp"

namespace sprout::engine {

// The view every front end shows: 600 units high, as wide as the window's
// aspect makes it (1067 at 16:9, the headless view).
inline constexpr double kViewHeight = 600.0;
inline constexpr double kDefaultViewWidth = 1067.0;
inline double view_width_for(double pixels_w, double pixels_h) {
    return pixels_h > 0.0 ? kViewHeight * pixels_w / pixels_h : kDefaultViewWidth;
}

enum class DrawKind : std::uint8_t { Image, Gradient, Rect, Text, Picture };

// World items are seen through the camera; screen items (sky, interface)
// are placed in view units: 600 high, width from the window's aspect.
enum class DrawSpace : std::uint8_t { World, Screen };

struct Picture;

struct DrawItem {
    DrawKind kind = DrawKind::Image;
    DrawSpace space = DrawSpace::World;
    std::int16_t layer = 0;  // drawn in ascending layer order, stable within a layer
    bool flip_h = false;
    bool opaque = false;   // Image: no see-through pixels, so it may be copied instead of blended
    // Image: atlas region in atlas pixels.
    int src_x = 0, src_y = 0, src_w = 0, src_h = 0;
    // Destination rectangle before rotation, and the pivot inside it.
    Rect dst{};
    Vec2 pivot{};          // relative to dst's top-left
    double rotation = 0.0; // degrees clockwise about the pivot
    Color color = kWhite;  // multiplies the image; Rect fill; Text colour; Gradient top
    Color color2 = kWhite; // Gradient bottom
    double flash = 0.0;    // 0..1 mix toward white
    double text_size = 0.0;
    double text_align = 0.0;  // Text: 0 starts at dst.x, 0.5 is centred on it, 1 ends there
    std::string text;      // Text only
    const Picture* picture = nullptr;  // Picture only; dst is its area
    std::optional<Rect> clip;  // screen units: shows only inside (the scrolling tool row)
};

struct CameraView {
    Vec2 center{};     // world point at the middle of the view
    double zoom = 1.0; // world units per view unit
    double view_width = kDefaultViewWidth;
    double view_height = kViewHeight;

    Vec2 world_to_view(Vec2 w) const {
        return {(w.x - center.x) / zoom + view_width / 2.0, (w.y - center.y) / zoom + view_height / 2.0};
    }
    Vec2 view_to_world(Vec2 v) const {
        return {(v.x - view_width / 2.0) * zoom + center.x, (v.y - view_height / 2.0) * zoom + center.y};
    }
    Rect visible_world() const {
        return {center.x - view_width * zoom / 2.0, center.y - view_height * zoom / 2.0, view_width * zoom,
                view_height * zoom};
    }
};

class DrawList {
public:
    void clear() { items_.clear(); }
    DrawItem& push() { return items_.emplace_back(); }
    DrawItem& at(std::size_t i) { return items_[i]; }
    const std::vector<DrawItem>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<DrawItem> items_;
};

// World items drawn once into an image that the backend keeps, and drawn
// into it again only when `version` changes. `id` tells pictures apart.
struct Picture {
    std::uint64_t id = 0;
    std::uint64_t version = 0;
    Rect area{};                  // the world box the image covers
    double units_per_texel = 2.0; // one pixel of the art
    DrawList items;               // in drawing order
};

}  // namespace sprout::engine

// The game's icon for home screens: a first-stage house standing on meadow
// under the day sky, in the art's own pixels scaled by a whole factor.

#include <algorithm>
#include <stdexcept>

#include "art.hpp"

namespace artc {

namespace {

constexpr std::string_view kIconSprite = "Building_House_1";
constexpr Rgba kSky{99, 155, 255, 255};     // DB32 #639bff
constexpr Rgba kMeadow{106, 190, 48, 255};  // DB32 #6abe30
constexpr Rgba kSoil{143, 86, 59, 255};     // DB32 #8f563b

}  // namespace

Canvas render_icon(const std::vector<Sprite>& sprites, int size) {
    const auto found = std::find_if(sprites.begin(), sprites.end(),
                                    [](const Sprite& s) { return s.name == kIconSprite; });
    if (found == sprites.end() || found->images.empty()) throw std::runtime_error("no icon sprite");
    const Image& image = found->images.front();
    // The house takes about two thirds of the icon, whatever its size.
    const int scale = std::max(1, size * 2 / 3 / std::max(image.width, image.height));
    Canvas canvas(size, size, kSky);
    const int ground = size * 4 / 5;
    canvas.fill_rect(0, ground, size, size - ground, kSoil);
    canvas.fill_rect(0, ground, size, std::max(1, size / 24), kMeadow);
    const int left = (size - image.width * scale) / 2;
    const int top = ground - (found->anchor_y * scale);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y) == kClear) continue;
            const Rgba colour = kPalette[image.at(x, y)];
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    const int px = left + x * scale + dx, py = top + y * scale + dy;
                    if (px >= 0 && px < size && py >= 0 && py < size) canvas.blend(px, py, colour);
                }
            }
        }
    }
    return canvas;
}

}  // namespace artc

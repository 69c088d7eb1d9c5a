// The game's icons at the sizes a desktop asks for. Pixel art stays crisp
// only at whole-number scales, so each size comes from the largest drawn
// icon whose size divides it, scaled by nearest neighbour; small sizes have
// icons of their own drawn for them.

#include "art.hpp"

namespace artc {

Canvas render_icon(const std::vector<Sprite>& drawn, int size) {
    const Image* best = nullptr;
    for (const Sprite& s : drawn) {
        if (s.images.empty() || s.width() != s.height() || s.width() <= 0) {
            throw ArtError(s.file, 0, "an icon is one square image");
        }
        const Image& image = s.images.front();
        if (size % image.width == 0 && (!best || image.width > best->width)) best = &image;
    }
    if (!best) throw ArtError("icons", 0, "no drawn icon divides " + std::to_string(size) + " pixels");
    const int scale = size / best->width;
    Canvas out(size, size, Rgba{0, 0, 0, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint8_t digit = best->at(x / scale, y / scale);
            if (digit != kClear) out.at(x, y) = kPalette[digit];
        }
    }
    return out;
}

}  // namespace artc

// The atlas: every image of every sprite on one sheet, one art pixel each.

#include <algorithm>
#include <cmath>
#include <numeric>

#include "art.hpp"

namespace artc {

// Packs images into rows, called shelves, and paints them onto one transparent canvas. build_atlas
// lists the image sizes, pack_shelves turns them into one position per image plus a sheet size,
// and the pixels are then copied through the palette. Positions are stored in input order, so the
// loop that lists sizes and the loop that copies pixels must walk sprites and images in the same
// sequence.
Canvas::Canvas(int w, int h, Rgba fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

void Canvas::fill_rect(int x, int y, int w, int h, Rgba colour) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) at(px, py) = colour;
}

void Canvas::blend(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= width || y >= height || colour.a == 0) return;
    Rgba& dst = at(x, y);
    const int a = colour.a;
    const int keep = 255 - a;
    const auto channel = [&](std::uint8_t s, std::uint8_t d) {
        // Adding 127 rounds the division by 255 to the nearest value: s 200 over d 100 at alpha
        // 128 gives 38427 / 255 = 150.
        return static_cast<std::uint8_t>((s * a + d * keep + 127) / 255);
    };
    dst = {channel(colour.r, dst.r), channel(colour.g, dst.g), channel(colour.b, dst.b),
           static_cast<std::uint8_t>(a + (dst.a * keep + 127) / 255)};
}

namespace {

// Wide enough for a roughly square sheet, never narrower than the widest image.
int shelf_limit(const std::vector<Size>& sizes) {
    long long area = 0;
    int widest = 0;
    for (const Size& s : sizes) {
        area += static_cast<long long>(s.w + 1) * (s.h + 1);
        widest = std::max(widest, s.w);
    }
    const int square = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area))));
    // The 2 covers the left margin and the gap on the right, so the widest image fits on a shelf
    // of its own.
    return std::max(widest + 2, square + 1);
}

}  // namespace

Packing pack_shelves(const std::vector<Size>& sizes) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Tallest first keeps the shelves full; ties keep source order so the
    // sheet only changes where the art did.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].h != sizes[b].h) return sizes[a].h > sizes[b].h;
        return sizes[a].w > sizes[b].w;
    });
    const int limit = shelf_limit(sizes);
    Packing packing;
    packing.places.resize(sizes.size());
    int x = 1, y = 1, shelf = 0;
    packing.width = 1;
    for (std::size_t i : order) {
        // Two 16x16 images give a limit of 26. The first lands at (1, 1) and moves x to 18; 18 +
        // 16 + 1 passes 26, so the second opens a shelf at (1, 18). The x > 1 test keeps an empty
        // shelf from being closed.
        if (x > 1 && x + sizes[i].w + 1 > limit) {
            y += shelf + 1;
            x = 1;
            shelf = 0;
        }
        packing.places[i] = {x, y};
        x += sizes[i].w + 1;
        shelf = std::max(shelf, sizes[i].h);
        packing.width = std::max(packing.width, x);
    }
    packing.height = y + shelf + 1;
    return packing;
}

Atlas build_atlas(const std::vector<Sprite>& sprites) {
    std::vector<Size> sizes;
    for (const Sprite& sprite : sprites)
        for (const Image& image : sprite.images) sizes.push_back({image.width, image.height});
    const Packing packing = pack_shelves(sizes);
    Atlas atlas{Canvas(packing.width, packing.height, Rgba{0, 0, 0, 0}), packing.places};
    std::size_t n = 0;
    for (const Sprite& sprite : sprites) {
        for (const Image& image : sprite.images) {
            // n runs on across sprites, matching the flat order in which sizes was filled.
            const Placement at = atlas.places[n++];
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                    if (image.at(x, y) != kClear) atlas.canvas.at(at.x + x, at.y + y) = kPalette[image.at(x, y)];
        }
    }
    return atlas;
}

}  // namespace artc

#pragma once
// The one font of every text: GNU Unifont, a pixel font whose glyphs are 16
// pixels high (Latin and Cyrillic alike). It is drawn only at whole
// multiples of that height, so each of its pixels is a square of whole
// screen pixels, as the art's are.

#include <algorithm>
#include <cmath>

namespace sprout::platform {

// Beside the other assets; copied from Debian's fonts-unifont at build time.
inline constexpr const char* kFontFile = "fonts/unifont.otf";
inline constexpr int kFontGlyphPixels = 16;

// A text comes out at most this much taller than it asks, so the labels
// measured for their sizes still hold it.
inline constexpr double kFontGrowth = 1.25;

// The whole multiple nearest the pixel height a text asks for, short of
// growing it more than kFontGrowth, and at least one.
inline int font_scale(double pixel_height) {
    const auto nearest = static_cast<int>(std::lround(pixel_height / kFontGlyphPixels));
    const auto most = static_cast<int>(std::floor(pixel_height * kFontGrowth / kFontGlyphPixels));
    return std::max(1, std::min(nearest, most));
}

}  // namespace sprout::platform

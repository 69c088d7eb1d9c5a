// The pixel font: every text is drawn at a whole multiple of Unifont's
// 16-pixel glyphs, never blurred between pixels and never much taller than
// it asked to be.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/DrawList.hpp"
#include "platform/sdl/PixelFont.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace {

using namespace sprout;

TEST(PixelFont, TheScaleIsTheNearestWholeMultipleThatGrowsTheTextLittle) {
    struct Case {
        double pixels;
        int scale;
    };
    for (const Case c : {Case{4.0, 1}, Case{16.0, 1}, Case{19.2, 1}, Case{24.0, 1}, Case{26.4, 2}, Case{28.8, 2},
                         Case{32.0, 2}, Case{43.2, 3}, Case{57.6, 4}, Case{64.0, 4}}) {
        EXPECT_EQ(platform::font_scale(c.pixels), c.scale) << c.pixels;
        if (c.scale > 1) {
            EXPECT_LE(c.scale * platform::kFontGlyphPixels, c.pixels * platform::kFontGrowth) << c.pixels;
        }
    }
}

// A full block (one glyph cell filled) drawn twice the glyph height fills
// exactly 16 x 32 pixels, each wholly the text's colour or wholly the
// background: no pixel is half of each.
TEST(PixelFont, AGlyphIsDrawnInWholeSquarePixels) {
    constexpr int kW = 320, kH = 180;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 10, 200, 30, 255);
    SDL_RenderClear(renderer);
    std::vector<std::string> log;
    {
        platform::SdlRenderer backend(renderer, "missing-atlas.png", SPROUT_FONT_PATH, log);
        engine::DrawList list;
        engine::DrawItem& text = list.push();
        text.kind = engine::DrawKind::Text;
        text.space = engine::DrawSpace::Screen;
        // The canvas shows the 600-unit view 180 pixels high: 32 pixels are 106.7 units.
        text.text_size = 32.0 * engine::kViewHeight / kH;
        text.dst = {100.0, 100.0, 0.0, text.text_size};
        text.text = "\u2588";
        const engine::CameraView camera{{533.5, 300.0}, 1.0, engine::kDefaultViewWidth, engine::kViewHeight};
        backend.draw(list, camera, kH);
        SDL_RenderFlush(renderer);
    }
    int white = 0, between = 0;
    const auto* px = static_cast<const Uint32*>(surface->pixels);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const Uint32 p = px[y * surface->pitch / 4 + x] & 0xffffffu;
            if (p == 0xffffffu) {
                ++white;
            } else if (p != 0x0ac81eu) {
                ++between;
            }
        }
    }
    for (const std::string& line : log) EXPECT_EQ(line.find("font"), std::string::npos) << line;  // no atlas is needed
    EXPECT_EQ(white, 16 * 32);
    EXPECT_EQ(between, 0);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace

// The SDL backend on SDL's software renderer: the sky, a vertical blend
// drawn as bands of pixel rows, must look like the shaded quad it stands
// for; a see-through rectangle, drawn as a copy with one alpha, like SDL's
// own blended fill; an interface image, drawn from a kept scaled copy, like
// SDL's scaled copy of the art; the ground's kept picture like its items.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/DrawList.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace {

using namespace sprout;

constexpr int kW = 320, kH = 180;

struct Canvas {
    Canvas() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 10, 200, 30, 255);
            SDL_RenderClear(renderer);
        }
    }
    ~Canvas() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // Every pixel a different mix, so a blend that is off shows somewhere.
    void paint_varied() {
        SDL_RenderFlush(renderer);
        auto* px = static_cast<Uint32*>(surface->pixels);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const Uint32 r = (x * 7) & 255, g = (y * 11 + x) & 255, b = (x * y) & 255;
                px[y * surface->pitch / 4 + x] = 0xff000000u | r << 16 | g << 8 | b;
            }
        }
    }
    Uint32 pixel(int x, int y) const { return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x]; }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

int channel_gap(Uint32 a, Uint32 b) {
    int gap = 0;
    for (int shift : {0, 8, 16}) gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
    return gap;
}

Uint8 to_channel(double v) { return static_cast<Uint8>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

int worst_gap(const Canvas& a, const Canvas& b, const SDL_Rect& area) {
    int worst = 0;
    for (int y = std::max(0, area.y); y < std::min(kH, area.y + area.h); ++y) {
        for (int x = std::max(0, area.x); x < std::min(kW, area.x + area.w); ++x) {
            worst = std::max(worst, channel_gap(a.pixel(x, y), b.pixel(x, y)));
        }
    }
    return worst;
}

constexpr SDL_Rect kWholeCanvas{0, 0, kW, kH};

struct Case {
    const char* name;
    engine::Rect dst;  // view units; the canvas is 320 x 180 pixels for 1067 x 600 units
    engine::Color top, bottom;
    int tolerance;  // shades; SDL's quad and rectangle blenders round apart
};

TEST(SdlSky, BandsOfRowsLookLikeTheShadedQuad) {
    const Case cases[] = {
        {"whole view, opaque", {0, 0, 1067, 600}, {0.1, 0.3, 0.6, 1}, {0.9, 0.6, 0.8, 1}, 1},
        {"past the bottom, over-bright channels stop at full", {0, -40, 1067, 700}, {1.4, 1.2, 0.9, 1}, {0.2, 0.2, 0.5, 1}, 1},
        {"half see-through over the clear colour", {100.5, 50.25, 600, 333.3}, {0.8, 0.1, 0.1, 0.5}, {0.1, 0.1, 0.9, 0.25}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas bands, quad;
        ASSERT_TRUE(bands.renderer && quad.renderer) << SDL_GetError();
        std::vector<std::string> log;  // no atlas or font: the sky needs neither
        platform::SdlRenderer backend(bands.renderer, "missing-atlas.png", "missing-font.ttf", log);
        engine::DrawList list;
        engine::DrawItem& item = list.push();
        item.kind = engine::DrawKind::Gradient;
        item.space = engine::DrawSpace::Screen;
        item.dst = c.dst;
        item.color = c.top;
        item.color2 = c.bottom;
        backend.draw(list, engine::CameraView{}, kH);
        SDL_RenderFlush(bands.renderer);

        // The same quad, shaded by SDL from its corners.
        const double s = kH / 600.0;
        auto corner = [](const engine::Color& col) {
            return SDL_Color{to_channel(col.r), to_channel(col.g), to_channel(col.b), to_channel(col.a)};
        };
        const auto x0 = static_cast<float>(c.dst.x * s), y0 = static_cast<float>(c.dst.y * s);
        const auto x1 = static_cast<float>((c.dst.x + c.dst.w) * s), y1 = static_cast<float>((c.dst.y + c.dst.h) * s);
        const SDL_Vertex v[4] = {{{x0, y0}, corner(c.top), {0, 0}}, {{x1, y0}, corner(c.top), {0, 0}},
                                 {{x1, y1}, corner(c.bottom), {0, 0}}, {{x0, y1}, corner(c.bottom), {0, 0}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetRenderDrawBlendMode(quad.renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(quad.renderer, nullptr, v, 4, indices, 6);
        SDL_RenderFlush(quad.renderer);

        // Rows wholly inside the quad match to within the tolerance; every
        // pixel left of it is untouched by both.
        int worst = 0;
        const int first_row = static_cast<int>(std::ceil(y0)), last_row = static_cast<int>(std::floor(y1)) - 1;
        for (int y = std::max(0, first_row); y <= std::min(kH - 1, last_row); ++y) {
            for (int x = static_cast<int>(std::ceil(x0)) + 1; x < std::min(kW, static_cast<int>(x1)) - 1; ++x) {
                worst = std::max(worst, channel_gap(bands.pixel(x, y), quad.pixel(x, y)));
            }
        }
        EXPECT_LE(worst, c.tolerance);
        if (x0 >= 1.0f) {
            EXPECT_EQ(bands.pixel(0, kH / 2), quad.pixel(0, kH / 2));
        }
    }
}

struct ShadeCase {
    const char* name;
    engine::Rect dst;  // view units, 600 high on the 180-pixel canvas
    engine::Color color;
    std::optional<engine::Rect> clip;
    // Shades. SDL's fill rounds down twice and lands up to two shades under
    // the exact blend, the copy up to two either side of it; the pop-up's
    // own dim comes within one of the fill on every background.
    int tolerance;
};

TEST(SdlShade, ASeeThroughRectangleLooksLikeSdlsBlendedFill) {
    const ShadeCase cases[] = {
        {"a pop-up's dim over the whole view", {0, 0, 1067, 600}, {0.0, 0.0, 0.05, 0.55}, {}, 1},
        {"bright and faint, past the left and the bottom edges", {-30.7, 100.3, 500.6, 900}, {1.0, 0.9, 0.2, 0.3}, {}, 2},
        {"a small one at fractional pixels", {401.9, 202.0, 33.3, 21.7}, {0.3, 0.7, 0.1, 0.8}, {}, 2},
        {"thinner than a pixel still covers one", {10.0, 10.0, 0.5, 0.2}, {1.0, 1.0, 1.0, 0.5}, {}, 2},
        {"inside a clip", {0, 0, 1067, 600}, {0.2, 0.0, 0.4, 0.6}, engine::Rect{100.4, 90.6, 300.0, 200.0}, 2},
        {"opaque: the colour itself", {50.5, 60.5, 700, 400}, {0.9, 0.2, 0.6, 1.0}, {}, 0},
        {"wholly clear: nothing changes", {0, 0, 1067, 600}, {0.9, 0.2, 0.6, 0.0}, {}, 0},
    };
    for (const ShadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas ours, sdl;
        ASSERT_TRUE(ours.renderer && sdl.renderer) << SDL_GetError();
        ours.paint_varied();
        sdl.paint_varied();
        std::vector<std::string> log;
        platform::SdlRenderer backend(ours.renderer, "missing-atlas.png", "missing-font.ttf", log);
        engine::DrawList list;
        engine::DrawItem& item = list.push();
        item.kind = engine::DrawKind::Rect;
        item.space = engine::DrawSpace::Screen;
        item.dst = c.dst;
        item.color = c.color;
        item.clip = c.clip;
        backend.draw(list, engine::CameraView{}, kH);
        SDL_RenderFlush(ours.renderer);

        const double s = kH / 600.0;
        if (c.clip) {
            const SDL_Rect clip{static_cast<int>(std::lround(c.clip->x * s)), static_cast<int>(std::lround(c.clip->y * s)),
                                static_cast<int>(std::lround(c.clip->w * s)), static_cast<int>(std::lround(c.clip->h * s))};
            SDL_RenderSetClipRect(sdl.renderer, &clip);
        }
        const SDL_FRect r{static_cast<float>(c.dst.x * s), static_cast<float>(c.dst.y * s),
                          static_cast<float>(c.dst.w * s), static_cast<float>(c.dst.h * s)};
        SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl.renderer, to_channel(c.color.r), to_channel(c.color.g), to_channel(c.color.b),
                               to_channel(c.color.a));
        SDL_RenderFillRectF(sdl.renderer, &r);
        SDL_RenderFlush(sdl.renderer);

        EXPECT_LE(worst_gap(ours, sdl, kWholeCanvas), c.tolerance);
    }
}

// In a picture the fill keeps its own alpha: what lies under the picture
// shows through where its rectangle is see-through.
TEST(SdlShade, ASeeThroughRectangleInAPictureLetsTheScreenShowThrough) {
    Canvas canvas;
    ASSERT_TRUE(canvas.renderer) << SDL_GetError();
    canvas.paint_varied();
    std::vector<std::string> log;
    platform::SdlRenderer backend(canvas.renderer, "missing-atlas.png", "missing-font.ttf", log);
    engine::Picture picture;
    picture.id = 1;
    picture.version = 1;
    picture.area = {0, 0, 1067, 600};
    engine::DrawItem& dim = picture.items.push();
    dim.kind = engine::DrawKind::Rect;
    dim.dst = picture.area;
    dim.color = {0.0, 0.0, 0.05, 0.55};
    engine::DrawList list;
    engine::DrawItem& item = list.push();
    item.kind = engine::DrawKind::Picture;
    item.dst = picture.area;
    item.picture = &picture;
    const engine::CameraView camera{{1067.0 / 2, 300.0}, 1.0, 1067.0, 600.0};
    backend.draw(list, camera, kH);
    SDL_RenderFlush(canvas.renderer);
    // Two spots whose backgrounds differ in red by 70 shades.
    const auto red = [&](int x, int y) { return static_cast<int>((canvas.pixel(x, y) >> 16) & 255); };
    EXPECT_GT(red(20, 50) - red(10, 50), 20);
}

// A 32 x 24 atlas: its left half opaque, its right half of every alpha.
std::string write_atlas() {
    // One file per process: ctest runs these tests side by side, and one
    // would read the atlas while another writes it.
    const std::string path = testing::TempDir() + "sdl_renderer_test_atlas_" + std::to_string(::getpid()) + ".png";
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 32, 24, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!art) return path;
    auto* px = static_cast<Uint32*>(art->pixels);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 32; ++x) {
            const auto a = static_cast<Uint8>(x < 16 ? 255 : (x * 37 + y * 11) & 255);
            const auto r = static_cast<Uint8>(x * 53), g = static_cast<Uint8>(y * 29), b = static_cast<Uint8>((x + y) * 17);
            px[y * art->pitch / 4 + x] = SDL_MapRGBA(art->format, r, g, b, a);
        }
    }
    IMG_SavePNG(art, path.c_str());
    SDL_FreeSurface(art);
    return path;
}

struct ImageCase {
    const char* name;
    SDL_Rect src;
    engine::Rect dst;  // view units, 600 high on the 180-pixel canvas
    engine::Color color;
    bool opaque;
    int tolerance;  // shades: the plain blend rounds apart from the scaled one
    bool flip = false;
};

engine::DrawItem image_item(const SDL_Rect& src, const engine::Rect& dst, const engine::Color& color, bool opaque,
                            bool flip = false) {
    engine::DrawItem item;
    item.flip_h = flip;
    item.kind = engine::DrawKind::Image;
    item.space = engine::DrawSpace::Screen;
    item.src_x = src.x;
    item.src_y = src.y;
    item.src_w = src.w;
    item.src_h = src.h;
    item.dst = dst;
    item.color = color;
    item.opaque = opaque;
    return item;
}

// SDL's own scaled copy of the item, as the backend drew it before.
void sdl_copy(SDL_Renderer* renderer, SDL_Texture* atlas, const engine::DrawItem& item) {
    const double s = kH / 600.0;
    const SDL_Rect src{item.src_x, item.src_y, item.src_w, item.src_h};
    const SDL_FRect dst{static_cast<float>(item.dst.x * s), static_cast<float>(item.dst.y * s),
                        static_cast<float>(item.dst.w * s), static_cast<float>(item.dst.h * s)};
    SDL_SetTextureBlendMode(atlas, item.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(atlas, to_channel(item.color.r), to_channel(item.color.g), to_channel(item.color.b));
    SDL_SetTextureAlphaMod(atlas, to_channel(item.color.a));
    SDL_RenderCopyExF(renderer, atlas, &src, &dst, 0.0, nullptr, item.flip_h ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}


// Our backend on one canvas, SDL's own copies of the same atlas on another.
struct Screens {
    Screens() {
        if (!ours.renderer || !sdl.renderer) return;
        backend.emplace(ours.renderer, atlas_path, "missing-font.ttf", log);
        atlas = IMG_LoadTexture(sdl.renderer, atlas_path.c_str());
        std::remove(atlas_path.c_str());
    }
    ~Screens() {
        if (atlas) SDL_DestroyTexture(atlas);
    }
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;
    bool ready() const { return backend && atlas; }

    std::string atlas_path = write_atlas();
    Canvas ours, sdl;
    std::vector<std::string> log;
    std::optional<platform::SdlRenderer> backend;
    SDL_Texture* atlas = nullptr;
};

TEST(SdlScaledImage, AnInterfaceImageLooksAsSdlScalesIt) {
    const ImageCase cases[] = {
        {"three and a bit times, at fractional pixels", {16, 0, 16, 12}, {100.3, 50.6, 200, 150}, {1, 1, 1, 1}, false, 2},
        {"a button's odd size, shrunk on one side", {16, 4, 16, 16}, {500.5, 300.2, 56, 45}, {1, 1, 1, 1}, false, 2},
        {"past the left and the bottom edges", {8, 0, 24, 24}, {-40.7, 400.4, 300, 300}, {1, 1, 1, 1}, false, 2},
        {"half see-through and tinted", {16, 0, 16, 12}, {300, 100, 400, 300}, {0.5, 0.8, 1.0, 0.5}, false, 2},
        {"opaque: copied as it is scaled", {0, 0, 16, 12}, {620.7, 33.3, 333, 250}, {1, 1, 1, 1}, true, 0},
        {"flipped, scaled and tinted", {16, 0, 16, 12}, {100.3, 50.6, 200, 150}, {0.6, 0.6, 0.6, 1}, false, 2, true},
        {"flipped at its own size", {8, 4, 16, 16}, {400.0, 200.0, 16 / 0.3, 16 / 0.3}, {1, 1, 1, 1}, false, 2, true},
        {"flipped, more than half a pixel in", {16, 0, 16, 12}, {336.0, 170.0, 200.5, 150.5}, {1, 1, 1, 1}, false, 2, true},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screens s;
        ASSERT_TRUE(s.ready()) << SDL_GetError() << IMG_GetError();
        engine::DrawList list;
        list.push() = image_item(c.src, c.dst, c.color, c.opaque, c.flip);
        s.sdl.paint_varied();
        sdl_copy(s.sdl.renderer, s.atlas, list.items()[0]);
        SDL_RenderFlush(s.sdl.renderer);
        // The first frame scales and keeps the image, the second draws the kept one.
        for (int frame = 0; frame < 2; ++frame) {
            s.ours.paint_varied();
            s.backend->draw(list, engine::CameraView{}, kH);
            SDL_RenderFlush(s.ours.renderer);
            EXPECT_LE(worst_gap(s.ours, s.sdl, kWholeCanvas), c.tolerance) << "frame " << frame;
        }
    }
}

// The kept copy holds its tint: the same image at the same size in the
// time of day's next shade is a copy of its own, not the last one's.
TEST(SdlScaledImage, TheSameImageInAnotherShadeIsDrawnInThatShade) {
    Screens s;
    ASSERT_TRUE(s.ready()) << SDL_GetError() << IMG_GetError();
    for (const double shade : {0.55, 0.8, 0.55}) {
        SCOPED_TRACE(shade);
        engine::DrawList list;
        list.push() = image_item({16, 0, 16, 12}, {100.3, 50.6, 200, 150}, {shade, shade, shade, 1}, false);
        s.sdl.paint_varied();
        sdl_copy(s.sdl.renderer, s.atlas, list.items()[0]);
        SDL_RenderFlush(s.sdl.renderer);
        s.ours.paint_varied();
        s.backend->draw(list, engine::CameraView{}, kH);
        SDL_RenderFlush(s.ours.renderer);
        EXPECT_LE(worst_gap(s.ours, s.sdl, kWholeCanvas), 2);
    }
}

// A clip only hides: inside it the image shows the pixels it shows unclipped.
TEST(SdlScaledImage, AClippedImageShowsItsUnclippedPixelsInsideTheClip) {
    Screens s;
    ASSERT_TRUE(s.ready()) << SDL_GetError() << IMG_GetError();
    engine::DrawList list;
    engine::DrawItem& item = list.push();
    item = image_item({16, 0, 16, 12}, {100.3, 50.6, 200, 150}, {1, 1, 1, 1}, false);
    item.clip = engine::Rect{150.0, 70.0, 100.0, 80.0};
    s.ours.paint_varied();
    s.sdl.paint_varied();
    s.backend->draw(list, engine::CameraView{}, kH);
    SDL_RenderFlush(s.ours.renderer);
    sdl_copy(s.sdl.renderer, s.atlas, item);
    SDL_RenderFlush(s.sdl.renderer);
    const SDL_Rect clip{45, 21, 30, 24};  // the clip's pixels, 0.3 to a unit
    EXPECT_LE(worst_gap(s.ours, s.sdl, clip), 2);
    Canvas plain;
    plain.paint_varied();
    EXPECT_EQ(s.ours.pixel(44, 30), plain.pixel(44, 30)) << "left of the clip";
    EXPECT_EQ(s.ours.pixel(60, 45), plain.pixel(60, 45)) << "under the clip";
}

// More new images in a frame than the backend scales in one: the rest are
// drawn scaled as they come, and the next frames take the ones still new.
TEST(SdlScaledImage, MoreNewSizesThanAFrameScalesAreAllDrawn) {
    Screens s;
    ASSERT_TRUE(s.ready()) << SDL_GetError() << IMG_GetError();
    // Each frame 156 images side by side, no two the same, from another
    // part of the art than the frame before.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const SDL_Rect src{16 - frame * 4, frame * 2, 16, 12};
        engine::DrawList list;
        int i = 0;
        for (int w = 4; w < 16; ++w) {
            for (int h = 5; h < 18; ++h, ++i) {
                // The pixels, 0.3 to a unit, in cells of 16 x 18.
                const engine::Rect dst{(i % 20) * 16 / 0.3, (i / 20) * 18 / 0.3, (w + 0.5) / 0.3, (h + 0.5) / 0.3};
                list.push() = image_item(src, dst, {1, 1, 1, 1}, false);
            }
        }
        s.ours.paint_varied();
        s.sdl.paint_varied();
        s.backend->draw(list, engine::CameraView{}, kH);
        SDL_RenderFlush(s.ours.renderer);
        for (const engine::DrawItem& item : list.items()) sdl_copy(s.sdl.renderer, s.atlas, item);
        SDL_RenderFlush(s.sdl.renderer);
        EXPECT_LE(worst_gap(s.ours, s.sdl, kWholeCanvas), 2);
    }
}

// The ground is a picture: drawn into a kept image once, and again only
// when its version moves on; the image shows through the camera like the
// items would.
TEST(SdlPicture, IsDrawnFromItsKeptImageUntilItsVersionChanges) {
    Canvas canvas;
    ASSERT_TRUE(canvas.renderer) << SDL_GetError();
    std::vector<std::string> log;
    platform::SdlRenderer backend(canvas.renderer, "missing-atlas.png", "missing-font.ttf", log);
    engine::Picture picture;
    picture.id = 1;
    picture.version = 1;
    picture.area = {0, 0, 400, 200};
    engine::DrawItem& fill = picture.items.push();
    fill.kind = engine::DrawKind::Rect;
    fill.dst = {0, 0, 400, 200};
    fill.color = {1, 0, 0, 1};
    engine::DrawList list;
    engine::DrawItem& item = list.push();
    item.kind = engine::DrawKind::Picture;
    item.dst = picture.area;
    item.picture = &picture;
    // A camera with the world's origin at the view's corner, one unit a view unit.
    const engine::CameraView camera{{1067.0 / 2, 300.0}, 1.0, 1067.0, 600.0};
    auto red_at = [&](int x, int y) { return (canvas.pixel(x, y) >> 16) & 255; };
    backend.draw(list, camera, kH);
    SDL_RenderFlush(canvas.renderer);
    EXPECT_EQ(red_at(10, 10), 255u);
    EXPECT_EQ(canvas.pixel(200, 100), canvas.pixel(319, 179)) << "outside the area the clear colour stays";

    picture.items.clear();
    engine::DrawItem& blue = picture.items.push();
    blue.kind = engine::DrawKind::Rect;
    blue.dst = {0, 0, 400, 200};
    blue.color = {0, 0, 1, 1};
    backend.draw(list, camera, kH);
    SDL_RenderFlush(canvas.renderer);
    EXPECT_EQ(red_at(10, 10), 255u) << "same version: the kept image";

    picture.version = 2;
    backend.draw(list, camera, kH);
    SDL_RenderFlush(canvas.renderer);
    EXPECT_EQ(red_at(10, 10), 0u) << "new version: drawn again";
    EXPECT_EQ(canvas.pixel(10, 10) & 255, 255u);
}

}  // namespace

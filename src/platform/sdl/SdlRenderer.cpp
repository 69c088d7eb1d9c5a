#include "platform/sdl/SdlRenderer.hpp"

#include "platform/sdl/PixelFont.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sprout::platform {

namespace {

constexpr std::size_t kTextCacheLimit = 256;
// Kept scaled images: a few dozen buttons and panels, and the poses of the
// kinds in view each way they face.
constexpr std::size_t kScaledLimit = 2048;
constexpr int kScaledMadePerFrame = 64;
constexpr std::size_t kScaledPixelLimit = 4u << 20;  // 16 MB
constexpr int kShadeRows = 32;  // the shade strip's height; a screen takes it row band by row band

Uint8 channel(double v) { return static_cast<Uint8>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

SDL_Color to_sdl(const engine::Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& atlas_path, const std::string& font_path,
                         std::vector<std::string>& log)
    : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    atlas_ = IMG_LoadTexture_RW(renderer_, SDL_RWFromFile(atlas_path.c_str(), "rb"), 1);
    if (!atlas_) log.push_back("Missing art atlas " + atlas_path + ": " + IMG_GetError());
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        log.push_back(std::string("No text: ") + TTF_GetError());
        return;
    }
    font_ = TTF_OpenFontRW(SDL_RWFromFile(font_path.c_str(), "rb"), 1, kFontGlyphPixels);
    if (!font_) log.push_back("Missing font " + font_path + ": " + TTF_GetError());
}

SdlRenderer::~SdlRenderer() {
    for (auto& [text, cached] : text_cache_) SDL_DestroyTexture(cached.texture);
    for (auto& [id, image] : pictures_) {
        if (image.texture) SDL_DestroyTexture(image.texture);
    }
    if (shade_.texture) SDL_DestroyTexture(shade_.texture);
    for (auto& [key, image] : scaled_) SDL_DestroyTexture(image.texture);
    if (font_) TTF_CloseFont(font_);
    if (atlas_) SDL_DestroyTexture(atlas_);
    if (TTF_WasInit()) TTF_Quit();
}

void SdlRenderer::draw(const engine::DrawList& list, const engine::CameraView& camera, int out_h) {
    const Mapping m{&camera, out_h / camera.view_height};
    ++frame_;
    order_.clear();
    order_.reserve(list.size());
    for (const engine::DrawItem& item : list.items()) order_.push_back(&item);
    std::stable_sort(order_.begin(), order_.end(),
                     [](const engine::DrawItem* a, const engine::DrawItem* b) { return a->layer < b->layer; });
    const std::optional<engine::Rect>* clip = nullptr;
    for (const engine::DrawItem* item : order_) {
        if (!clip || *clip != item->clip) {
            clip = &item->clip;
            set_clip(*clip, m);
        }
        draw_item(*item, m);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::set_clip(const std::optional<engine::Rect>& clip, const Mapping& m) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{static_cast<int>(std::lround(clip->x * m.scale)), static_cast<int>(std::lround(clip->y * m.scale)),
                     static_cast<int>(std::lround(clip->w * m.scale)), static_cast<int>(std::lround(clip->h * m.scale))};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::draw_item(const engine::DrawItem& item, const Mapping& m) {
    switch (item.kind) {
        case engine::DrawKind::Image: draw_image(item, m); break;
        case engine::DrawKind::Gradient: draw_gradient(item, m); break;
        case engine::DrawKind::Rect: draw_rect(item, m); break;
        case engine::DrawKind::Text: draw_text(item, m); break;
        case engine::DrawKind::Picture: draw_picture(item, m); break;
    }
}

namespace {

// The item's rectangle in pixels, and the scale from its units to pixels.
SDL_FRect to_pixels(const engine::Rect& r, engine::DrawSpace space, const engine::CameraView& camera, double scale,
                    double& unit) {
    if (space == engine::DrawSpace::Screen) {
        unit = scale;
        return {static_cast<float>(r.x * scale), static_cast<float>(r.y * scale), static_cast<float>(r.w * scale),
                static_cast<float>(r.h * scale)};
    }
    const engine::Vec2 v = camera.world_to_view({r.x, r.y});
    unit = scale / camera.zoom;
    return {static_cast<float>(v.x * scale), static_cast<float>(v.y * scale), static_cast<float>(r.w * unit),
            static_cast<float>(r.h * unit)};
}

}  // namespace

void SdlRenderer::draw_image(const engine::DrawItem& item, const Mapping& m) {
    if (!atlas_) return;
    double unit = 1.0;
    const SDL_FRect dst = to_pixels(item.dst, item.space, *m.camera, m.scale, unit);
    if (draw_scaled_image(item, dst)) return;
    const SDL_Rect src{item.src_x, item.src_y, item.src_w, item.src_h};
    const SDL_FPoint pivot{static_cast<float>(item.pivot.x * unit), static_cast<float>(item.pivot.y * unit)};
    const SDL_RendererFlip flip = item.flip_h ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    const SDL_Color c = to_sdl(item.color);
    // A copy costs a software renderer a fraction of a blend.
    SDL_SetTextureBlendMode(atlas_, item.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(atlas_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(atlas_, c.a);
    SDL_RenderCopyExF(renderer_, atlas_, &src, &dst, item.rotation, &pivot, flip);
    if (item.flash > 0.0) {
        // A hit flash: the same pixels again, added toward white.
        const Uint8 f = channel(item.flash);
        SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_ADD);
        SDL_SetTextureColorMod(atlas_, f, f, f);
        SDL_RenderCopyExF(renderer_, atlas_, &src, &dst, item.rotation, &pivot, flip);
        SDL_RenderCopyExF(renderer_, atlas_, &src, &dst, item.rotation, &pivot, flip);
    }
}

std::size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
    std::size_t h = 0;
    for (int v : {k.src_x, k.src_y, k.src_w, k.src_h, k.w, k.h, int{k.flip}, static_cast<int>(k.tint)}) {
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    }
    return h;
}

// SDL's software renderer blends a scaled copy several times slower than a
// copy of the same size (the pop-up's panel: 0.8 ms scaled, 0.13 ms as a
// plain copy), and a flipped one slower still: it scales into a surface of
// its own, flips that and blends it. An image is drawn at the same size
// frame after frame (the interface holds still, the camera's zoom changes
// seldom), so it is scaled and flipped once, as SDL would, and kept while
// it is drawn. Its tint goes into the copy too: a tinted blend is several
// times slower again (a night village of 7,000 things: 45 ms a present
// against 10 by day), and every thing of a world shares the time of day's
// few shades.
bool SdlRenderer::draw_scaled_image(const engine::DrawItem& item, const SDL_FRect& dst) {
    if (!software_ || item.rotation != 0.0 || item.flash > 0.0 || SDL_GetRenderTarget(renderer_)) return false;
    // The pixels the software renderer would cover.
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    if (to.w <= 0 || to.h <= 0 || (!item.flip_h && to.w == item.src_w && to.h == item.src_h)) return false;
    const SDL_Color c = to_sdl(item.color);
    SDL_Texture* texture = scaled_image(item, c, to.w, to.h);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, item.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopy(renderer_, texture, nullptr, &to);
    return true;
}

SDL_Texture* SdlRenderer::scaled_image(const engine::DrawItem& item, SDL_Color tint, int w, int h) {
    const std::uint32_t rgb = (std::uint32_t{tint.r} << 16) | (std::uint32_t{tint.g} << 8) | tint.b;
    const ScaledKey key{item.src_x, item.src_y, item.src_w, item.src_h, w, h, item.flip_h, rgb};
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.drawn = frame_;
        return it->second.texture;
    }
    // While the zoom changes every size is new: a frame makes only so many,
    // the rest are drawn scaled as before.
    if (made_in_ != frame_) {
        made_in_ = frame_;
        made_ = 0;
    }
    if (made_ >= kScaledMadePerFrame) return nullptr;
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (full_in_ == frame_) return nullptr;
    if (scaled_.size() >= kScaledLimit || scaled_pixels_ + pixels > kScaledPixelLimit) {
        // Only what this frame has not drawn goes; if this frame alone
        // fills the room, the image is drawn scaled as before.
        std::erase_if(scaled_, [&](const auto& entry) {
            if (entry.second.drawn == frame_) return false;
            int tw = 0, th = 0;
            SDL_QueryTexture(entry.second.texture, nullptr, nullptr, &tw, &th);
            scaled_pixels_ -= static_cast<std::size_t>(tw) * static_cast<std::size_t>(th);
            SDL_DestroyTexture(entry.second.texture);
            return true;
        });
        if (scaled_.size() >= kScaledLimit || scaled_pixels_ + pixels > kScaledPixelLimit) {
            full_in_ = frame_;  // nothing more to free until the next frame
            return nullptr;
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture) return nullptr;
    // The art's own pixels, alpha and all, tinted and scaled by the blitter
    // a scaled copy to the screen would use.
    const SDL_Rect src{item.src_x, item.src_y, item.src_w, item.src_h};
    SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(atlas_, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(atlas_, 255);
    const SDL_RendererFlip flip = item.flip_h ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if (SDL_SetRenderTarget(renderer_, texture) != 0 ||
        SDL_RenderCopyEx(renderer_, atlas_, &src, nullptr, 0.0, nullptr, flip) != 0) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    scaled_.emplace(key, ScaledImage{texture, frame_});
    scaled_pixels_ += pixels;
    ++made_;
    return texture;
}

// A vertical blend drawn as bands of whole pixel rows, one band per colour
// step: the colour of each row is the blend at the row's centre, as a
// shaded quad would give it. Software renderers fill rows many times faster
// than they shade a screen-sized quad; for a GPU it is a few rectangles.
void SdlRenderer::draw_gradient(const engine::DrawItem& item, const Mapping& m) {
    double unit = 1.0;
    const SDL_FRect r = to_pixels(item.dst, item.space, *m.camera, m.scale, unit);
    if (!(r.h > 0.0f) || !(r.w > 0.0f)) return;
    const SDL_Color top = to_sdl(item.color);
    const SDL_Color bottom = to_sdl(item.color2);
    int out_w = 0, out_h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &out_w, &out_h) != 0) out_h = static_cast<int>(r.y + r.h) + 1;
    const int first = std::max(0, static_cast<int>(std::floor(r.y)));
    const int last = std::min(out_h, static_cast<int>(std::ceil(r.y + r.h)));  // one past
    auto blend = [](Uint8 a, Uint8 b, double t) { return static_cast<Uint8>(a + (b - a) * t + 0.5); };
    auto row_colour = [&](int row) {
        const double t = std::clamp((row + 0.5 - r.y) / r.h, 0.0, 1.0);
        return SDL_Color{blend(top.r, bottom.r, t), blend(top.g, bottom.g, t), blend(top.b, bottom.b, t),
                         blend(top.a, bottom.a, t)};
    };
    for (int row = first; row < last;) {
        const SDL_Color c = row_colour(row);
        int end = row + 1;
        for (; end < last; ++end) {
            const SDL_Color n = row_colour(end);
            if (n.r != c.r || n.g != c.g || n.b != c.b || n.a != c.a) break;
        }
        // Clipped to the quad's own top and bottom edges.
        const float y0 = std::max(static_cast<float>(row), r.y);
        const float y1 = std::min(static_cast<float>(end), r.y + r.h);
        const SDL_FRect band{r.x, y0, r.w, y1 - y0};
        // An opaque band blends to its own colour: filling is the same, faster.
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &band);
        row = end;
    }
}

void SdlRenderer::draw_rect(const engine::DrawItem& item, const Mapping& m) {
    double unit = 1.0;
    const SDL_FRect r = to_pixels(item.dst, item.space, *m.camera, m.scale, unit);
    const SDL_Color c = to_sdl(item.color);
    // Blending nothing leaves every pixel as it was; blending all of a
    // colour gives that colour, which a plain fill writes many times faster.
    if (c.a == 0) return;
    if (c.a == 255) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // Into a picture the fill's own alpha must stay: it shows what is under the picture.
    if (software_ && !SDL_GetRenderTarget(renderer_) && shade_rect(r, c)) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &r);
}

// SDL's software renderer blends a filled rectangle with a multiply and a
// divide per channel per pixel: a pop-up's dim over the whole screen costs
// more than the rest of the frame. An opaque texture of the colour copied
// with alpha mod takes its blitter for one alpha over a whole surface, five
// times faster. Both round: the copy lands within two shades of the fill,
// the pop-up's dim within one.
bool SdlRenderer::shade_rect(const SDL_FRect& r, const SDL_Color& c) {
    int out_w = 0, out_h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &out_w, &out_h) != 0) return false;
    // The pixels the fill would cover, as the software renderer rounds
    // them, on the screen: the strip need be no wider than it.
    const SDL_Rect fill{static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
                        std::max(static_cast<int>(r.h), 1)};
    const SDL_Rect screen{0, 0, out_w, out_h};
    SDL_Rect dst{};
    if (!SDL_IntersectRect(&fill, &screen, &dst)) return true;
    SDL_Texture* strip = shade_strip(dst.w, c);
    if (!strip) return false;
    SDL_SetTextureAlphaMod(strip, c.a);
    for (int y = 0; y < dst.h; y += kShadeRows) {
        const SDL_Rect band{dst.x, dst.y + y, dst.w, std::min(kShadeRows, dst.h - y)};
        const SDL_Rect src{0, 0, band.w, band.h};
        SDL_RenderCopy(renderer_, strip, &src, &band);
    }
    return true;
}

// Kept from frame to frame; made again when the colour or a wider screen asks.
SDL_Texture* SdlRenderer::shade_strip(int w, const SDL_Color& c) {
    const std::uint32_t rgb = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    if (shade_.texture && shade_.w >= w && shade_.rgb == rgb) return shade_.texture;
    if (shade_.texture && shade_.w < w) {
        SDL_DestroyTexture(shade_.texture);
        shade_ = {};
    }
    if (!shade_.texture) {
        // No alpha channel: the texture's one alpha is what picks the fast blitter.
        shade_.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, kShadeRows);
        if (!shade_.texture) return nullptr;
        SDL_SetTextureBlendMode(shade_.texture, SDL_BLENDMODE_BLEND);
        shade_.w = w;
    }
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(shade_.w) * kShadeRows, 0xff000000u | rgb);
    shade_.rgb = SDL_UpdateTexture(shade_.texture, nullptr, pixels.data(), shade_.w * 4) == 0 ? rgb : 0xffffffff;
    if (shade_.rgb != rgb) return nullptr;
    return shade_.texture;
}

// Rendered once at the font's own size and enlarged by whole pixels to the
// multiple it is drawn at, so drawing it is a plain copy rather than a
// scaled blend, which costs a software renderer many times more.
SDL_Texture* SdlRenderer::text_texture(const std::string& text, int scale, int& w, int& h) {
    const std::string key = std::to_string(scale) + '\n' + text;
    if (auto it = text_cache_.find(key); it != text_cache_.end()) {
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    if (!font_) return nullptr;
    if (text_cache_.size() >= kTextCacheLimit) {
        for (auto& [t, cached] : text_cache_) SDL_DestroyTexture(cached.texture);
        text_cache_.clear();
    }
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, glyphs->w * scale, glyphs->h * scale, 32, glyphs->format->format);
    if (surface) {
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(glyphs, nullptr, surface, nullptr);  // nearest neighbour
    }
    SDL_FreeSurface(glyphs);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    w = surface->w;
    h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    text_cache_.emplace(key, CachedText{texture, w, h});
    return texture;
}

void SdlRenderer::draw_text(const engine::DrawItem& item, const Mapping& m) {
    double unit = 1.0;
    SDL_FRect r = to_pixels(item.dst, item.space, *m.camera, m.scale, unit);
    const double height = item.text_size * unit;
    int w = 0, h = 0;
    SDL_Texture* texture = text_texture(item.text, font_scale(height), w, h);
    if (!texture || h == 0) return;
    r.h = static_cast<float>(h);
    r.w = static_cast<float>(w);
    // On whole pixels after the alignment: a text of odd width centred on a
    // pixel would sit half a pixel off, and a GPU sampling its letters on
    // the texels' edges breaks them.
    r.x = std::round(r.x - r.w * static_cast<float>(item.text_align));
    r.y = std::round(r.y);
    const SDL_Color c = to_sdl(item.color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyF(renderer_, texture, nullptr, &r);
}

SDL_Texture* SdlRenderer::picture_texture(const engine::Picture& picture) {
    PictureImage& image = pictures_[picture.id];
    if (image.texture && image.version == picture.version) return image.texture;
    const double texel = picture.units_per_texel;
    const int w = std::max(1, static_cast<int>(std::ceil(picture.area.w / texel)));
    const int h = std::max(1, static_cast<int>(std::ceil(picture.area.h / texel)));
    if (!image.texture || image.w != w || image.h != h) {
        if (image.texture) SDL_DestroyTexture(image.texture);
        image = {SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h), 0, w, h};
        if (!image.texture) return nullptr;
        SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, image.texture) != 0) return nullptr;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The texture's own view: one texel per art pixel, its corner on the area's.
    const engine::CameraView texels{
        {picture.area.x + w * texel / 2.0, picture.area.y + h * texel / 2.0}, texel, static_cast<double>(w),
        static_cast<double>(h)};
    const Mapping inner{&texels, 1.0};
    for (const engine::DrawItem& part : picture.items.items()) draw_item(part, inner);
    SDL_SetRenderTarget(renderer_, screen);
    image.version = picture.version;
    return image.texture;
}

void SdlRenderer::draw_picture(const engine::DrawItem& item, const Mapping& m) {
    const engine::Picture& picture = *item.picture;
    SDL_Texture* texture = picture_texture(picture);
    if (!texture) {
        for (const engine::DrawItem& part : picture.items.items()) draw_item(part, m);
        return;
    }
    const PictureImage& image = pictures_[picture.id];
    const double texel = picture.units_per_texel;
    const engine::Rect& area = picture.area;
    // Only the whole texels in view, so each lands where its art pixel would.
    int x0 = 0, y0 = 0, x1 = image.w, y1 = image.h;
    if (item.space == engine::DrawSpace::World) {
        const engine::Rect seen = m.camera->visible_world();
        auto clamp_to = [](double v, int hi) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(hi))); };
        x0 = clamp_to(std::floor((seen.left() - area.x) / texel), image.w);
        x1 = clamp_to(std::ceil((seen.right() - area.x) / texel), image.w);
        y0 = clamp_to(std::floor((seen.top() - area.y) / texel), image.h);
        y1 = clamp_to(std::ceil((seen.bottom() - area.y) / texel), image.h);
    }
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    const engine::Rect shown{area.x + x0 * texel, area.y + y0 * texel, (x1 - x0) * texel, (y1 - y0) * texel};
    double unit = 1.0;
    const SDL_FRect dst = to_pixels(shown, item.space, *m.camera, m.scale, unit);
    const SDL_Color c = to_sdl(item.color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
}

}  // namespace sprout::platform

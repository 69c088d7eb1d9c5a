#pragma once
// Draws the game's draw list with SDL's 2D renderer: world items through
// the camera, screen items in view units (600 high), pixel art scaled with
// nearest-neighbour filtering.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Color;
typedef struct _TTF_Font TTF_Font;

namespace sprout::platform {

class SdlRenderer {
public:
    // Missing files are reported in `log`; drawing goes on without them.
    SdlRenderer(SDL_Renderer* renderer, const std::string& atlas_path, const std::string& font_path,
                std::vector<std::string>& log);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the items in ascending layer order (stable within a layer) into
    // an output `out_h` pixels high; the view's width follows from the camera.
    void draw(const engine::DrawList& list, const engine::CameraView& camera, int out_h);

private:
    struct Mapping {
        const engine::CameraView* camera;
        double scale;  // pixels per view unit
    };
    void draw_item(const engine::DrawItem& item, const Mapping& m);
    void set_clip(const std::optional<engine::Rect>& clip, const Mapping& m);
    void draw_image(const engine::DrawItem& item, const Mapping& m);
    // An image as a plain blend of its kept scaled (and flipped) copy;
    // false when it is not one to keep.
    bool draw_scaled_image(const engine::DrawItem& item, const SDL_FRect& dst);
    SDL_Texture* scaled_image(const engine::DrawItem& item, SDL_Color tint, int w, int h);
    void draw_gradient(const engine::DrawItem& item, const Mapping& m);
    void draw_rect(const engine::DrawItem& item, const Mapping& m);
    // A see-through rectangle on the screen of a software renderer; false
    // when it could not be drawn so.
    bool shade_rect(const SDL_FRect& r, const SDL_Color& c);
    SDL_Texture* shade_strip(int w, const SDL_Color& c);
    void draw_text(const engine::DrawItem& item, const Mapping& m);
    void draw_picture(const engine::DrawItem& item, const Mapping& m);
    // The picture's image, drawn again only when its version has moved on;
    // null when this renderer cannot draw into a texture.
    SDL_Texture* picture_texture(const engine::Picture& picture);
    // `scale`: the whole multiple of the font's glyph height it is drawn at.
    SDL_Texture* text_texture(const std::string& text, int scale, int& w, int& h);

    SDL_Renderer* renderer_;
    bool software_ = false;
    SDL_Texture* atlas_ = nullptr;
    TTF_Font* font_ = nullptr;
    struct CachedText {
        SDL_Texture* texture;
        int w, h;
    };
    std::unordered_map<std::string, CachedText> text_cache_;
    struct PictureImage {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int w = 0, h = 0;
    };
    std::unordered_map<std::uint64_t, PictureImage> pictures_;
    std::vector<const engine::DrawItem*> order_;
    struct ShadeStrip {
        SDL_Texture* texture = nullptr;
        int w = 0;
        std::uint32_t rgb = 0xffffffff;  // 0x00RRGGBB; none yet
    };
    ShadeStrip shade_;
    // Images scaled (and flipped) once to the pixels they take on the screen.
    struct ScaledKey {
        int src_x, src_y, src_w, src_h, w, h;
        bool flip;
        std::uint32_t tint;  // the colour it is drawn in, 0xRRGGBB
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledImage {
        SDL_Texture* texture;
        std::uint64_t drawn;  // the frame it was last drawn in
    };
    std::unordered_map<ScaledKey, ScaledImage, ScaledKeyHash> scaled_;
    std::size_t scaled_pixels_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t made_in_ = 0;  // the frame `made_` counts for
    int made_ = 0;
    std::uint64_t full_in_ = 0;  // the last frame that filled the room
};

}  // namespace sprout::platform

#pragma once
// The pixel-art sources as the compiler sees them, and the steps that turn
// them into the game's tables. Kept free of SDL so tests can drive it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace artc {

// Every failure the artist has to fix carries the place it was found.
class ArtError : public std::runtime_error {
public:
    ArtError(const std::string& file, int line, const std::string& message);
};

inline constexpr std::uint8_t kClear = 0xff;  // a `.` in an image

struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// DB32, indexed by palette digit value.
extern const std::array<Rgba, 32> kPalette;

struct Image {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // palette indices or kClear, row by row
    int line = 0;

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct Key {
    int image = 0;  // index into Sprite::images
    float seconds = 0;
    float dx = 0, dy = 0, rot = 0, sx = 1, sy = 1, alpha = 1, flash = 0;
};

struct Clip {
    std::string name;
    bool loop = false;
    bool smooth = false;
    std::vector<Key> keys;
    int line = 0;

    float length() const;
};

struct Sprite {
    std::string name;
    std::string file;
    int anchor_x = 0, anchor_y = 0;
    std::vector<Image> images;
    std::vector<Clip> clips;

    int width() const { return images.empty() ? 0 : images.front().width; }
    int height() const { return images.empty() ? 0 : images.front().height; }
    int find_image(std::string_view image) const;  // -1 when absent
    const Clip* find_clip(std::string_view clip) const;
    int lights_image() const { return find_image("lights"); }
};

// Parses one .art file. `file` names it in errors; the sprite must be named
// after the file's stem unless `file` has no stem.
Sprite parse_art(std::string_view text, const std::string& file);

// Writes Spawn, Damage, Death and Idle where the sprite does not draw them.
void add_default_clips(Sprite& sprite);

// The clip's values at time t (seconds from its start), as the game plays it.
struct Pose {
    int image = 0;
    float dx = 0, dy = 0, rot = 0, sx = 1, sy = 1, alpha = 1, flash = 0;
};
Pose sample_clip(const Clip& clip, float t);

// Every .art file under the given files and folders, sorted by path.
std::vector<std::filesystem::path> collect_sources(const std::vector<std::filesystem::path>& inputs);

// Reads, parses and completes the sources; sprites come back sorted by name,
// names unique across files.
std::vector<Sprite> load_sprites(const std::vector<std::filesystem::path>& files);

// ---- atlas -----------------------------------------------------------------

struct Placement {
    int x = 0, y = 0;
};

struct Packing {
    int width = 0, height = 0;
    std::vector<Placement> places;  // one per requested size, same order
};

struct Size {
    int w = 0, h = 0;
};

// Shelf packing with a one-pixel transparent gutter around every region.
Packing pack_shelves(const std::vector<Size>& sizes);

struct Canvas {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;

    Canvas() = default;
    Canvas(int w, int h, Rgba fill);
    Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    void fill_rect(int x, int y, int w, int h, Rgba colour);
    void blend(int x, int y, Rgba colour);  // source-over
};

// The compiled result: the atlas plus where each sprite's images landed,
// images listed sprite by sprite in the sprites' order.
struct Atlas {
    Canvas canvas;
    std::vector<Placement> places;
};
Atlas build_atlas(const std::vector<Sprite>& sprites);

// ---- outputs ---------------------------------------------------------------

std::string manifest_header();
std::string manifest_source(const std::vector<Sprite>& sprites, const Atlas& atlas);

// The artist's review sheet (images at 4x, then every clip sampled at 0.1 s).
Canvas render_preview(const std::vector<Sprite>& sprites);

// The icon `size` pixels square from the drawn icons (one square image
// each): the largest whose size divides `size`, scaled by a whole number.
Canvas render_icon(const std::vector<Sprite>& drawn, int size);
// The desktop's sizes, and 192 for a phone's home screen.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 192, 256, 512};

}  // namespace artc

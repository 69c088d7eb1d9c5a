#pragma once
// Compiled sprite data: atlas regions, images and clips. The tables are
// generated at build time from the pixel-art sources (tools/artc) and never
// change at run time, so everything here is plain data with static lifetime.

#include <cstdint>
#include <span>
#include <string_view>

namespace sprout::engine {

// One step of a clip. Offsets are in art pixels, rotation in degrees
// clockwise about the sprite's anchor.
struct ClipKey {
    std::uint16_t image;  // index into SpriteSheetData::images
    float seconds;
    float dx, dy, rot, sx, sy, alpha, flash;
};

struct ClipData {
    std::string_view name;
    bool loop;
    bool smooth;
    std::uint32_t first_key;
    std::uint32_t key_count;
    float length;  // sum of the keys' seconds
};

// A region of the atlas, in atlas pixels (one art pixel each).
struct ImageData {
    std::string_view name;
    int x, y, w, h;
};

struct SpriteData {
    std::string_view name;
    int width, height;      // art pixels
    int anchor_x, anchor_y; // art pixel placed on the owner's position
    std::uint32_t first_image, image_count;
    std::uint32_t first_clip, clip_count;
    int lights_image;       // index into images, or -1
};

struct SpriteSheetData {
    std::span<const SpriteData> sprites;
    std::span<const ImageData> images;
    std::span<const ClipData> clips;
    std::span<const ClipKey> keys;
    int atlas_width, atlas_height;
    std::string_view atlas_file;  // file name of the atlas PNG in the assets folder

    const SpriteData* find_sprite(std::string_view name) const;
    const ClipData* find_clip(const SpriteData& sprite, std::string_view clip) const;
    std::span<const ClipKey> keys_of(const ClipData& clip) const {
        return keys.subspan(clip.first_key, clip.key_count);
    }
};

}  // namespace sprout::engine

#pragma once
// A sprite draws one image of its sheet entry at its position, mirrored by
// flip_h, multiplied by its tint (modulate) and posed by its animation clip.

#include "engine/CanvasItem.hpp"
#include "engine/NodeRef.hpp"
#include "engine/SpriteSheet.hpp"

namespace sprout::engine {

// The clip-local drawing of the current instant: which image and how it is
// moved. Art pixels for offsets, degrees for rotation.
struct Pose {
    int image = 0;  // index within the sprite's images
    double dx = 0, dy = 0, rot = 0, sx = 1, sy = 1, alpha = 1, flash = 0;
};

class AnimationPlayer;

class Sprite : public CanvasItem {
public:
    Sprite(std::string name, const SpriteSheetData* sheet, const SpriteData* data);

    const SpriteSheetData* sheet() const { return sheet_; }
    const SpriteData* data() const { return data_; }
    void set_data(const SpriteData* data);

    bool flip_h = false;
    Pose pose{};  // shown while no clip plays
    // What it shows now: the pose of the clip that plays, worked out only
    // when drawn, else `pose`.
    Pose current_pose() const;
    double world_units_per_pixel = 2.0;  // one art pixel = 2 world units
    double rotation = 0.0;               // node rotation, degrees (arrows)

    // Appends one image of this sprite (optionally another of its images,
    // such as the lights layer) with the current pose.
    void draw_image(DrawContext& ctx, int sheet_image, Color color) const;
    void draw(DrawContext& ctx) const override;
    Rect world_bounds() const;

private:
    friend class AnimationPlayer;
    NodeRef<AnimationPlayer> animator_;
    const SpriteSheetData* sheet_;
    const SpriteData* data_;
};

}  // namespace sprout::engine

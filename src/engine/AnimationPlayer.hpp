#pragma once
// Plays the named clips of one sprite. A `once` clip reports its end once,
// with its name, and leaves the sprite on its last pose; a looping clip
// never ends. Stopping or replacing a clip reports nothing. A frame only
// moves the clip's time on: the sprite works its pose out when drawn.

#include <string>
#include <string_view>

#include "engine/Node.hpp"
#include "engine/SlabPool.hpp"
#include "engine/NodeRef.hpp"
#include "engine/Signal.hpp"
#include "engine/Sprite.hpp"

namespace sprout::engine {

class AnimationPlayer : public Node {
public:
    SPROUT_POOLED(AnimationPlayer)
    AnimationPlayer(std::string name, Sprite* target);

    // False when the sprite has no clip of that name (nothing changes).
    bool play(std::string_view clip);
    void stop();
    bool is_playing() const { return playing_ != nullptr; }
    // The clip that plays, or empty.
    std::string_view current() const { return playing_ ? playing_->name : std::string_view{}; }
    bool has_clip(std::string_view clip) const;
    double clip_length(std::string_view clip) const;  // 0 when missing
    double position() const { return time_; }

    Signal<std::string_view> animation_finished;

    Sprite* target() const { return target_.get(); }

protected:
    void _process(double dt) override;
    void _exit_tree() override;

private:
    friend class Sprite;
    // Leaves the sprite on the pose of this instant.
    void apply_pose() const;
    const ClipData* find(std::string_view clip) const;

    NodeRef<Sprite> target_;
    const ClipData* playing_ = nullptr;
    double time_ = 0.0;
};

// The pose of `clip` at `time` seconds into it.
Pose pose_at(const SpriteSheetData& sheet, const SpriteData& sprite, const ClipData& clip, double time);

}  // namespace sprout::engine

/*
 * Turns a clip's keys and a time into a sprite's pose, and runs one clip at a time on a sprite.
 * Processing only advances the time; the player itself writes a pose when a clip ends or is
 * stopped, or when it leaves the tree.
 */
#include "engine/AnimationPlayer.hpp"

#include <algorithm>
#include <cmath>

namespace sprout::engine {

namespace {
double lerp(double a, double b, double t) { return a + (b - a) * t; }

Pose pose_of(const SpriteData& sprite, const ClipKey& key) {
    // Keys number images across the sheet, poses within the sprite: image 42 with first_image 40
    // gives 2.
    return {static_cast<int>(key.image) - static_cast<int>(sprite.first_image), key.dx, key.dy, key.rot, key.sx,
            key.sy, key.alpha, key.flash};
}
}  // namespace

Pose pose_at(const SpriteSheetData& sheet, const SpriteData& sprite, const ClipData& clip, double time) {
    const auto keys = sheet.keys_of(clip);
    if (keys.empty()) return {};
    // A loop of 0.8 s at 2.0 s is shown as at 0.4 s.
    if (clip.loop && clip.length > 0.0f) time = std::fmod(time, static_cast<double>(clip.length));
    double start = 0.0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const double end = start + keys[i].seconds;
        const bool last = i + 1 == keys.size();
        // The last key also takes any time past the end, so a finished clip holds it.
        if (time < end || last) {
            Pose p = pose_of(sprite, keys[i]);
            if (!clip.smooth || keys[i].seconds <= 0.0f) return p;
            if (last && !clip.loop) return p;
            // A looping clip blends its last key into the first. With smooth keys of 0.2 s and 0.4
            // s, time 0.3 falls in the second, and t = 0.1 / 0.4 = 0.25. The image itself is not
            // blended.
            const ClipKey& next = keys[last ? 0 : i + 1];
            const double t = std::clamp((time - start) / keys[i].seconds, 0.0, 1.0);
            p.dx = lerp(p.dx, next.dx, t);
            p.dy = lerp(p.dy, next.dy, t);
            p.rot = lerp(p.rot, next.rot, t);
            p.sx = lerp(p.sx, next.sx, t);
            p.sy = lerp(p.sy, next.sy, t);
            p.alpha = lerp(p.alpha, next.alpha, t);
            p.flash = lerp(p.flash, next.flash, t);
            return p;
        }
        start = end;
    }
    return {};
}

AnimationPlayer::AnimationPlayer(std::string name, Sprite* target) : Node(std::move(name)), target_(target) {
    set_processing(true);
}

const ClipData* AnimationPlayer::find(std::string_view clip) const {
    const Sprite* sprite = target_.get();
    if (!sprite || !sprite->sheet() || !sprite->data()) return nullptr;
    return sprite->sheet()->find_clip(*sprite->data(), clip);
}

bool AnimationPlayer::has_clip(std::string_view clip) const { return find(clip) != nullptr; }

double AnimationPlayer::clip_length(std::string_view clip) const {
    const ClipData* c = find(clip);
    return c ? c->length : 0.0;
}

bool AnimationPlayer::play(std::string_view clip) {
    const ClipData* c = find(clip);
    if (!c) return false;
    playing_ = c;
    time_ = 0.0;
    if (Sprite* sprite = target_.get()) sprite->animator_ = this;
    return true;
}

void AnimationPlayer::stop() {
    // Must come before playing_ is cleared, as apply_pose does nothing without a clip.
    apply_pose();
    playing_ = nullptr;
}

void AnimationPlayer::apply_pose() const {
    Sprite* sprite = target_.get();
    if (!sprite || !playing_) return;
    // Relies on the sheet and data that find saw in play still being set.
    sprite->pose = pose_at(*sprite->sheet(), *sprite->data(), *playing_, time_);
}

void AnimationPlayer::_exit_tree() { apply_pose(); }

void AnimationPlayer::_process(double dt) {
    if (!playing_) return;
    time_ += dt;
    if (playing_->loop || time_ < playing_->length) return;
    time_ = playing_->length;
    apply_pose();
    const std::string_view ended = playing_->name;
    // Cleared before the signal, so a handler can start another clip without it being wiped
    // afterwards.
    playing_ = nullptr;
    animation_finished.emit(ended);
}

}  // namespace sprout::engine

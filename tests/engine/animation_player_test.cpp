// Animation players: named clips of one sprite, a once clip that reports
// its end exactly once and keeps its last pose, loops that never end, and
// poses that step or blend between keys.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/AnimationPlayer.hpp"
#include "engine/SceneTree.hpp"

namespace {

using namespace sprout::engine;

// Two sprites: "bush" owns image 0, "hero" images 1-3, so clip keys name
// sheet images and poses name the sprite's own.
constexpr ImageData kImages[] = {{"bush_0", 0, 0, 8, 8}, {"hero_0", 8, 0, 8, 8}, {"hero_1", 16, 0, 8, 8}, {"hero_2", 24, 0, 8, 8}};
//                       image seconds dx  dy  rot  sx  sy  alpha flash
constexpr ClipKey kKeys[] = {
    {1, 0.1f, 0, 0, 0, 1, 1, 1, 0},  {2, 0.1f, 0, 0, 0, 1, 1, 1, 0},   {3, 0.1f, 1, 2, 0, 1, 1, 0.5f, 0},  // die
    {1, 0.25f, 0, 0, 0, 1, 1, 1, 0}, {2, 0.25f, 0, 0, 0, 1, 1, 1, 0},                                     // idle
    {1, 0.2f, 0, 0, 0, 1, 1, 1, 0},  {2, 0.2f, 10, 0, 90, 2, 1, 1, 1},                                    // swing
    {1, 0.2f, 0, 0, 0, 1, 1, 1, 0},  {1, 0.2f, 0, 4, 0, 1, 1, 1, 0},                                      // bob
    {0, 0.5f, 0, 0, 0, 1, 1, 1, 0},                                                                      // sway
};
constexpr ClipData kClips[] = {
    {"die", false, false, 0, 3, 0.3f},  {"idle", true, false, 3, 2, 0.5f}, {"swing", false, true, 5, 2, 0.4f},
    {"bob", true, true, 7, 2, 0.4f},    {"sway", true, false, 9, 1, 0.5f},
};
constexpr SpriteData kSprites[] = {
    {"bush", 8, 8, 4, 8, 0, 1, 4, 1, -1},
    {"hero", 8, 8, 4, 8, 1, 3, 0, 4, -1},
};
const SpriteSheetData kSheet{kSprites, kImages, kClips, kKeys, 32, 8, "test.png"};

const SpriteData& hero() { return *kSheet.find_sprite("hero"); }
const ClipData& clip(std::string_view name) { return *kSheet.find_clip(hero(), name); }

class Animation : public ::testing::Test {
protected:
    void SetUp() override {
        Node& thing = *tree.root().add(std::make_unique<Node>("Hero"));
        sprite = thing.add(std::make_unique<Sprite>("Sprite", &kSheet, &hero()));
        player = thing.add(std::make_unique<AnimationPlayer>("AnimationPlayer", sprite));
        player->animation_finished.connect(player->id(), [this](std::string_view c) { ended.emplace_back(c); });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.run_frame(1.0 / 60.0, 1);
    }

    std::vector<std::string> ended;
    SceneTree tree;
    Sprite* sprite = nullptr;
    AnimationPlayer* player = nullptr;
};

TEST_F(Animation, PlaysOnlyItsOwnSpritesClipsAndStops) {
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(player->current(), "");
    ASSERT_TRUE(player->play("idle"));
    EXPECT_TRUE(player->is_playing());
    EXPECT_EQ(player->current(), "idle");

    // Unknown clips, and clips of another sprite, change nothing.
    EXPECT_FALSE(player->play("jump"));
    EXPECT_FALSE(player->play("sway"));
    EXPECT_FALSE(player->has_clip("sway"));
    EXPECT_EQ(player->current(), "idle");
    EXPECT_TRUE(player->has_clip("die"));
    EXPECT_NEAR(player->clip_length("die"), 0.3, 1e-6);
    EXPECT_EQ(player->clip_length("jump"), 0.0);

    player->stop();
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(player->current(), "");
    frames(60);
    EXPECT_TRUE(ended.empty());
}

TEST_F(Animation, AOnceClipReportsItsEndExactlyOnceAndHoldsItsLastPose) {
    ASSERT_TRUE(player->play("die"));
    EXPECT_EQ(sprite->current_pose().image, 0);  // the first pose shows at once
    frames(17);                        // 0.283 s of 0.3
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(player->is_playing());
    frames(3);
    EXPECT_EQ(ended, (std::vector<std::string>{"die"}));
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(player->current(), "");
    EXPECT_EQ(sprite->current_pose().image, 2);
    EXPECT_DOUBLE_EQ(sprite->current_pose().alpha, 0.5);
    EXPECT_DOUBLE_EQ(sprite->current_pose().dy, 2.0);

    frames(120);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(sprite->current_pose().image, 2);

    // Each play is one more end.
    player->play("die");
    frames(20);
    EXPECT_EQ(ended, (std::vector<std::string>{"die", "die"}));
}

TEST_F(Animation, ALoopingClipNeverEnds) {
    player->play("idle");
    std::set<int> shown;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        shown.insert(sprite->current_pose().image);
    }
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(player->is_playing());
    EXPECT_EQ(player->current(), "idle");
    EXPECT_EQ(shown, (std::set<int>{0, 1}));
}

TEST_F(Animation, ReplacingOrStoppingAClipReportsNothingAndAReplayStartsOver) {
    player->play("die");
    frames(10);
    player->play("idle");
    frames(60);
    player->play("die");
    frames(10);
    player->stop();
    frames(60);
    EXPECT_TRUE(ended.empty());

    player->play("die");
    frames(12);
    player->play("die");  // from the start again: 0.3 s more, not 0.1
    frames(12);
    EXPECT_TRUE(ended.empty());
    frames(8);
    EXPECT_EQ(ended, (std::vector<std::string>{"die"}));
}

TEST_F(Animation, TheEndHandlerCanStartTheNextClip) {
    player->animation_finished.connect(player->id(), [this](std::string_view c) {
        if (c == "die") player->play("idle");
    });
    player->play("die");
    frames(30);
    EXPECT_EQ(ended, (std::vector<std::string>{"die"}));
    EXPECT_EQ(player->current(), "idle");
    EXPECT_TRUE(player->is_playing());
}

TEST(Pose, SteppingClipsJumpBetweenKeysAndSmoothClipsBlendToTheNext) {
    struct Case {
        const char* clip;
        double time;
        int image;
        double dx, dy, rot, sx;
    };
    const Case cases[] = {
        // Stepping: each key's pose holds until the next; past the end, the last.
        {"die", 0.0, 0, 0, 0, 0, 1},
        {"die", 0.09, 0, 0, 0, 0, 1},
        {"die", 0.15, 1, 0, 0, 0, 1},
        {"die", 0.25, 2, 1, 2, 0, 1},
        {"die", 9.0, 2, 1, 2, 0, 1},
        {"idle", 0.3, 1, 0, 0, 0, 1},
        {"idle", 0.6, 0, 0, 0, 0, 1},  // wraps round
        // Smooth, once: blends toward the next key, the last key holds.
        {"swing", 0.05, 0, 2.5, 0, 22.5, 1.25},
        {"swing", 0.15, 0, 7.5, 0, 67.5, 1.75},
        {"swing", 0.3, 1, 10, 0, 90, 2},
        {"swing", 5.0, 1, 10, 0, 90, 2},
        // Smooth, looping: the last key blends back to the first.
        {"bob", 0.1, 0, 0, 2, 0, 1},
        {"bob", 0.3, 0, 0, 2, 0, 1},
        {"bob", 0.35, 0, 0, 1, 0, 1},
        {"bob", 0.5, 0, 0, 2, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clip << " at " << c.time);
        const Pose p = pose_at(kSheet, hero(), clip(c.clip), c.time);
        EXPECT_EQ(p.image, c.image);
        EXPECT_NEAR(p.dx, c.dx, 1e-4);
        EXPECT_NEAR(p.dy, c.dy, 1e-4);
        EXPECT_NEAR(p.rot, c.rot, 1e-3);
        EXPECT_NEAR(p.sx, c.sx, 1e-4);
    }
}

}  // namespace

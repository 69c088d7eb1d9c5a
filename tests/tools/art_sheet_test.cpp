// The generated sheet as the game sees it, and the world pieces the code
// asks for by name.

#include <gtest/gtest.h>

#include <string>

#include "art.hpp"
#include "art_manifest.hpp"

namespace {

using sprout::engine::SpriteData;
using sprout::engine::SpriteSheetData;

// Checks the generated art tables from two sides. Most tests go through this one accessor and
// compare the tables with each other: sprites point into shared image and clip tables by first
// index and count, and clips point into a key table the same way. Name lookups are tested against
// those same tables. The last test leaves the sheet aside and loads the ground art from its source
// folder, to look at the pixels themselves.
const SpriteSheetData& sheet() { return sprout::assets::art_sheet(); }

// Compares addresses, not names, so two sprites sharing a name fail here: one lookup can return
// only one of them.
TEST(ArtSheet, FindsEverySpriteAndNothingElse) {
    ASSERT_FALSE(sheet().sprites.empty());
    for (const SpriteData& s : sheet().sprites) EXPECT_EQ(sheet().find_sprite(s.name), &s) << s.name;
    // Near misses of a real name: a bare prefix, one digit more and a trailing space must not
    // match.
    const char* kAbsent[] = {"", "A", "Soil", "Soil_10", "Soil_1 ", "zzz", "\x7f"};
    for (const char* name : kAbsent) EXPECT_EQ(sheet().find_sprite(name), nullptr) << name;
}

TEST(ArtSheet, EverySpriteHasTheStandardClips) {
    for (const SpriteData& s : sheet().sprites) {
        for (const char* clip : {"Idle", "Spawn", "Damage", "Death"}) {
            const auto* c = sheet().find_clip(s, clip);
            ASSERT_NE(c, nullptr) << s.name << " " << clip;
            EXPECT_EQ(c->name, clip);
        }
        EXPECT_EQ(sheet().find_clip(s, "NoSuchClip"), nullptr);
    }
}

TEST(ArtSheet, TablesReferToThemselvesConsistently) {
    const SpriteSheetData& d = sheet();
    for (const SpriteData& s : d.sprites) {
        SCOPED_TRACE(std::string(s.name));
        // These bounds must hold before the subspan calls below, which are undefined past the end
        // of a table.
        ASSERT_LE(s.first_image + s.image_count, d.images.size());
        ASSERT_LE(s.first_clip + s.clip_count, d.clips.size());
        // A negative index means the sprite has no lights image; testing the sign first keeps the
        // casts from turning it into a huge number.
        if (s.lights_image >= 0) {
            EXPECT_GE(static_cast<std::uint32_t>(s.lights_image), s.first_image);
            EXPECT_LT(static_cast<std::uint32_t>(s.lights_image), s.first_image + s.image_count);
        }
        for (const auto& image : d.images.subspan(s.first_image, s.image_count)) {
            EXPECT_EQ(image.w, s.width);
            EXPECT_EQ(image.h, s.height);
            // Leaves at least one atlas pixel free on every side: in an atlas 32 wide, an 8 wide
            // image may start at 1 to 23.
            EXPECT_GE(image.x, 1);
            EXPECT_GE(image.y, 1);
            EXPECT_LT(image.x + image.w, d.atlas_width);
            EXPECT_LT(image.y + image.h, d.atlas_height);
        }
        for (const auto& clip : d.clips.subspan(s.first_clip, s.clip_count)) {
            ASSERT_LE(clip.first_key + clip.key_count, d.keys.size());
            ASSERT_GT(clip.key_count, 0u);
            float total = 0;
            for (const auto& key : d.keys_of(clip)) {
                // Keys index the whole image table, not the sprite's share: with first image 10
                // and three images, only 10 to 12 pass.
                EXPECT_GE(key.image, s.first_image);
                EXPECT_LT(key.image, s.first_image + s.image_count);
                EXPECT_GT(key.seconds, 0);
                total += key.seconds;
            }
            EXPECT_FLOAT_EQ(clip.length, total);
        }
    }
    EXPECT_EQ(d.atlas_file, "atlas.png");
}

struct Piece {
    const char* name;
    int width, height;
};

// Sizes the scene code relies on: a tile fills a 16x16 cell at 2 units per pixel.
const Piece kPieces[] = {
    {"Soil_1", 8, 8},   {"Soil_2", 8, 8},   {"Soil_3", 8, 8},   {"Meadow_1", 8, 8}, {"Meadow_2", 8, 8},
    {"Meadow_3", 8, 8}, {"Sand_1", 8, 8},   {"Sand_2", 8, 8},   {"Sand_3", 8, 8},   {"Snow_1", 8, 8},
    {"Snow_2", 8, 8},   {"Snow_3", 8, 8},   {"Brick_1", 8, 8},  {"Brick_2", 8, 8},  {"Brick_3", 8, 8},
    {"Base_Earth", 16, 16},
};

TEST(ArtSheet, WorldPiecesExistAtTheirSizes) {
    for (const Piece& p : kPieces) {
        const SpriteData* s = sheet().find_sprite(p.name);
        ASSERT_NE(s, nullptr) << p.name;
        EXPECT_EQ(s->width, p.width) << p.name;
        EXPECT_EQ(s->height, p.height) << p.name;
    }
    for (const char* name : {"Star_1", "Star_2", "Star_3", "Cloud_1", "Cloud_2", "Missile_Arrow"})
        EXPECT_NE(sheet().find_sprite(name), nullptr) << name;
}

// Tiles sit edge to edge over the sky-coloured clear: only a surface tile's
// top may let the sky through.
TEST(ArtSheet, GroundIsSolidBelowItsSurface) {
    const auto sprites = artc::load_sprites(artc::collect_sources({SPROUT_ART_ROOT "/ground"}));
    // Without this, an empty folder would pass, as the loops would check nothing.
    ASSERT_FALSE(sprites.empty());
    for (const artc::Sprite& s : sprites) {
        const bool surface = s.name.ends_with("_1");
        for (const artc::Image& image : s.images) {
            // An 8 high surface tile is checked from row 4 down, other tiles from row 0.
            for (int y = surface ? image.height / 2 : 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                    EXPECT_NE(image.at(x, y), artc::kClear) << s.name << " at " << x << "," << y;
        }
    }
}

}  // namespace

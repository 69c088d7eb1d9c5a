/*
 * Checks the path a pixel-art source takes from text to sheet: parsing with exact error places,
 * filling in default clips, sampling them, packing regions, loading folders and drawing the icon.
 * Most parsing goes through strings under one fixed file name, and sprite_of adds the header lines
 * so that clip tests spell out just images and keys. The loading tests write real files to a
 * temporary folder that is removed afterwards. The icon test reads the game's own art, so a
 * redrawn house can change its result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "art.hpp"

namespace {

using artc::ArtError;
using artc::Clip;
using artc::Pose;
using artc::Sprite;

const std::string kFile = "art/Thing.art";

// Turns a parse into a string to compare. A source that is wrongly accepted gives "(no error)",
// which matches no expected prefix; an exception other than ArtError escapes and fails the test by
// itself.
std::string error_of(const std::string& text) {
    try {
        artc::parse_art(text, kFile);
    } catch (const ArtError& e) {
        return e.what();
    }
    return "(no error)";
}

struct BadSource {
    const char* what;
    const char* text;
    // Appended to kFile and matched as a prefix, so it begins with the colon before the line
    // number and may leave off the tail of a long message.
    const char* error;  // expected "line: message" start after the file name
};

// Lines count from 1, comments included, so "missing anchor" reports the sprite at 2. A fault
// found late is still placed where its block began: clip Walk at 6, though the clip on 7 is what
// reveals it. Rows such as "zero key time" name an image that is not defined, and the key's own
// error must win, since images may follow the clips that use them.
const BadSource kBadSources[] = {
    {"unknown digit", "sprite Thing\nanchor 1 1\nimage a\n..\n.w\nend\n", ":5: unknown palette digit 'w'"},
    {"uppercase digit", "sprite Thing\nanchor 1 1\nimage a\nA.\nend\n", ":4: unknown palette digit 'A'"},
    {"comment inside image", "sprite Thing\nanchor 1 1\nimage a\n.. # eye\nend\n", ":4: unknown palette digit ' '"},
    {"row too wide", "sprite Thing\nanchor 1 1\nimage a\n...\n....\nend\n", ":5: row is 4 pixels wide"},
    {"row too narrow", "sprite Thing\nanchor 1 1\nimage a\n...\n..\nend\n", ":5: row is 2 pixels wide"},
    {"missing anchor", "# a thing\nsprite Thing\nimage a\n.\nend\n", ":2: sprite 'Thing' has no `anchor`"},
    {"key names no image", "sprite Thing\nanchor 0 0\nimage a\n.\nend\nclip Idle loop\nkey b 0.5\n",
     ":7: key names no image: 'b'"},
    {"clip without keys", "sprite Thing\nanchor 0 0\nimage a\n.\nend\nclip Walk loop\nclip Idle loop\nkey a 1\n",
     ":6: clip 'Walk' has no keys"},
    {"image without end", "sprite Thing\nanchor 0 0\nimage a\n.\n", ":3: image 'a' has no `end`"},
    {"empty image", "sprite Thing\nanchor 0 0\nimage a\nend\n", ":4: image 'a' has no rows"},
    {"images of two sizes", "sprite Thing\nanchor 0 0\nimage a\n..\nend\nimage b\n.\nend\n",
     ":6: image 'b' is 1x1, the sprite's images are 2x1"},
    {"no images", "sprite Thing\nanchor 0 0\n", ":1: sprite 'Thing' has no images"},
    {"empty file", "", ":1: no `sprite NAME` line"},
    {"directive before sprite", "anchor 0 0\nsprite Thing\n", ":1: expected `sprite NAME` before"},
    {"sprite named unlike its file", "sprite Other\n", ":1: sprite 'Other' must live in a file named Other.art"},
    {"second sprite", "sprite Thing\nsprite Thing\n", ":2: second `sprite` line"},
    {"unknown directive", "sprite Thing\nframe a\n", ":2: unknown directive 'frame'"},
    {"anchor not a number", "sprite Thing\nanchor 1 x\n", ":2: anchor needs two whole numbers"},
    {"anchor with fraction", "sprite Thing\nanchor 1.5 2\n", ":2: anchor needs two whole numbers"},
    {"key outside a clip", "sprite Thing\nanchor 0 0\nkey a 1\n", ":3: `key` outside a clip"},
    {"zero key time", "sprite Thing\nanchor 0 0\nclip Idle loop\nkey a 0\n", ":4: key time must be a positive"},
    {"negative key time", "sprite Thing\nanchor 0 0\nclip Idle loop\nkey a -1\n", ":4: key time must be a positive"},
    {"unknown option", "sprite Thing\nanchor 0 0\nclip Idle loop\nkey a 1 spin=3\n", ":4: unknown key option 'spin=3'"},
    {"option without value", "sprite Thing\nanchor 0 0\nclip Idle loop\nkey a 1 dx\n", ":4: unknown key option 'dx'"},
    {"option not a number", "sprite Thing\nanchor 0 0\nclip Idle loop\nkey a 1 dy=up\n", ":4: 'dy' needs a number"},
    {"alpha above 1", "sprite Thing\nanchor 0 0\nclip Idle loop\nkey a 1 alpha=1.5\n", ":4: 'alpha' must be within 0..1"},
    {"flash below 0", "sprite Thing\nanchor 0 0\nclip Idle loop\nkey a 1 flash=-0.1\n", ":4: 'flash' must be within 0..1"},
    {"bad clip mode", "sprite Thing\nanchor 0 0\nclip Idle forever\n", ":3: clip 'Idle' must be `loop` or `once`"},
    {"bad clip flag", "sprite Thing\nanchor 0 0\nclip Idle loop eased\n", ":3: unknown clip flag 'eased'"},
    {"clip twice", "sprite Thing\nanchor 0 0\nclip Idle loop\nkey a 1\nclip Idle once\n", ":5: clip 'Idle' is defined twice"},
    {"image twice", "sprite Thing\nanchor 0 0\nimage a\n.\nend\nimage a\n", ":6: image 'a' is defined twice"},
    {"name with quote", "sprite Thing\nanchor 0 0\nimage a\"b\n", ":3: image name 'a\"b' may use only"},
};

TEST(ArtcParse, RejectsBadSourcesWithFileAndLine) {
    for (const BadSource& bad : kBadSources) {
        SCOPED_TRACE(bad.what);
        const std::string error = error_of(bad.text);
        // With a start position of 0, rfind can match at the front alone, so this is a starts-with
        // test: 0 on a match, npos otherwise.
        EXPECT_EQ(error.rfind(kFile + bad.error, 0), 0u) << error;
    }
}

TEST(ArtcParse, ReadsAFullSprite) {
    // The clip stands before the images its keys name, so names must be resolved after reading.
    // Inside an image, indentation and blank lines are dropped, and the last `end` counts without
    // a line break after it.
    const std::string text =
        "# comments, blank lines and CRLF endings are all fine\r\n"
        "\r\n"
        "  sprite Thing   # trailing comment\r\n"
        "anchor 2 3\r\n"
        "clip Walk loop smooth\r\n"
        "key b 0.25 dx=1 dy=-2 rot=+45 sx=0.5 sy=2 alpha=0.5 flash=1\r\n"  // image defined below
        "key a 0.5\r\n"
        "image a\r\n"
        "  0v.  \r\n"
        "\r\n"
        "l..\r\n"
        "end\r\n"
        "image b\r\n"
        "...\r\n"
        "...\r\n"
        "end";
    const Sprite s = artc::parse_art(text, kFile);
    EXPECT_EQ(s.name, "Thing");
    EXPECT_EQ(s.anchor_x, 2);
    EXPECT_EQ(s.anchor_y, 3);
    ASSERT_EQ(s.images.size(), 2u);
    EXPECT_EQ(s.width(), 3);
    EXPECT_EQ(s.height(), 2);
    // Digits run 0-9 and then a-v, so v is 10 + 21 = 31 and l is 10 + 11 = 21. Row `0v.` is stored
    // first, then `l..`.
    EXPECT_EQ(s.images[0].pixels, (std::vector<std::uint8_t>{0, 31, artc::kClear, 21, artc::kClear, artc::kClear}));
    ASSERT_EQ(s.clips.size(), 1u);
    const Clip& walk = s.clips[0];
    EXPECT_TRUE(walk.loop);
    EXPECT_TRUE(walk.smooth);
    ASSERT_EQ(walk.keys.size(), 2u);
    const artc::Key& k = walk.keys[0];
    // Images are numbered in the order they are defined, a as 0 and b as 1, not in the order keys
    // mention them.
    EXPECT_EQ(k.image, 1);
    EXPECT_FLOAT_EQ(k.seconds, 0.25f);
    EXPECT_FLOAT_EQ(k.dx, 1);
    EXPECT_FLOAT_EQ(k.dy, -2);
    EXPECT_FLOAT_EQ(k.rot, 45);
    EXPECT_FLOAT_EQ(k.sx, 0.5f);
    EXPECT_FLOAT_EQ(k.sy, 2);
    EXPECT_FLOAT_EQ(k.alpha, 0.5f);
    EXPECT_FLOAT_EQ(k.flash, 1);
    EXPECT_EQ(walk.keys[1].image, 0);
    EXPECT_FLOAT_EQ(walk.keys[1].alpha, 1);  // defaults
    EXPECT_FLOAT_EQ(walk.keys[1].sx, 1);
    EXPECT_FLOAT_EQ(walk.length(), 0.75f);
}

// ---- clips --------------------------------------------------------------

Sprite sprite_of(const std::string& body) { return artc::parse_art("sprite Thing\nanchor 1 1\n" + body, kFile); }

const std::string kTwoImages = "image a\n1\nend\nimage b\n2\nend\n";

TEST(ArtcDefaults, SpriteWithoutClipsGetsAllFour) {
    Sprite s = sprite_of(kTwoImages);
    artc::add_default_clips(s);
    ASSERT_EQ(s.clips.size(), 4u);

    const Clip* spawn = s.find_clip("Spawn");
    ASSERT_TRUE(spawn);
    EXPECT_FALSE(spawn->loop);
    EXPECT_TRUE(spawn->smooth);
    EXPECT_FLOAT_EQ(spawn->length(), 0.45f);
    const Pose start = artc::sample_clip(*spawn, 0);
    EXPECT_FLOAT_EQ(start.sx, 1.4f);
    EXPECT_FLOAT_EQ(start.sy, 0.2f);
    // Sampling exactly where the first key ends lands on the start of the second, so this reads
    // the second key's values without blending.
    const Pose stretch = artc::sample_clip(*spawn, spawn->keys[0].seconds);
    EXPECT_FLOAT_EQ(stretch.sx, 0.9f);
    EXPECT_FLOAT_EQ(stretch.sy, 1.15f);
    const Pose rest = artc::sample_clip(*spawn, 0.45f);
    EXPECT_FLOAT_EQ(rest.sx, 1);
    EXPECT_FLOAT_EQ(rest.sy, 1);

    const Clip* damage = s.find_clip("Damage");
    ASSERT_TRUE(damage);
    EXPECT_FALSE(damage->loop);
    EXPECT_FALSE(damage->smooth);
    ASSERT_EQ(damage->keys.size(), 4u);
    // The clip is not smooth, so the flash jumps between full and none over 4 * 0.075 = 0.3 s and
    // ends unflashed.
    const float flashes[] = {1, 0, 1, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(damage->keys[i].seconds, 0.075f);
        EXPECT_FLOAT_EQ(damage->keys[i].flash, flashes[i]);
    }

    const Clip* death = s.find_clip("Death");
    ASSERT_TRUE(death);
    EXPECT_FALSE(death->loop);
    EXPECT_TRUE(death->smooth);
    EXPECT_FLOAT_EQ(death->length(), 1.2f);
    const Pose half = artc::sample_clip(*death, 0.6f);
    EXPECT_FLOAT_EQ(half.rot, 90);
    EXPECT_FLOAT_EQ(half.alpha, 1);  // the fade is the last half's
    const Pose end = artc::sample_clip(*death, 1.2f);
    EXPECT_FLOAT_EQ(end.rot, 90);
    EXPECT_FLOAT_EQ(end.alpha, 0);

    const Clip* idle = s.find_clip("Idle");
    ASSERT_TRUE(idle);
    EXPECT_TRUE(idle->loop);
    ASSERT_EQ(idle->keys.size(), 1u);

    // Default keys do not come from parsed text, so the parser's rule that a key time is positive
    // is checked here separately. Image 0 is a, as no drawn Idle offers another.
    for (const Clip& clip : s.clips)
        for (const artc::Key& key : clip.keys) {
            EXPECT_EQ(key.image, 0) << clip.name;
            EXPECT_GT(key.seconds, 0) << clip.name;
        }
}

// Just Spawn and Damage are added here. The drawn Death lasts 2 s where the default lasts 1.2,
// which shows it was not replaced, and the added clips take image 1 from Idle's first key.
TEST(ArtcDefaults, DrawnClipsAreKeptAndLendTheirImage) {
    Sprite s = sprite_of(kTwoImages + "clip Idle loop\nkey b 0.4\nkey a 0.4\nclip Death once\nkey a 2 alpha=0\n");
    artc::add_default_clips(s);
    ASSERT_EQ(s.clips.size(), 4u);
    EXPECT_EQ(s.find_clip("Idle")->keys.size(), 2u);
    EXPECT_FLOAT_EQ(s.find_clip("Death")->length(), 2);
    EXPECT_EQ(s.find_clip("Spawn")->keys.front().image, 1);  // Idle's first key shows b
    EXPECT_EQ(s.find_clip("Damage")->keys.front().image, 1);

    artc::add_default_clips(s);  // a second pass adds nothing
    EXPECT_EQ(s.clips.size(), 4u);
}

// The lights image is defined first, at index 0, so taking the first image blindly would pick it;
// the base has to be day, at index 1.
TEST(ArtcDefaults, NightLightLayerIsNeverTheBaseImage) {
    Sprite s = sprite_of("image lights\n8\nend\nimage day\n1\nend\n");
    artc::add_default_clips(s);
    EXPECT_EQ(s.lights_image(), 0);
    EXPECT_EQ(s.find_clip("Idle")->keys.front().image, 1);
}

struct Sample {
    float t;
    int image;
    float dx;
};

TEST(ArtcSample, PlaysClipsAsTheGameDoes) {
    Sprite s = sprite_of(kTwoImages +
                         "clip Step loop\nkey a 0.5 dx=0\nkey b 0.5 dx=4\n"
                         "clip Glide loop smooth\nkey a 0.5 dx=0\nkey b 0.5 dx=4\n"
                         "clip Shot once smooth\nkey a 0.5 dx=0\nkey b 0.5 dx=4\n");
    // In each clip key a covers 0 to 0.5 s and key b 0.5 to 1. Step at 2.75 wraps to 0.75, inside
    // b, so dx is 4. Glide at 0.75 is halfway through b on its way back to a, so dx is 2 while b
    // still shows. Shot has no key after b to move toward, and a time before its start reads as 0.
    const struct {
        const char* clip;
        std::vector<Sample> samples;
    } kCases[] = {
        // Stepped keys hold; looping wraps.
        {"Step", {{0, 0, 0}, {0.49f, 0, 0}, {0.5f, 1, 4}, {0.99f, 1, 4}, {1.0f, 0, 0}, {2.75f, 1, 4}}},
        // Smooth moves toward the next key, the last wrapping to the first;
        // images still switch at the boundaries.
        {"Glide", {{0, 0, 0}, {0.25f, 0, 2}, {0.5f, 1, 4}, {0.75f, 1, 2}, {1.25f, 0, 2}}},
        // A once clip's last key holds, during it and after the end.
        {"Shot", {{0.25f, 0, 2}, {0.75f, 1, 4}, {1.0f, 1, 4}, {9.0f, 1, 4}, {-1.0f, 0, 0}}},
    };
    for (const auto& c : kCases) {
        const Clip* clip = s.find_clip(c.clip);
        ASSERT_TRUE(clip);
        for (const Sample& want : c.samples) {
            SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(want.t));
            const Pose got = artc::sample_clip(*clip, want.t);
            EXPECT_EQ(got.image, want.image);
            EXPECT_NEAR(got.dx, want.dx, 1e-4);
        }
    }
}

// ---- atlas --------------------------------------------------------------

TEST(ArtcPack, RegionsKeepAGutterAndStayInside) {
    // Sizes come from fixed arithmetic, so a failure repeats. For i = 3 the width is 21 % 23 + 1 =
    // 22 and the height 15 % 17 + 1 = 16.
    std::vector<artc::Size> sizes;
    for (int i = 0; i < 60; ++i) sizes.push_back({1 + (i * 7) % 23, 1 + (i * 5) % 17});
    sizes.push_back({64, 1});  // wider than any shelf would be otherwise
    const artc::Packing p = artc::pack_shelves(sizes);
    ASSERT_EQ(p.places.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto& a = p.places[i];
        EXPECT_GE(a.x, 1);
        EXPECT_GE(a.y, 1);
        // The extra pixel is the gutter at the far edge. With x at least 1, the 64-pixel strip
        // needs a sheet at least 66 wide.
        EXPECT_LE(a.x + sizes[i].w + 1, p.width);
        EXPECT_LE(a.y + sizes[i].h + 1, p.height);
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            const auto& b = p.places[j];
            // Grown by the gutter, two regions still must not touch.
            const bool apart = a.x + sizes[i].w + 1 <= b.x || b.x + sizes[j].w + 1 <= a.x ||
                               a.y + sizes[i].h + 1 <= b.y || b.y + sizes[j].h + 1 <= a.y;
            // Being clear on one axis is enough. A region at x = 1, 5 wide, covers columns 1 to 5,
            // so a neighbour may begin at 7, leaving column 6 empty.
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST(ArtcPack, EmptyListGivesATinySheet) {
    const artc::Packing p = artc::pack_shelves({});
    EXPECT_GE(p.width, 1);
    EXPECT_GE(p.height, 1);
}

// ---- loading ------------------------------------------------------------

class ArtcLoad : public ::testing::Test {
protected:
    // The folder carries the test's name, so different tests run side by side do not share files.
    // Clearing it first drops what an aborted run left; remove_all accepts a path that does not
    // exist. The folder itself is made by write.
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("artc_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // The name has to equal the file's stem, or parsing fails before the behaviour under test is
    // reached. The stream is a temporary, closed when its statement ends, so the file is complete
    // once write returns.
    void write(const std::string& relative, const std::string& name) {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "sprite " << name << "\nanchor 0 0\nimage a\n1\nend\n";
    }

    std::filesystem::path root_;
};

// The two orders disagree: by path the files come as a/Zebra, b/Apple, c/Moss, by name the sprites
// come as Apple, Moss, Zebra.
TEST_F(ArtcLoad, SortsSpritesByNameWhateverTheFolders) {
    write("b/Apple.art", "Apple");
    write("a/Zebra.art", "Zebra");
    write("c/Moss.art", "Moss");
    std::ofstream(root_ / "notes.txt") << "not art";
    const auto files = artc::collect_sources({root_});
    ASSERT_EQ(files.size(), 3u);
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
    const auto sprites = artc::load_sprites(files);
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0].name, "Apple");
    EXPECT_EQ(sprites[1].name, "Moss");
    EXPECT_EQ(sprites[2].name, "Zebra");
    EXPECT_EQ(sprites[0].clips.size(), 4u);  // defaults were added
}

TEST_F(ArtcLoad, SameSpriteInTwoFoldersIsAnError) {
    write("a/Moss.art", "Moss");
    write("b/Moss.art", "Moss");
    try {
        artc::load_sprites(artc::collect_sources({root_}));
        FAIL() << "expected an error";
    } catch (const ArtError& e) {
        EXPECT_NE(std::string(e.what()).find("sprite 'Moss' is also drawn in"), std::string::npos) << e.what();
    }
}

TEST_F(ArtcLoad, MissingSourceIsAnError) {
    // Nothing is written in this test, so root_ itself does not exist either.
    EXPECT_THROW(artc::collect_sources({root_ / "nowhere"}), ArtError);
}

}  // namespace

namespace {

// The home-screen icon: the house of the real art stands on the ground line,
// whole and centred, at every size the page asks for.
TEST(ArtcIcon, TheHouseStandsWholeOnTheGroundAtEverySize) {
    const auto sprites = artc::load_sprites(artc::collect_sources({SPROUT_ART_ROOT}));
    for (const int size : {48, 192, 512}) {
        const artc::Canvas icon = artc::render_icon(sprites, size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        // This corner defines the sky for the whole scan. The comparison is exact, so the sky must
        // be one flat colour: a gradient would count as house.
        const artc::Rgba sky = icon.at(0, 0);
        EXPECT_EQ(icon.at(size - 1, 0), sky) << size;
        EXPECT_NE(icon.at(0, size - 1), sky) << "the ground at " << size;
        // The box starts inside out, so the first house pixel sets it. If none is found, right -
        // left is -1 - size, and the width check at the end fails.
        int left = size, right = -1, top = size;
        // Stopping at four fifths of the height keeps the ground, which reaches the left edge, out
        // of the box: rows 0 to 37 are scanned at size 48, 0 to 408 at 512.
        for (int y = 0; y < size * 4 / 5; ++y) {
            for (int x = 0; x < size; ++x) {
                if (icon.at(x, y) == sky) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
            }
        }
        EXPECT_GT(left, 0) << "the house fits, at " << size;
        EXPECT_LT(right, size - 1) << size;
        EXPECT_GT(top, 0) << size;
        // The slack grows with the scale, as a drawn pixel covers more icon pixels: 2 at size 48,
        // 5 at 192, 11 at 512.
        EXPECT_LE(std::abs((left + right) / 2 - size / 2), 1 + size / 48) << "centred, at " << size;
        EXPECT_GT(right - left, size / 3) << "the house is large enough to read, at " << size;
    }
}

}  // namespace

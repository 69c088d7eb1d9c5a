// The whole catalogue against the art: every kind that draws has its
// sprite, and every clip its family's behaviour plays.

#include <gtest/gtest.h>

#include <string>

#include "art_manifest.hpp"
#include "game/GlobalScene.hpp"

namespace sprout::testing {
namespace {

TEST(Catalogue, EveryKindHasEveryClipItsFamilyPlays) {
    const engine::SpriteSheetData& sheet = assets::art_sheet();
    for (const game::KindInfo& kind : game::GlobalScene::kinds()) {
        SCOPED_TRACE(std::string(kind.name));
        const bool plays = kind.family == game::Family::Creature || kind.family == game::Family::Nature ||
                           kind.family == game::Family::Building || kind.family == game::Family::Special;
        EXPECT_EQ(!kind.clips.empty(), plays) << "its family's clips are in its row";
        if (!kind.has_sprite) continue;
        const engine::SpriteData* sprite = sheet.find_sprite(kind.name);
        ASSERT_NE(sprite, nullptr);
        for (std::string_view clip : kind.clips) {
            EXPECT_NE(sheet.find_clip(*sprite, clip), nullptr) << "no " << clip;
        }
    }
}

}  // namespace
}  // namespace sprout::testing

// Every text of every language, rendered with the game's font at its label's
// size, must fit that label: an overflow is text a player cannot read.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/globals/GlobalString.hpp"
#include "platform/sdl/PixelFont.hpp"
#include "game/scenes/hud/GuideLayout.hpp"
#include "game/scenes/hud/InspectCard.hpp"
#include "game/scenes/hud/PopulationLayout.hpp"
#include "game/scenes/hud/PopupLayout.hpp"

namespace {

using sprout::game::TextSlot;

const char* const kLanguages[] = {"en", "de", "fr", "es", "ru"};

// The tool menu's description label, centred over the menu of a 4:3 view.
constexpr TextSlot kMenuDesc{24.0, 700.0, 1};

using Table = sprout::game::TextTable;

Table read_table(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return sprout::game::GlobalString::parse(all.str()).value_or(Table{});
}

TextSlot slot_of(const std::string& key) {
    if (key.rfind("DESC_", 0) == 0) return kMenuDesc;
    if (key == "SETTING_KEYS") return sprout::game::kSettingKeysText;
    if (key == "LAUNCH_TITLE") return sprout::game::kLaunchTitle;
    // The inspect card's texts; "Attacking:" is followed by a kind's name.
    if (key.rfind("CARD_", 0) == 0) return sprout::game::kCardBarName;
    if (key.rfind("KIND_", 0) == 0) return sprout::game::kCardLine;
    if (key.rfind("LABEL_", 0) == 0) return sprout::game::kSettingLabel;
    if (key.rfind("GUIDE_", 0) == 0) return sprout::game::kGuideText;
    if (key == "POP_TITLE") return sprout::game::kPopTitle;
    if (key.rfind("POP_", 0) == 0) return sprout::game::kPopLegend;
    if (key == "DOING_ATTACKING") return {16.0, sprout::game::kCardLine.width / 2, 1};
    if (key.rfind("DOING_", 0) == 0) return sprout::game::kCardLine;
    // The settings panel's rows, at the width their plate leaves for text.
    if (key.rfind("SETTING_", 0) == 0) return sprout::game::kSettingRowText;
    if (key.find("_BTN_") != std::string::npos) return sprout::game::kPlateText;
    if (key.find("_TITLE") != std::string::npos) return sprout::game::kPopupTitle;
    if (key.size() > 5 && key.compare(key.size() - 5, 5, "_DESC") == 0) return sprout::game::kPopupDesc;
    return sprout::game::kSettingRowText;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Decodes UTF-8; an invalid sequence gives U+FFFD, which no label should hold.
std::vector<Uint32> code_points(const std::string& s) {
    std::vector<Uint32> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        Uint32 cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font_ = TTF_OpenFont(SPROUT_FONT_PATH, sprout::platform::kFontGlyphPixels);
        ASSERT_NE(font_, nullptr) << TTF_GetError();
    }
    void TearDown() override {
        if (font_) TTF_CloseFont(font_);
        TTF_Quit();
    }
    // The widest the line is drawn, in view units, at the window sizes a
    // player has: the renderer draws the font at the whole multiple of its
    // glyph height nearest the pixel height asked for (view units times the
    // window's scale), so a text may come out wider than its size says.
    double width_at(const std::string& line, double size) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font_, line.c_str(), &w, &h) != 0) return 1e9;
        double widest = 0.0;
        for (const double scale : {1.0, 1.2, 1.8, 2.4}) {
            widest = std::max(widest, w * sprout::platform::font_scale(size * scale) / scale);
        }
        return widest;
    }
    TTF_Font* font_ = nullptr;
};

TEST_F(TextFit, EveryLanguageHasATextForEveryKey) {
    std::set<std::string> keys;
    std::map<std::string, Table> tables;
    for (const char* lang : kLanguages) {
        tables[lang] = read_table(std::string(SPROUT_TRANSLATIONS_DIR) + "/" + lang + ".csv");
        for (const auto& [key, text] : tables[lang]) keys.insert(key);
    }
    ASSERT_GT(keys.size(), 40u);
    for (const char* lang : kLanguages) {
        for (const std::string& key : keys) {
            const auto it = tables[lang].find(key);
            EXPECT_TRUE(it != tables[lang].end() && !it->second.empty()) << lang << " lacks " << key;
        }
    }
}

TEST_F(TextFit, EveryTextFitsItsLabelAndTheFontHasEveryLetter) {
    for (const char* lang : kLanguages) {
        const Table table = read_table(std::string(SPROUT_TRANSLATIONS_DIR) + "/" + lang + ".csv");
        for (const auto& [key, text] : table) {
            const TextSlot slot = slot_of(key);
            const std::vector<std::string> lines = lines_of(text);
            EXPECT_LE(static_cast<int>(lines.size()), slot.lines) << lang << " " << key;
            for (const std::string& line : lines) {
                const double w = width_at(line, slot.font_size);
                EXPECT_LE(w, slot.width) << lang << " " << key << " '" << line << "' is " << w << " units wide";
                for (const Uint32 cp : code_points(line)) {
                    EXPECT_TRUE(TTF_GlyphIsProvided32(font_, cp)) << lang << " " << key << " U+" << std::hex << cp;
                }
            }
        }
    }
}

}  // namespace

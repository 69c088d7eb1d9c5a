// The text table: reading it, the language chosen, and the fallbacks.

#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.hpp"
#include "game/globals/GlobalString.hpp"
#include "game/scenes/hud/ToolMenu.hpp"

namespace sprout::testing {
namespace {

using game::GlobalString;
using ::testing::Contains;
using ::testing::HasSubstr;

// The input mixes line endings on purpose: the header ends in a carriage return and line feed, the
// rows in a line feed alone, and a blank line closes the text. Inside quotes a comma or a line
// break is part of the field, and a doubled quote stands for one.
TEST(Texts, ATableKeepsQuotedCommasQuotesAndLineBreaks) {
    const auto table = GlobalString::parse("key,text\r\nA,plain\nB,\"one, two\"\nC,\"say \"\"hi\"\"\"\nD,\"two\nlines\"\n\n");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->at("A"), "plain");
    EXPECT_EQ(table->at("B"), "one, two");
    EXPECT_EQ(table->at("C"), "say \"hi\"");
    EXPECT_EQ(table->at("D"), "two\nlines");
    // A wrong header or a quote left open gives no table at all, not the rows read so far.
    EXPECT_FALSE(GlobalString::parse("no header\nA,b").has_value());
    EXPECT_FALSE(GlobalString::parse("key,text\nA,\"open").has_value());
}

TEST(Texts, TheLanguageIsTheOneAskedForElseTheSystemsElseEnglish) {
    EXPECT_EQ(GlobalString::choose("de", {"fr_FR"}), "de");
    // The system's list is tried in order. pt_BR has no table and is passed over, fr_CA matches by
    // the part before the underscore, and the later de is not reached.
    EXPECT_EQ(GlobalString::choose("", {"pt_BR", "fr_CA", "de"}), "fr");
    EXPECT_EQ(GlobalString::choose("", {"ja"}), "en");
    EXPECT_EQ(GlobalString::choose("../../etc/passwd", {}), "en") << "only codes of the known tables";
}

TEST(Texts, EveryInterfaceKeyHasAnEnglishText) {
    TestWorld world;
    world.start();
    GlobalString& strings = world.game().strings;
    for (const char* key :
         {"DESC_WATER",        "DESC_SOIL",          "DESC_SAND",           "DESC_MEADOW",          "DESC_SNOW",
          "DESC_BRICK",        "DESC_HUMAN",         "DESC_SAMURAI",        "DESC_OGRE",            "DESC_DEVIL_RABBIT",
          "DESC_T_REX",        "DESC_SPEEDUP",       "DESC_HUNGER",         "DESC_BOMB",            "DESC_VIRUS",
          "DESC_ZOMBIE_VIRUS", "DESC_UFO",           "DESC_EARTHQUAKE",     "DESC_TIME_SCALE_1",    "DESC_TIME_SCALE_2",
          "DESC_TIME_SCALE_4", "DESC_TIME_SCALE_16", "DESC_SAVED",          "DESC_RESET",           "RESET_TITLE",
          "RESET_DESC",        "RESET_BTN_OK",       "RESET_BTN_CANCEL",    "REVIEW_TITLE",         "REVIEW_DESC",
          "REVIEW_BTN_OK",     "REVIEW_BTN_CANCEL",  "RELEASE_TITLE_SAMURAI", "RELEASE_TITLE_OGRE",
          "RELEASE_TITLE_DEVIL_RABBIT", "RELEASE_TITLE_T_REX", "RELEASE_DESC", "RELEASE_BTN_OK",
          "RELEASE_BTN_CANCEL"}) {
        // A key without a text comes back as itself, so a result that differs from the key proves
        // the lookup found something.
        EXPECT_NE(strings.tr(key), key);
    }
    // Both log lines about texts, "No text for" a key and "No texts in" a folder, contain this
    // word, so one search rules out either.
    for (const std::string& line : world.game().log.lines()) EXPECT_THAT(line, ::testing::Not(HasSubstr("text")));
}

// A tool's text names it and then says what it does: "Bomb: falls and blows
// up what it hits", never the bare name.
TEST(Texts, EveryToolsDescriptionSaysWhatItDoesInEveryLanguage) {
    engine::PosixFileOps files;
    for (const char* lang : {"en", "de", "fr", "es", "ru"}) {
        // A new log and table for each language, so no text can be left over from the one before.
        game::ErrorLog log;
        log.echo = false;
        GlobalString strings(log);
        strings.load(files, SPROUT_TRANSLATIONS_DIR, lang);
        for (const game::ToolRow& tool : game::kTools) {
            const std::string text = strings.tr(tool.desc);
            const std::size_t colon = text.find(':');
            // This has to stop the test: npos + 1 wraps to 0, and substr would then return the
            // whole text and pass the length check below. A missing key fails here too, since the
            // key itself has no colon.
            ASSERT_NE(colon, std::string::npos) << lang << " " << tool.desc << ": " << text;
            const std::string what = text.substr(colon + 1);
            // The size is in bytes and includes the space after the colon.
            EXPECT_GT(what.size(), 8u) << lang << " " << tool.desc << ": " << text;
        }
    }
}

TEST(Texts, AMissingKeyShowsAsItselfWithOneLineOnTheLog) {
    TestWorld world;
    world.start();
    GlobalString& strings = world.game().strings;
    EXPECT_EQ(strings.tr("NO_SUCH_KEY"), "NO_SUCH_KEY");
    EXPECT_EQ(strings.tr("NO_SUCH_KEY"), "NO_SUCH_KEY");
    int lines = 0;
    // The comparison adds 1 for a line that matches whole and 0 otherwise. Two lookups above must
    // leave a count of 1.
    for (const std::string& line : world.game().log.lines()) lines += line == "No text for NO_SUCH_KEY";
    EXPECT_EQ(lines, 1);
}

TEST(Texts, ALanguageWithoutATableFallsBackToEnglishAndSaysSo) {
    // A folder with the English table alone: every language the game speaks has one.
    TestWorld world;
    const std::filesystem::path folder = world.dir() / "only_english";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::string(SPROUT_TRANSLATIONS_DIR) + "/en.csv", folder / "en.csv");
    game::ErrorLog log;
    log.echo = false;
    engine::PosixFileOps files;
    GlobalString strings(log);
    strings.load(files, folder.string(), "ru");
    // The language stays the one asked for, though the texts now come from the English table.
    EXPECT_EQ(strings.language(), "ru");
    EXPECT_THAT(strings.tr("DESC_SOIL"), ::testing::StartsWith("Soil:"));
    EXPECT_THAT(log.lines(), Contains(HasSubstr("No texts in")));
}

}  // namespace
}  // namespace sprout::testing

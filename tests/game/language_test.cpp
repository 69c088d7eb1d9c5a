// Which language a player gets: asked for, else the system's preference,
// else English.

#include <optional>
#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "app/Options.hpp"
#include "game/globals/Language.hpp"

namespace sprout::testing {
namespace {

TEST(Language, AskedThenPreferredThenEnglish) {
    const struct {
        std::optional<std::string> asked;
        std::vector<std::string> preferred;
        const char* chosen;
    } cases[] = {
        {std::nullopt, {}, "en"},
        {std::nullopt, {"de_AT", "fr"}, "de"},
        {std::nullopt, {"pt_BR", "ja", "ru_RU"}, "ru"},
        {std::nullopt, {"pt-BR", "ES"}, "es"},
        {std::nullopt, {"zh_TW", "ja"}, "en"},
        {std::nullopt, {"", "fr_CA"}, "fr"},
        {"ru", {"de"}, "ru"},
        {"xx", {"fr"}, "fr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(game::choose_language(c.asked, c.preferred), c.chosen);
    }
}

TEST(Language, TheGameSpeaksTheSystemsPreferenceUnlessTheOptionSaysOtherwise) {
    TestWorld w;
    w.system().languages = {"it_IT", "es_MX"};
    EXPECT_EQ(w.start().language, "es");

    const app::OptionsResult parsed = app::parse_options({"--lang", "ru"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->lang, "ru");
    EXPECT_FALSE(app::parse_options({"--lang", "it"}).options) << "only the languages the game speaks";
    EXPECT_FALSE(app::parse_options({"--lang"}).options);
}

}  // namespace
}  // namespace sprout::testing

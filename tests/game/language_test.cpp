// Which language a player gets: asked for, else the system's preference,
// else English.

#include <optional>
#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "app/Options.hpp"
#include "game/globals/GlobalString.hpp"

namespace sprout::testing {
namespace {

// An asked language wins outright. Otherwise the preferences are tried in order and the first one
// the game speaks is taken: pt_BR and ja are passed over for ru_RU, which gives "ru". Region,
// separator and letter case do not matter, as "ES" gives "es".
TEST(Language, AskedThenPreferredThenEnglish) {
    const struct {
        std::string asked;
        std::vector<std::string> preferred;
        const char* chosen;
    } cases[] = {
        {"", {}, "en"},
        {"", {"de_AT", "fr"}, "de"},
        {"", {"pt_BR", "ja", "ru_RU"}, "ru"},
        {"", {"pt-BR", "ES"}, "es"},
        {"", {"zh_TW", "ja"}, "en"},
        {"", {"", "fr_CA"}, "fr"},
        {"ru", {"de"}, "ru"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(game::GlobalString::choose(c.asked, c.preferred), c.chosen);
    }
}

TEST(Language, TheGameSpeaksTheSystemsPreferenceUnlessTheOptionSaysOtherwise) {
    TestWorld w;
    // The preferences must be set before start(), where the language is chosen. The first is not
    // spoken, so es_MX decides.
    w.system().languages = {"it_IT", "es_MX"};
    EXPECT_EQ(w.start().strings.language(), "es");
    w.language = "ru";
    // The system still prefers Spanish here, so only the option can have brought Russian.
    EXPECT_EQ(w.restart().strings.language(), "ru");
    EXPECT_EQ(w.game().strings.tr("RESET_BTN_CANCEL"), "Отмена");

    const app::OptionsResult parsed = app::parse_options({"--lang", "ru"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->lang, "ru");
    // The option without its value is an error and yields no options at all.
    EXPECT_FALSE(app::parse_options({"--lang"}).options);
}

}  // namespace
}  // namespace sprout::testing

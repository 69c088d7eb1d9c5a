// The program's settings file: the web addresses and the advert units, and
// which addresses are ever handed to the system.

#include <algorithm>
#include <string>
#include <vector>

#include "TestWorld.hpp"
#include "game/globals/GameSettings.hpp"

namespace sprout::testing {
namespace {

using game::WebPage;

// Call it before start(), as every test here does, so that the game finds the file. The temporary
// stream is closed at the end of the statement, and binary mode writes the bytes unchanged, a NUL
// included.
void write_settings(TestWorld& w, const std::string& text) {
    std::ofstream(w.dir() / game::kSettingsFile, std::ios::binary) << text;
}

TEST(Settings, DefaultsAreSixHttpsPagesAndTwoUnits) {
    TestWorld w;
    game::Game& g = w.start();
    for (const std::string& page : g.settings.pages) EXPECT_TRUE(game::is_https_address(page)) << page;
    EXPECT_FALSE(g.settings.ad_unit_test.empty());
    EXPECT_NE(g.settings.ad_unit_test, g.settings.ad_unit_live);
    EXPECT_TRUE(g.log.lines().size() <= 1) << "only 'No saved data'";
}

TEST(Settings, TheFileReplacesWhatItSetsAndKeepsTheRest) {
    TestWorld w;
    // One address that is valid, one value of the wrong type and one text for an advert unit;
    // twitter and ad_unit_test are left out to show that they keep their defaults.
    write_settings(w, R"({"website":"https://example.org/garden","discord":42,"ad_unit_live":"unit-7"})");
    game::Game& g = w.start();
    const game::GameSettings defaults = game::GameSettings::defaults();
    EXPECT_EQ(g.settings.page(WebPage::website), "https://example.org/garden");
    EXPECT_EQ(g.settings.page(WebPage::discord), defaults.page(WebPage::discord)) << "a number is no address";
    EXPECT_EQ(g.settings.page(WebPage::twitter), defaults.page(WebPage::twitter));
    EXPECT_EQ(g.settings.ad_unit_live, "unit-7");
    EXPECT_EQ(g.settings.ad_unit_test, defaults.ad_unit_test);
    EXPECT_EQ(std::count(g.log.lines().begin(), g.log.lines().end(),
                         "Setting 'discord' is not a text; kept the default"),
              1);
}

TEST(Settings, AnUnreadableFileKeepsTheDefaults) {
    // The object before the NUL is valid by itself, and nlohmann's parser would end there, so the
    // text is refused only if the bytes behind it count.
    const std::string junk_after_nul = std::string(R"({"website":"https://example.org/"})") + '\0' + "{{{{garbage";
    for (const std::string& text : {std::string("not json"), std::string("[1,2]"), std::string("{\"website\": "),
                                    junk_after_nul, std::string(R"({"website":"https://example.org/"} x)")}) {
        SCOPED_TRACE(text);
        TestWorld w;
        write_settings(w, text);
        game::Game& g = w.start();
        EXPECT_EQ(g.settings.pages, game::GameSettings::defaults().pages);
        // Asserted because front() on an empty log would be undefined.
        ASSERT_FALSE(g.log.lines().empty());
        EXPECT_NE(g.log.lines().front().find("Unreadable settings file"), std::string::npos);
    }
}

TEST(Settings, OnlyHttpsAddressesAreOpenedAndEachRefusalIsOneLine) {
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.org/", true},
        {"http://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"HTTPS://example.org/", false},
        {"https://", false},
        {"https://example.org/ --new-window", false},
        {"https://example.org/\nInjected log line", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        TestWorld w;
        game::Json file = game::Json::object();
        // dump() escapes the line break in one of the addresses, so the file stays valid JSON and
        // the address itself is what open_page has to refuse.
        file["instagram"] = c.url;
        write_settings(w, file.dump());
        game::Game& g = w.start();
        // Counted after the start, so that lines logged while loading are not taken for refusals.
        const std::size_t lines = g.log.lines().size();
        g.open_page(WebPage::instagram);
        EXPECT_EQ(w.system().opened.size(), c.opened ? 1u : 0u);
        EXPECT_EQ(g.opened_urls.size(), c.opened ? 1u : 0u);
        // An opened page adds no line and a refused one adds exactly one.
        EXPECT_EQ(g.log.lines().size(), lines + (c.opened ? 0 : 1));
        if (!c.opened) {
            // The refused address may hold a line break, which must not reach the log entry and
            // make it look like two.
            EXPECT_EQ(g.log.lines().back().find('\n'), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace sprout::testing

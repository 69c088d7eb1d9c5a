// The save reader against nlohmann's parser: it takes exactly the texts the
// parser takes as an object within the depth limit, and reads from them
// what the parser's document holds, each thing list's entries checked as
// a thing is rebuilt from them.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/globals/GlobalData.hpp"
#include "game/globals/SaveRead.hpp"

namespace sprout::testing {
namespace {

using namespace std::string_literals;
using game::Json;
using game::ThingRecord;
using game::WorldRecord;

// How deep brackets nest in the whole text, quoted ones aside: the loader
// counted them so before it parsed.
int depth_of(const std::string& text) {
    // Only bracket bytes are counted, whatever stands around them, so broken text gets a depth
    // too. For {"a":[[]]} level climbs to 3 and falls back to 0, and 3 is returned.
    int level = 0, deepest = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            // The byte after a backslash is skipped so that an escaped quote does not end the
            // string. A backslash as the last byte moves i past the end, which simply ends the
            // loop.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++level);
        } else if (c == ']' || c == '}') {
            // Closers are not matched to their openers, and level may fall below zero. In "]][" it
            // goes -1, -2, -1, so deepest stays 0.
            --level;
        }
    }
    return deepest;
}

// The thing a document's entry rebuilds, as the loader checked it on the document.
std::optional<ThingRecord> thing_of(const Json& entry) {
    // Checked first, because the lookups by key below are meant for an object; entries such as 1,
    // "x", null or [] end here.
    if (!entry.is_object()) return std::nullopt;
    const auto name = entry.find("name"), x = entry.find("pos_x"), y = entry.find("pos_y");
    const auto flip = entry.find("flip_h"), params = entry.find("params");
    // In this and the next checks the comparison with end() comes before the dereference, as a
    // missing key gives an iterator that must not be read.
    if (name == entry.end() || !name->is_string()) return std::nullopt;
    // is_number takes integers and floating-point values alike, so 1 and 1e300 both pass, while
    // the text "1" makes the entry no thing at all.
    if (x == entry.end() || !x->is_number() || y == entry.end() || !y->is_number()) return std::nullopt;
    if (flip == entry.end() || !flip->is_boolean()) return std::nullopt;
    if (params == entry.end() || !params->is_object()) return std::nullopt;
    ThingRecord thing{name->get<std::string>(), {x->get<double>(), y->get<double>()}, flip->get<bool>(), {}};
    // A parameter that is not a number is left out without losing the thing. Where a key stands
    // twice the parsed document holds the later value: "hp":1,"hp":2.5 gives 2.5, and
    // "hp":1,"hp":"x" gives no hp.
    for (const auto& [key, value] : params->items()) {
        if (value.is_number()) thing.params.set(key, value.get<double>());
    }
    return thing;
}

// What the reader must give for `text`: nothing where the parser refuses it.
std::optional<WorldRecord> expected(const std::string& text) {
    // The depth is taken over all the bytes, before parsing. nlohmann's parser takes a NUL as the
    // end of its input, so brackets after a NUL are unseen by it but still count here and can
    // refuse the text.
    if (depth_of(text) > game::kMaxSaveDepth) return std::nullopt;
    // With exceptions off, a failed parse returns a discarded value instead of throwing. That
    // value is not an object, so the next check turns away broken texts along with valid arrays,
    // strings and null.
    const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return std::nullopt;
    WorldRecord record;
    // Made an object at once, so that the text "{}" gives an empty object even though the loop
    // below never runs.
    record.fields = Json::object();
    for (const auto& [key, value] : doc.items()) {
        const auto list = std::find(game::kThingLists.begin(), game::kThingLists.end(), key);
        // A list's name is special only when its value is an array. "natures":"x" is kept as a
        // plain field and adds no things.
        if (list == game::kThingLists.end() || !value.is_array()) {
            record.fields[key] = value;
            continue;
        }
        // The key stays in the fields with an empty array, while its entries go to record.things.
        // The index there is the name's position in kThingLists, which disagreement() relies on
        // when it walks both.
        record.fields[key] = Json::array();
        auto& things = record.things[static_cast<std::size_t>(list - game::kThingLists.begin())];
        for (const Json& entry : value) {
            // An entry that rebuilds no thing is dropped and the rest keep their order:
            // [1,"x",null,[],{},{...}] with a whole last entry gives one thing.
            if (auto thing = thing_of(entry)) things.push_back(std::move(*thing));
        }
    }
    return record;
}

bool same_thing(const ThingRecord& a, const ThingRecord& b) {
    // == takes -0.0 and 0.0 as equal, so the signs of the position are compared separately; a
    // reader that lost the minus would otherwise pass.
    const auto bits = [](double d) { return std::signbit(d) ? -1 : 1; };
    return a.name == b.name && a.position == b.position && bits(a.position.x) == bits(b.position.x) &&
           bits(a.position.y) == bits(b.position.y) && a.flip_h == b.flip_h && a.params == b.params;
}

// The reader's answer for `text` against the parser's; empty when they agree.
std::string disagreement(const std::string& text) {
    const std::optional<WorldRecord> want = expected(text);
    const std::optional<WorldRecord> got = game::read_save_text(text, game::kMaxSaveDepth);
    // Past this line both sides hold a record or neither does, so the single test of want below
    // also covers got.
    if (want.has_value() != got.has_value()) return got ? "read a text the parser refuses" : "refused a text the parser reads";
    if (!want) return {};
    // The fields are compared as the strings save_text makes, not with nlohmann's ==, which takes
    // 1 and 1.0 as equal. The same strings show both sides in the message.
    if (game::save_text(got->fields) != game::save_text(want->fields)) {
        return "fields differ: " + game::save_text(got->fields) + " against " + game::save_text(want->fields);
    }
    for (std::size_t i = 0; i < game::kThingLists.size(); ++i) {
        const auto& a = got->things[i];
        const auto& b = want->things[i];
        // Equal sizes are needed before the loop below may use one index for both lists.
        if (a.size() != b.size()) return std::string(game::kThingLists[i]) + ": another number of things";
        for (std::size_t k = 0; k < a.size(); ++k) {
            // The number reported counts the things that were rebuilt, not the entries in the
            // text, since dropped entries take no place.
            if (!same_thing(a[k], b[k])) return std::string(game::kThingLists[i]) + ": thing " + std::to_string(k) + " differs";
        }
    }
    return {};
}

TEST(SaveRead, TakesWhatTheParserTakesAndNothingElse) {
    // Texts holding a NUL carry the s suffix, which keeps their full length; a plain literal
    // turned into std::string would stop at the first NUL and test a shorter text. No expected
    // result is written beside a case, because expected() works it out from the parser.
    const std::string cases[] = {
        "",
        " ",
        "{}",
        " \t\r\n{ \t\r\n} \t\r\n",
        "\xEF\xBB\xBF{}",
        "\xEF\xBB{}",
        " \xEF\xBB\xBF{}",
        "{}\xEF\xBB\xBF",
        "{\"a\":1}x",
        "{\"a\":1}\0"s,
        "{\"a\":1} \0 garbage ]]] \"[[[[[[[[[\""s,
        "{\"a\":1}\0[[[[[[[["s,
        "{\"a\":1}\0[[[[[[[[["s,
        "{\"a\":1}\0\"\\\"[[[[[[[[[\"]]]]]]]]]]]]]][[[[[[[[["s,
        "{\"a\":1\0}"s,
        "\0{}"s,
        "{\"a\":\"x\0\"}"s,
        "{\"a\":1,}",
        "{,\"a\":1}",
        "{\"a\" 1}",
        "{\"a\":}",
        "{'a':1}",
        "{\"a\":[1,]}",
        "{\"a\":[,1]}",
        "{\"a\":[1 2]}",
        "{\"a\":tru}",
        "{\"a\":truex}",
        "{\"a\":nul}",
        "{\"a\":True}",
        "{\"a\":-}",
        "{\"a\":-0}",
        "{\"a\":-0.0}",
        "{\"a\":01}",
        "{\"a\":1.}",
        "{\"a\":.5}",
        "{\"a\":1e}",
        "{\"a\":1e+}",
        "{\"a\":1E+2}",
        "{\"a\":+1}",
        "{\"a\":0x10}",
        "{\"a\":1e400}",
        "{\"a\":-1e400}",
        "{\"a\":1e-400}",
        "{\"a\":4.9e-324}",
        "{\"a\":2.4703282292062328e-324}",
        "{\"a\":18446744073709551615}",
        "{\"a\":18446744073709551616}",
        "{\"a\":-9223372036854775808}",
        "{\"a\":-9223372036854775809}",
        "{\"a\":123456789012345678901234567890}",
        "{\"a\":0.1e1,\"b\":100e-2}",
        "{\"a\":\"\\u0000\\ud83d\\ude00\\u00e9\\/\\b\\f\\n\\r\\t\\\"\\\\\"}",
        "{\"a\":\"\\ud83d\"}",
        "{\"a\":\"\\ude00\"}",
        "{\"a\":\"\\ud83d\\u0041\"}",
        "{\"a\":\"\\ud83dx\"}",
        "{\"a\":\"\\u12\"}",
        "{\"a\":\"\\u12G4\"}",
        "{\"a\":\"\\x\"}",
        "{\"a\":\"\\\"}",
        "{\"a\":\"tab\there\"}",
        "{\"a\":\"\x7f\"}",
        "{\"a\":\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"}",
        "{\"a\":\"\xc0\xaf\"}",
        "{\"a\":\"\xc3\"}",
        "{\"a\":\"\xe0\x80\xaf\"}",
        "{\"a\":\"\xed\xa0\x80\"}",
        "{\"a\":\"\xf0\x80\x80\x80\"}",
        "{\"a\":\"\xf4\x90\x80\x80\"}",
        "{\"a\":\"\xf5\x80\x80\x80\"}",
        "{\"a\":\"\xff\"}",
        "{\"a\":\"open}",
        "{\"\xc3\xa9\":1,\"\\u00e9\":2}",
        "{\"a\":1,\"b\":2,\"a\":3}",
        "{\"a\":{\"x\":1,\"x\":[2]}}",
        "{\"a\":[[[[[[[]]]]]]]}",
        "{\"a\":[[[[[[[[]]]]]]]]}",
        "{\"a\":[[[[[[[[]]]]]]]",
        "[]",
        "\"text\"",
        "null",
        "{\"a\":1}{\"a\":2}",
        // The thing lists: every way an entry can fail, and keys given twice.
        R"({"creatures":[1,"x",null,[],{},{"name":"A","pos_x":1,"pos_y":2,"flip_h":true,"params":{}}]})",
        R"({"creatures":[{"name":"A","pos_x":1,"pos_y":2,"flip_h":true,"params":{"hp":1,"s":"x","hp":2.5,"n":null,"l":[1],"o":{"p":1},"t":true,"last":-0.0}}]})",
        R"({"creatures":[{"name":"A","pos_x":1,"pos_y":2,"flip_h":true,"params":{"hp":1,"hp":"x"}}]})",
        R"({"creatures":[{"name":"A","pos_x":1,"pos_y":2,"flip_h":true,"params":{"hp":"x","hp":1,"a":2}}]})",
        R"({"natures":[{"name":5,"pos_x":1,"pos_y":2,"flip_h":true,"params":{}},{"name":"A","name":5,"pos_x":1,"pos_y":2,"flip_h":true,"params":{}}]})",
        R"({"natures":[{"name":5,"name":"B","pos_x":1,"pos_y":2,"flip_h":false,"params":{}}]})",
        R"({"natures":[{"name":"A","pos_x":"1","pos_y":2,"flip_h":true,"params":{}},{"name":"A","pos_x":1,"pos_y":2,"flip_h":null,"params":{}}]})",
        R"({"natures":[{"name":"A","pos_x":1,"pos_y":2,"flip_h":true,"params":[]},{"name":"A","pos_x":1,"pos_y":2,"flip_h":true,"params":{},"params":5}]})",
        R"({"buildings_front":[{"pos_y":-0.0,"extra":{"k":[1,{"z":2}]},"params":{"hp":18446744073709551615},"flip_h":false,"pos_x":1e300,"name":"Z\u00e9"}]})",
        R"({"buildings_behind":[{"name":"A","pos_x":1,"pos_y":2,"flip_h":tru,"params":{}}]})",
        R"({"buildings_behind":[{"name":"A","pos_x":1,"pos_y":2,"flip_h":true,"params":{"a":1,}}]})",
        R"({"creatures":[{"name":"A","pos_x":1,"pos_y":2,"flip_h":true,"params":{}}],"creatures":[{"name":"B","pos_x":1,"pos_y":2,"flip_h":true,"params":{}}]})",
        R"({"creatures":[{"name":"A","pos_x":1,"pos_y":2,"flip_h":true,"params":{}}],"creatures":5})",
        R"({"creatures":5,"creatures":[{"name":"A","pos_x":1,"pos_y":2,"flip_h":true,"params":{}}]})",
        R"({"creatures":{"name":"A"},"natures":"x","buildings_front":null,"ground_tiles":[{"tile_id":1,"pos_x":2,"pos_y":28}]})",
        R"({"creatures":[{"name":"A","pos_x":1,"pos_y":2,"flip_h":true,"params":{"p":[[[[[]]]]]}}]})",
        R"({"creatures":[{"name":"A","pos_x":1,"pos_y":2,"flip_h":true,"params":{"p":[[[[[[]]]]]]}}]})",
    };
    for (const std::string& text : cases) EXPECT_EQ(disagreement(text), "") << text;
}

// Every byte of a save with every field, cut out or replaced by a byte that
// matters to the grammar: the reader and the parser agree on each.
TEST(SaveRead, AgreesWithTheParserOnEveryOneByteChangeOfASave) {
    const std::string save =
        R"({"isReviewed":true,"datetime":735.5,"ground_tiles":[{"tile_id":3,"pos_x":-1,"pos_y":28}],)"
        R"("creatures":[{"name":"Creature_Fox_1_\u00e9","pos_x":100.5,"pos_y":448,"flip_h":false,)"
        R"("params":{"hp":17,"speed":-7.25e1}}],"natures":[],)"
        R"("buildings_front":[{"name":"Building_Bonfire_2","pos_x":5,"pos_y":4e2,"flip_h":true,"params":{}}],)"
        "\"mod\":{\"t\":\"\xc3\xa9\\n\",\"l\":[null,false,0]}}";
    ASSERT_EQ(disagreement(save), "");
    // An empty disagreement also results when both sides refuse the text, so this makes sure the
    // unchanged save is really read.
    ASSERT_TRUE(game::read_save_text(save, game::kMaxSaveDepth).has_value());
    // The NUL is appended as a string of length one, since a literal would end at it. That makes
    // 21 bytes, so with the cut each position is tried in 22 ways.
    const std::string bytes = std::string("\"\\{}[],:0-.eE+u \t") + "\x80\xc3\xff" + std::string(1, '\0');
    for (std::size_t i = 0; i < save.size(); ++i) {
        std::string cut = save;
        cut.erase(i, 1);
        EXPECT_EQ(disagreement(cut), "") << "byte " << i << " cut: " << cut;
        for (const char b : bytes) {
            // Each change starts from a fresh copy, so the text is never more than one byte away
            // from the save.
            std::string changed = save;
            changed[i] = b;
            // The byte is printed as a number because it may be unprintable; where char is signed,
            // \x80 shows as -128.
            EXPECT_EQ(disagreement(changed), "") << "byte " << i << " made " << int(b) << ": " << changed;
        }
    }
}

}  // namespace
}  // namespace sprout::testing

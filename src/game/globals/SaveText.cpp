/*
 * Builds a save's JSON text by appending to one string that is passed down through the writers.
 * The record form walks `fields` in order, fills in the record's own lists at their keys and hands
 * other values to write_value, which recurses through objects and arrays. Lists whose keys are
 * absent follow at the end, so the world's lists are written whatever `fields` holds.
 */
#include "game/globals/SaveText.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/NumberText.hpp"

namespace sprout::game {

namespace {

constexpr double kExactIntegers = 9007199254740992.0;  // 2^53

void write_value(std::string& out, const Json& value);

template <class Integer>
void write_integer(std::string& out, Integer n) {
    // The longest 64-bit values take 20 characters, sign included, so to_chars cannot run out of
    // room and its error code needs no check.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, r.ptr);
}

void write_real(std::string& out, double d) {
    // JSON has no infinities: an overflowed stat keeps its key as the
    // largest number there is, rather than a null the loader would drop.
    if (std::isinf(d)) d = std::copysign(std::numeric_limits<double>::max(), d);
    // NaN has no nearest number to stand in for it. Without this return it would fail the
    // whole-number test, since NaN equals nothing, and go on to write_shortest.
    if (std::isnan(d)) {
        out += "null";
        return;
    }
    // The bound also keeps the cast within int64 range. 720.0 goes out as 720 and -0.0 as 0, while
    // 0.5 and 2^53 itself take the shortest form below.
    if (std::trunc(d) == d && std::fabs(d) < kExactIntegers) {
        write_integer(out, static_cast<std::int64_t>(d));
        return;
    }
    char buf[32];
    out.append(buf, engine::write_shortest(buf, buf + sizeof buf, d));
}

bool plain(std::string_view s) {
    for (const char c : s) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned they fail the second. Non-ASCII text is refused either way.
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
    }
    return true;
}

// Names are plain ASCII; anything else is escaped by the library, bad UTF-8
// replaced rather than refused.
void write_string(std::string& out, const std::string& s) {
    if (!plain(s)) {
        out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    out += '"';
    out += s;
    out += '"';
}

void write_object(std::string& out, const Json& object) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : object.items()) {
        if (!first) out += ',';
        first = false;
        write_string(out, key);
        out += ':';
        write_value(out, value);
    }
    out += '}';
}

void write_array(std::string& out, const Json& array) {
    out += '[';
    bool first = true;
    for (const Json& value : array) {
        if (!first) out += ',';
        first = false;
        write_value(out, value);
    }
    out += ']';
}

void write_value(std::string& out, const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: write_object(out, value); return;
        case Json::value_t::array: write_array(out, value); return;
        case Json::value_t::string: write_string(out, value.get_ref<const Json::string_t&>()); return;
        case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return;
        case Json::value_t::number_integer: write_integer(out, value.get<std::int64_t>()); return;
        case Json::value_t::number_unsigned: write_integer(out, value.get<std::uint64_t>()); return;
        case Json::value_t::number_float: write_real(out, value.get<double>()); return;
        // Binary and discarded values have no JSON form; null keeps the key and the text valid.
        case Json::value_t::null:
        case Json::value_t::binary:
        case Json::value_t::discarded: out += "null"; return;
    }
}

void write_tile(std::string& out, const TileRecord& tile) {
    out += "{\"tile_id\":";
    write_integer(out, tile.tile_id);
    out += ",\"pos_x\":";
    write_integer(out, tile.col);
    out += ",\"pos_y\":";
    write_integer(out, tile.row);
    out += '}';
}

void write_thing(std::string& out, const ThingRecord& thing) {
    out += "{\"name\":";
    write_string(out, thing.name);
    out += ",\"pos_x\":";
    write_real(out, thing.position.x);
    out += ",\"pos_y\":";
    write_real(out, thing.position.y);
    out += thing.flip_h ? ",\"flip_h\":true,\"params\":{" : ",\"flip_h\":false,\"params\":{";
    bool first = true;
    for (const auto& [key, value] : thing.params.entries()) {
        if (!first) out += ',';
        first = false;
        write_string(out, key);
        out += ':';
        write_real(out, value);
    }
    // The first brace closes params, which the flip_h literal opened, and the second closes the
    // thing.
    out += "}}";
}

template <class Record, class Write>
void write_list(std::string& out, const std::vector<Record>& list, Write write) {
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        write(out, list[i]);
    }
    out += ']';
}

// The list a key of the record names, if it names one.
bool write_world_list(std::string& out, const WorldRecord& record, std::string_view key) {
    // A false return means nothing was appended, so the caller can still write the key's own
    // value.
    if (key == "ground_tiles") {
        write_list(out, record.ground_tiles, write_tile);
        return true;
    }
    for (std::size_t i = 0; i < kThingLists.size(); ++i) {
        if (key != kThingLists[i]) continue;
        write_list(out, record.things[i], write_thing);
        return true;
    }
    return false;
}

// save_text passes the same `first` through both of its passes, so the comma is right even when
// the first key written is one of the missing lists.
void write_key(std::string& out, bool& first, const std::string& key) {
    if (!first) out += ',';
    first = false;
    write_string(out, key);
    out += ':';
}

// Room for the whole text at once: a thing record takes about 150 bytes.
std::size_t size_hint(const WorldRecord& record) {
    // Only a guess: falling short costs a reallocation, not correctness. 100 tiles and 10 things
    // reserve 4096 + 4800 + 1600 = 10496 bytes, the 4096 being for the other keys.
    std::size_t n = 4096 + 48 * record.ground_tiles.size();
    for (const auto& list : record.things) n += 160 * list.size();
    return n;
}

}  // namespace

std::string save_text(const WorldRecord& record) {
    std::string out;
    out.reserve(size_hint(record));
    out += '{';
    bool first = true;
    if (record.fields.is_object()) {
        for (const auto& [key, value] : record.fields.items()) {
            write_key(out, first, key);
            if (!write_world_list(out, record, key)) write_value(out, value);
        }
    }
    // A default record's `fields` is null, not an object, so every list counts as missing and the
    // text is an object of five empty lists, ground_tiles first.
    const auto missing = [&](const char* key) { return !record.fields.is_object() || !record.fields.contains(key); };
    if (missing("ground_tiles")) {
        write_key(out, first, "ground_tiles");
        write_world_list(out, record, "ground_tiles");
    }
    for (const char* key : kThingLists) {
        if (!missing(key)) continue;
        write_key(out, first, key);
        write_world_list(out, record, key);
    }
    out += '}';
    return out;
}

std::string save_text(const Json& value) {
    std::string out;
    write_value(out, value);
    return out;
}

}  // namespace sprout::game

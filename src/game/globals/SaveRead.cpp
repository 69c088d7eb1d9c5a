/*
 * Reads a save's JSON text in one forward pass into a WorldRecord, without building a Json tree
 * for the things in the known lists; other members become Json under fields. read_record_member
 * chooses between read_thing_list and the recursive read_value, and all the readers move one
 * shared cursor and one shared depth count. Bad syntax or too much nesting throws Refused from
 * wherever it is found, and read_save_text turns that into an empty result. A well-formed thing
 * with a field missing or of the wrong type is only dropped from its list.
 */
#include "game/globals/SaveRead.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace sprout::game {

namespace {

struct Refused {};  // the text is not one the parser takes

// A thing record's fields as read so far; a field given twice counts as its
// last value.
struct ThingFields {
    ThingRecord thing;
    // True when the field's last value had the right type; a later wrong one clears it again.
    bool name = false, x = false, y = false, flip = false, params = false;
    bool whole() const { return name && x && y && flip && params; }
};

// A function that reads a value starts on its first character, with the space before it already
// skipped, and leaves p_ just past its last one. enter must come before read_members or
// read_entries, which take the level off again at the closing bracket.
class Reader {
public:
    Reader(std::string_view text, int max_depth) : p_(text.data()), end_(text.data() + text.size()), max_depth_(max_depth) {}

    WorldRecord record() {
        skip_byte_order_mark();
        skip_space();
        // The top level must be an object; an empty text has no brace here and is refused too.
        if (peek() != '{') throw Refused{};
        WorldRecord record;
        record.fields = Json::object();
        enter();
        read_members([&](std::string key) { read_record_member(record, std::move(key)); });
        skip_space();
        // After the closing brace only space may follow, then the end or a zero byte: {} x is
        // refused.
        if (p_ != end_ && *p_ != '\0') throw Refused{};
        refuse_deep_tail();
        return record;
    }

private:
    // The end and a zero byte look the same here. Neither starts a token, so a text cut short is
    // refused at the next token it needs.
    char peek() const { return p_ < end_ ? *p_ : '\0'; }
    bool at_end() const { return p_ >= end_; }

    void expect(char c) {
        if (at_end() || *p_ != c) throw Refused{};
        ++p_;
    }

    void skip_space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }

    void skip_byte_order_mark() {
        // Any other first byte is left for record to judge; a mark begun but not completed is
        // refused.
        if (at_end() || static_cast<unsigned char>(*p_) != 0xEF) return;
        if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF) {
            throw Refused{};
        }
        p_ += 3;
    }

    // The parser takes a zero byte for the end of the text; the bytes after
    // it must still not nest too deep, brackets in quotes aside.
    void refuse_deep_tail() {
        // Starts from zero because the root object is closed by now; the limit is the same one.
        int level = 0;
        bool in_string = false;
        for (; p_ < end_; ++p_) {
            const char c = *p_;
            if (in_string) {
                if (c == '\\') {
                    ++p_;
                } else if (c == '"') {
                    in_string = false;
                }
                continue;
            }
            if (c == '"') {
                in_string = true;
            } else if (c == '[' || c == '{') {
                if (++level > max_depth_) throw Refused{};
            } else if (c == ']' || c == '}') {
                --level;
            }
        }
    }

    // Opens an object or a list: past its bracket, one level deeper.
    void enter() {
        // This also bounds the recursion, since every nested object or list passes here. With
        // max_depth_ 2, {"a":[1]} is read and {"a":[[1]]} is refused at its second square bracket.
        if (++depth_ > max_depth_) throw Refused{};
        ++p_;
    }

    // An object's members after its brace, through its closing brace;
    // `member` reads each value.
    template <class Member>
    void read_members(Member&& member) {
        skip_space();
        // An empty object is handled before the loop, which demands a key on each round; so a
        // comma before the closing brace, as in {"a":1,}, is refused.
        if (peek() == '}') {
            ++p_;
            --depth_;
            return;
        }
        for (;;) {
            skip_space();
            if (peek() != '"') throw Refused{};
            std::string key = read_string();
            skip_space();
            expect(':');
            skip_space();
            member(std::move(key));
            skip_space();
            if (peek() == ',') {
                ++p_;
                continue;
            }
            expect('}');
            --depth_;
            return;
        }
    }

    // A list's entries after its bracket, through its closing bracket.
    template <class Entry>
    void read_entries(Entry&& entry) {
        skip_space();
        // Only an empty list may close here; after a comma an entry must follow, so [1,] is
        // refused.
        if (peek() == ']') {
            ++p_;
            --depth_;
            return;
        }
        for (;;) {
            skip_space();
            entry();
            skip_space();
            if (peek() == ',') {
                ++p_;
                continue;
            }
            expect(']');
            --depth_;
            return;
        }
    }

    void read_record_member(WorldRecord& record, std::string key) {
        for (std::size_t i = 0; i < kThingLists.size(); ++i) {
            if (key != kThingLists[i]) continue;
            if (peek() != '[') {
                // A list key given twice counts as its last value, so records from an earlier list
                // must go when this value is no list.
                record.things[i].clear();
                record.fields[key] = read_value();
                return;
            }
            record.things[i] = read_thing_list();
            // The records themselves are in things; the empty list keeps the key present in
            // fields.
            record.fields[key] = Json::array();
            return;
        }
        record.fields[key] = read_value();
    }

    std::vector<ThingRecord> read_thing_list() {
        std::vector<ThingRecord> things;
        enter();
        read_entries([&] {
            if (peek() != '{') {
                // Not a thing, but it must be read to reach the next entry, and bad syntax inside
                // it still refuses the whole text.
                read_value();
                return;
            }
            ThingFields fields = read_thing();
            // A thing lacking one of its five fields is dropped alone; the rest of the list stays.
            if (fields.whole()) things.push_back(std::move(fields.thing));
        });
        return things;
    }

    ThingFields read_thing() {
        ThingFields f;
        enter();
        read_members([&](std::string key) {
            if (key == "name") {
                // Set anew for each value: "name":"a" followed by "name":3 leaves it false, and
                // the thing is dropped.
                f.name = peek() == '"';
                if (f.name) {
                    f.thing.name = read_string();
                } else {
                    read_value();
                }
            } else if (key == "pos_x") {
                f.x = read_real_or_skip(f.thing.position.x);
            } else if (key == "pos_y") {
                f.y = read_real_or_skip(f.thing.position.y);
            } else if (key == "flip_h") {
                f.flip = peek() == 't' || peek() == 'f';
                if (f.flip) {
                    // The first letter only chose this branch; read_literal checks the whole word,
                    // so tru refuses the text.
                    f.thing.flip_h = read_literal() == Literal::yes;
                } else {
                    read_value();
                }
            } else if (key == "params") {
                f.params = peek() == '{';
                if (f.params) {
                    // A second params object replaces the first one whole; their keys are not
                    // merged.
                    f.thing.params = read_params();
                } else {
                    read_value();
                }
            } else {
                read_value();
            }
        });
        return f;
    }

    Params read_params() {
        // An empty value marks a key whose last value was no number. Params cannot drop a key once
        // it is set, so duplicates are settled here first: {"hp":5,"speed":1,"hp":"x"} gives speed
        // alone, while {"hp":5,"speed":1,"hp":7} gives hp 7, then speed 1.
        std::vector<std::pair<std::string, std::optional<double>>> entries;
        enter();
        read_members([&](std::string key) {
            std::optional<double> value;
            double v = 0.0;
            if (read_real_or_skip(v)) value = v;
            for (auto& entry : entries) {
                if (entry.first != key) continue;
                entry.second = value;
                return;
            }
            entries.emplace_back(std::move(key), value);
        });
        Params params;
        for (const auto& [key, value] : entries) {
            if (value) params.set(key, *value);
        }
        return params;
    }

    bool starts_number() const {
        const char c = peek();
        return c == '-' || (c >= '0' && c <= '9');
    }

    // A number into `out`, true; any other value read past, false.
    bool read_real_or_skip(double& out) {
        if (!starts_number()) {
            read_value();
            return false;
        }
        // Whole numbers become doubles too, so one beyond 2^53 may be rounded.
        out = read_number().get<double>();
        return std::isfinite(out);
    }

    Json read_value() {
        const char c = peek();
        if (c == '{') {
            Json object = Json::object();
            auto& members = object.get_ref<Json::object_t&>();
            members.reserve(4);  // a tile's three keys, without growing
            enter();
            read_members([&](std::string key) {
                Json value = read_value();
                // A repeated key keeps its first place and takes the new value; emplace_back alone
                // would store it twice.
                const auto it = object.find(key);
                if (it != object.end()) {
                    *it = std::move(value);
                    return;
                }
                members.emplace_back(std::move(key), std::move(value));
            });
            return object;
        }
        if (c == '[') {
            Json list = Json::array();
            enter();
            read_entries([&] { list.push_back(read_value()); });
            return list;
        }
        if (c == '"') return read_string();
        if (starts_number()) return read_number();
        switch (read_literal()) {
            case Literal::yes: return true;
            case Literal::no: return false;
            case Literal::null: return nullptr;
        }
        throw Refused{};
    }

    enum class Literal { yes, no, null };

    Literal read_literal() {
        const auto take = [&](std::string_view word) {
            // The length is tested first so that the view stays inside the text. What follows the
            // word is left to the caller: truex fails where a comma or bracket is due.
            if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) {
                throw Refused{};
            }
            p_ += word.size();
        };
        switch (peek()) {
            case 't': take("true"); return Literal::yes;
            case 'f': take("false"); return Literal::no;
            case 'n': take("null"); return Literal::null;
            default: throw Refused{};
        }
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? as the parser reads it: a
    // whole number into the first integer type it fits, else a real; a real
    // too large for a double is refused.
    Json read_number() {
        const char* start = p_;
        const auto digits = [&] {
            const char* from = p_;
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            if (p_ == from) throw Refused{};
        };
        const bool negative = peek() == '-';
        if (negative) ++p_;
        // A leading zero stands alone: 012 stops after the 0, and the caller then refuses the 1.
        if (peek() == '0') {
            ++p_;
        } else {
            digits();
        }
        // A fraction or an exponent makes the number a real whatever its value: 3.0 and 1e2 are
        // not stored as integers.
        bool whole = true;
        if (peek() == '.') {
            ++p_;
            digits();
            whole = false;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++p_;
            if (peek() == '+' || peek() == '-') ++p_;
            digits();
            whole = false;
        }
        if (whole) {
            if (negative) {
                std::int64_t n = 0;
                if (std::from_chars(start, p_, n).ec == std::errc()) return n;
            } else {
                std::uint64_t n = 0;
                if (std::from_chars(start, p_, n).ec == std::errc()) return n;
            }
        }
        // Whole numbers that overflow 64 bits end up here as well: 18446744073709551615 stays an
        // integer, 18446744073709551616 becomes a double.
        return real(start, p_);
    }

    static Json real(const char* from, const char* to) {
        double d = 0.0;
        const auto r = std::from_chars(from, to, d);
        if (r.ec == std::errc::result_out_of_range) {
            // Past a double's range either way: strtod tells a tiny number
            // (read as zero or a denormal, as the parser does) from a huge one.
            const std::string copy(from, to);
            // strtod needs the terminator that the copy provides. 1e-400 comes back as 0 and is
            // kept; 1e400 comes back as infinity and is refused below.
            d = std::strtod(copy.c_str(), nullptr);
        } else if (r.ec != std::errc() || r.ptr != to) {
            throw Refused{};
        }
        if (!std::isfinite(d)) throw Refused{};
        return d;
    }

    static int hex_digit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw Refused{};
    }

    unsigned read_hex4() {
        if (end_ - p_ < 4) throw Refused{};
        unsigned u = 0;
        // The highest digit comes first: 00e9 runs through 0, 0, 14 and then 14 * 16 + 9 = 233.
        for (int i = 0; i < 4; ++i) u = u * 16 + static_cast<unsigned>(hex_digit(*p_++));
        return u;
    }

    // Each byte after the first carries six bits, and the first byte's top bits tell the length:
    // 0xE9 becomes C3 A9.
    static void append_utf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    void read_escape(std::string& out) {
        if (at_end()) throw Refused{};
        const char c = *p_++;
        switch (c) {
            case '"': out += '"'; return;
            case '\\': out += '\\'; return;
            case '/': out += '/'; return;
            case 'b': out += '\b'; return;
            case 'f': out += '\f'; return;
            case 'n': out += '\n'; return;
            case 'r': out += '\r'; return;
            case 't': out += '\t'; return;
            case 'u': break;
            default: throw Refused{};
        }
        unsigned cp = read_hex4();
        if (cp >= 0xDC00 && cp <= 0xDFFF) throw Refused{};  // a low half with no high one
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') throw Refused{};
            p_ += 2;
            const unsigned low = read_hex4();
            if (low < 0xDC00 || low > 0xDFFF) throw Refused{};
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        append_utf8(out, cp);
    }

    // One UTF-8 sequence of two to four bytes, as RFC 3629 allows them.
    void read_utf8(std::string& out) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(p_[i]); };
        const unsigned char lead = byte(0);
        int more = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            // E0 and F0 raise the lower bound to shut out overlong forms; ED and F4 lower the
            // upper bound to shut out surrogate halves and code points past 0x10FFFF.
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            throw Refused{};
        }
        // The sequence takes more + 1 bytes, so this must come before the first look past the lead
        // byte.
        if (end_ - p_ <= more) throw Refused{};
        if (byte(1) < lo || byte(1) > hi) throw Refused{};
        for (int i = 2; i <= more; ++i) {
            if (byte(static_cast<std::size_t>(i)) < 0x80 || byte(static_cast<std::size_t>(i)) > 0xBF) throw Refused{};
        }
        out.append(p_, static_cast<std::size_t>(more + 1));
        p_ += more + 1;
    }

    std::string read_string() {
        ++p_;  // the opening quote
        std::string out;
        for (;;) {
            const char* run = p_;
            while (p_ < end_) {
                // Unsigned, because a plain char may be negative from 0x80 up and would then pass
                // for a control character.
                const auto c = static_cast<unsigned char>(*p_);
                if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
                ++p_;
            }
            // Plain ASCII is copied a run at a time; the byte that ended the run decides what
            // comes next.
            out.append(run, static_cast<std::size_t>(p_ - run));
            if (at_end()) throw Refused{};
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return out;
            }
            // A raw newline or tab inside quotes is refused; it has to be written as an escape.
            if (c < 0x20) throw Refused{};
            if (c == '\\') {
                ++p_;
                read_escape(out);
            } else {
                read_utf8(out);
            }
        }
    }

    const char* p_;
    const char* end_;
    int max_depth_;
    // How many objects and lists are open at p_; back to 0 once the root has closed.
    int depth_ = 0;
};

}  // namespace

std::optional<WorldRecord> read_save_text(std::string_view text, int max_depth) {
    try {
        // The record comes back complete or not at all. Only Refused is caught, so a failed
        // allocation still reaches the caller as an exception.
        return Reader(text, max_depth).record();
    } catch (const Refused&) {
        return std::nullopt;
    }
}

}  // namespace sprout::game

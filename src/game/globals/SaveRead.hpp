#pragma once
// The save file read straight into a record: the thing lists into thing
// records, every other key into Json, with no document built per thing. It
// takes exactly the texts nlohmann's parser takes (a UTF-8 byte order mark
// first, escapes, surrogate pairs, numbers that fit a real, a zero byte
// ending the text), and only an object whose brackets, after the zero byte
// too, nest at most `max_depth` deep.
//
// A thing list's entry a thing could not be rebuilt from (not an object; a
// name that is no text; a position that is no number; a flip that is no
// truth value; params that are no object) is left out, and params that are
// no number are dropped. A key given twice keeps its first place and its
// last value, as the parser's documents do. A thing list that is no list
// stays in `fields` as read, its records empty.

#include <optional>
#include <string_view>

#include "game/globals/SaveText.hpp"

namespace sprout::game {

std::optional<WorldRecord> read_save_text(std::string_view text, int max_depth);

}  // namespace sprout::game

/*
 * Echoes each line before storing it, since the move gives its text away.
 */
#include "game/globals/ErrorLog.hpp"

#include <cstdio>

namespace sprout::game {

void ErrorLog::write(std::string line) {
    if (echo) std::fprintf(stderr, "sprout: %s\n", line.c_str());
    lines_.push_back(std::move(line));
}

}  // namespace sprout::game

#pragma once
// The whole load path as the fuzzer drives it: a save text starts a world,
// which runs a few frames and saves; that save must start a world which
// saves the very same text. Shared by the fuzzer and the replay test, so a
// crasher found once stays fixed.

#include <string>
#include <string_view>

namespace sprout::fuzz {

// Empty when the round trip holds, otherwise what went wrong. A crash or a
// sanitizer report is the other way it fails.
std::string load_round_trip(std::string_view save_text);

}  // namespace sprout::fuzz

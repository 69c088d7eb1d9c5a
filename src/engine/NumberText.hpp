#pragma once
// Real numbers as text and back: the shortest digits that read back as the
// same double, and a reader of the same grammar as std::from_chars. The
// browser's C++ library has neither for doubles, so a portable version
// stands beside the standard one and the two are tested against each other.

#include <charconv>
#include <string_view>

namespace sprout::engine {

// Writes d in std::to_chars' plain shortest form ("0.1", "1e+22", "-5e-324")
// into [first, last); returns the end, or nullptr when it does not fit.
char* write_shortest(char* first, char* last, double d);
// Reads a decimal real (also "inf", "nan") as std::from_chars does with the
// general format: no leading space or '+', no hexadecimal.
std::from_chars_result read_real(const char* first, const char* last, double& value);

// The portable versions, built on every system so tests can compare them.
namespace portable {
char* write_shortest(char* first, char* last, double d);
std::from_chars_result read_real(const char* first, const char* last, double& value);
}  // namespace portable

}  // namespace sprout::engine

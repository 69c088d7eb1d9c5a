// The portable number writer and reader must give exactly what the standard
// library gives, since the browser's build uses them for every save.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/NumberText.hpp"
#include "engine/Random.hpp"

namespace sprout::engine {
namespace {

// With no format argument, std::to_chars writes the shortest text that reads back to the same
// double, at most 24 characters, so 64 leave ample room and the error code needs no check.
std::string standard_text(double d) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    // Nothing ends the text with a null, so its length comes from r.ptr.
    return std::string(buf, r.ptr);
}

// A null end becomes "<no room>", which matches no standard text, so a refusal fails the
// comparison instead of building a string from a null pointer.
std::string portable_text(double d) {
    char buf[64];
    char* end = portable::write_shortest(buf, buf + sizeof buf, d);
    return end ? std::string(buf, end) : "<no room>";
}

double bits_to_double(std::uint64_t bits) {
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Built once, on the first call, so the returned reference stays valid for both tests that walk
// it.
const std::vector<double>& hard_doubles() {
    static const std::vector<double> table = {
        0.0, -0.0, 1.0, -1.0, 0.1, 0.2, 0.3, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 123.456, 1e-7, 1.5e-7, 1e-5, 1e-4,
        0.001, 1e4, 1e5, 1e15, 1e16, 1e17, 1e21, 1e22, 1e23, 123456789012345680.0, 9007199254740993.0,
        5e-324, 1e-323, 2.2250738585072009e-308, 2.2250738585072014e-308, 1.7976931348623157e308,
        4.9406564584124654e-324, 9.5e-5, 0.000123, 1234567.0, 0.5, 0.25, 1.5, 100.0, 3.14159, -2.75,
        // Powers of two, where the interval below is half the one above.
        std::ldexp(1.0, -1074), std::ldexp(1.0, -1022), std::ldexp(1.0, -100), std::ldexp(1.0, 54),
        std::ldexp(1.0, 60), std::ldexp(1.0, 83), std::ldexp(1.0, 196), std::ldexp(1.0, 1023),
        std::ldexp(1.0, -50), 9007199254740992.0, 18014398509481984.0,
        // Numbers whose rounded digits miss and whose neighbour reads back.
        bits_to_double(0x4410000000000000), bits_to_double(0x0010000000000000), bits_to_double(0x7fefffffffffffff),
        1.0e23, 8.41e21, 5.0e-310, 6.0221e23, 299792458.0, 1.7e-5, 449.0 / 60.0, 720.5, -112.375};
    return table;
}

TEST(NumberText, PortableWriterMatchesTheStandardOnHardDoubles) {
    for (const double d : hard_doubles()) EXPECT_EQ(portable_text(d), standard_text(d)) << std::hexfloat << d;
}

TEST(NumberText, PortableWriterMatchesTheStandardOnEveryPowerOfTwoAndRandomBits) {
    // These are the exponents of the smallest subnormal and the largest finite power of two, so
    // ldexp is exact for all 2098 values.
    for (int e = -1074; e <= 1023; ++e) {
        const double d = std::ldexp(1.0, e);
        ASSERT_EQ(portable_text(d), standard_text(d)) << "2^" << e;
    }
    // The fixed seed repeats the same numbers each run, so a failure can be reproduced.
    Random random(20);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = (static_cast<std::uint64_t>(random.next_u32()) << 32) | random.next_u32();
        const double d = bits_to_double(bits);
        // An exponent field of all ones means infinity or NaN; skipping it also skips this round's
        // world number.
        if (!std::isfinite(d)) continue;
        ASSERT_EQ(portable_text(d), standard_text(d)) << std::hexfloat << d;
        // The world's own numbers: positions and times with a few decimals.
        const double world = static_cast<double>(static_cast<std::int32_t>(random.next_u32() % 400000) - 200000) / 64.0;
        // The subtraction wraps in unsigned arithmetic and the cast brings the sign back: a
        // remainder of 0 gives -200000, hence -3125.
        ASSERT_EQ(portable_text(world), standard_text(world)) << world;
    }
}

TEST(NumberText, PortableWriterReadsBackExactlyAndRefusesASmallBuffer) {
    for (const double d : hard_doubles()) {
        const std::string text = portable_text(d);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        // Comparing bytes tells -0.0 from 0.0, which == would call equal.
        EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0) << text;
    }
    char small[3];
    // "0.125" needs five characters and the buffer holds three, so the writer must return null.
    EXPECT_EQ(portable::write_shortest(small, small + sizeof small, 0.125), nullptr);
    EXPECT_EQ(portable_text(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(portable_text(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(NumberText, PortableReaderMatchesTheStandard) {
    // The pairs at the limits straddle a rounding point: 2.4703282292062328e-324 is just over half
    // the smallest subnormal and rounds up to it, while the one ending in 27 is just under.
    const std::vector<std::string> texts = {
        "0", "-0", "1", "1.5", "-2.25", ".5", "5.", "-.5", ".", "-", "", "+1", " 1", "1e5", "1E5", "1e+5", "1e-5",
        "1e", "1e+", "2.5e-3x", "12abc", "0x10", "-0x1p3", "inf", "-inf", "Infinity", "infin", "nan", "NaN",
        "nan(123)", "nan(", "1e400", "-1e400", "1e-400", "4.9406564584124654e-324", "2.4703282292062328e-324",
        "2.4703282292062327e-324", "1.7976931348623157e308", "1.7976931348623159e308", "0.1000000000000000055511151231257827",
        "9007199254740993", "123456789012345678901234567890", "00012.50", "1..2", "e5", "720", "449.99999999999994"};
    for (const std::string& text : texts) {
        const char* first = text.data();
        const char* last = first + text.size();
        // No text here reads as -7, so a reader that writes its output on a failure where the
        // other leaves it alone is caught below.
        double standard = -7.0, mine = -7.0;
        const auto s = std::from_chars(first, last, standard);
        const auto p = portable::read_real(first, last, mine);
        EXPECT_EQ(p.ec, s.ec) << '"' << text << '"';
        // The stopping point counts too: "2.5e-3x" stops after 6 characters, and "1e" after 1,
        // since an exponent without digits is not part of the number.
        EXPECT_EQ(p.ptr - first, s.ptr - first) << '"' << text << '"';
        // NaNs can differ in sign and payload bits, so here only being NaN is compared.
        if (std::isnan(standard)) {
            EXPECT_TRUE(std::isnan(mine)) << text;
        } else {
            EXPECT_EQ(std::memcmp(&mine, &standard, sizeof mine), 0) << '"' << text << "\" " << mine << " vs " << standard;
        }
    }
}

}  // namespace
}  // namespace sprout::engine

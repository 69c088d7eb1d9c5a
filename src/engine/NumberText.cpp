#include "engine/NumberText.hpp"

// The portable writer asks printf for the correctly rounded digits at each
// length from 1 to 17 and keeps the first length whose text reads back as
// the same double. Near a power of two the rounding interval is lopsided, so
// the rounded digits' neighbours are tried too, the nearest that reads back
// winning. The reader checks the grammar itself and hands the accepted text
// to strtod, which rounds correctly.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sprout::engine {

namespace portable {

namespace {

struct Decimal {
    std::uint64_t digits = 0;  // no trailing zeros
    int exponent = 0;          // value = digits × 10^exponent
};

double value_of(std::uint64_t digits, int exponent) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(digits), exponent);
    return std::strtod(text, nullptr);
}

// The correctly rounded `length` digits of d (positive, finite).
Decimal rounded(double d, int length) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", length - 1, d);
    Decimal out;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p != '.') out.digits = out.digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    out.exponent = std::atoi(p + 1) - (length - 1);
    return out;
}

Decimal trimmed(Decimal x) {
    while (x.digits != 0 && x.digits % 10 == 0) {
        x.digits /= 10;
        ++x.exponent;
    }
    return x;
}

std::uint64_t power_of_ten(int n) {
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

Decimal shortest(double d) {
    for (int length = 1; length < 17; ++length) {
        const Decimal near = rounded(d, length);
        if (value_of(near.digits, near.exponent) == d) return trimmed(near);
        // Only a neighbour on the wide side of the interval can still read back;
        // below 10…0 comes 9…9 one place further down.
        const std::uint64_t low = power_of_ten(length - 1);
        const Decimal below = near.digits == low ? Decimal{low * 10 - 1, near.exponent - 1}
                                                 : Decimal{near.digits - 1, near.exponent};
        for (const Decimal& other : {below, Decimal{near.digits + 1, near.exponent}}) {
            if (value_of(other.digits, other.exponent) == d) return trimmed(other);
        }
    }
    return trimmed(rounded(d, 17));
}

int digit_count(std::uint64_t n) {
    int count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

// The plain form is chosen when it is no longer than the scientific one.
// A whole number in the plain form is written with all its exact digits,
// not the shortest digits padded with zeros, as the standard writer does.
std::string format(const Decimal& x, double d) {
    const std::string digits = std::to_string(x.digits);
    const int n = static_cast<int>(digits.size());
    const int sci_exponent = x.exponent + n - 1;
    const int abs_exponent = sci_exponent < 0 ? -sci_exponent : sci_exponent;
    const int sci_length = n + (n > 1 ? 1 : 0) + 2 + (abs_exponent < 10 ? 2 : digit_count(abs_exponent));
    int plain_length = 0;
    if (x.exponent >= 0) {
        plain_length = n + x.exponent;
    } else if (sci_exponent >= 0) {
        plain_length = n + 1;
    } else {
        plain_length = 1 - sci_exponent + n;
    }
    if (plain_length <= sci_length) {
        if (x.exponent > 0) {
            char whole[320];
            std::snprintf(whole, sizeof whole, "%.0f", d);
            return whole;
        }
        if (x.exponent == 0) return digits;
        if (sci_exponent >= 0) {
            const auto point = static_cast<std::size_t>(sci_exponent + 1);
            std::string out = digits.substr(0, point);
            out += '.';
            out.append(digits, point);
            return out;
        }
        std::string out = "0.";
        out.append(static_cast<std::size_t>(-sci_exponent - 1), '0');
        out += digits;
        return out;
    }
    // Appended piece by piece: GCC 12 at -O3 warns (wrongly) on a
    // concatenation of temporaries here.
    std::string out = digits.substr(0, 1);
    if (n > 1) {
        out += '.';
        out.append(digits, 1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", sci_exponent < 0 ? '-' : '+', abs_exponent);
    return out + tail;
}

std::string text_of(double d) {
    if (std::isnan(d)) return std::signbit(d) ? "-nan" : "nan";
    const std::string sign = std::signbit(d) ? "-" : "";
    if (std::isinf(d)) return sign + "inf";
    if (d == 0) return sign + "0";
    return sign + format(shortest(std::fabs(d)), std::fabs(d));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

const char* skip_digits(const char* p, const char* last) {
    while (p != last && is_digit(*p)) ++p;
    return p;
}

bool starts_with_word(const char* p, const char* last, std::string_view word) {
    if (static_cast<std::size_t>(last - p) < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = p[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != word[i]) return false;
    }
    return true;
}

// The end of "inf", "infinity", "nan" or "nan(chars)" at p, or p.
const char* special_end(const char* p, const char* last) {
    if (starts_with_word(p, last, "infinity")) return p + 8;
    if (starts_with_word(p, last, "inf")) return p + 3;
    if (!starts_with_word(p, last, "nan")) return p;
    const char* end = p + 3;
    if (end == last || *end != '(') return end;
    const char* q = end + 1;
    while (q != last && (is_digit(*q) || *q == '_' || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z'))) ++q;
    return (q != last && *q == ')') ? q + 1 : end;
}

// The end of the longest decimal number at p, or p when there is none.
const char* number_end(const char* p, const char* last) {
    const char* q = skip_digits(p, last);
    const bool whole = q != p;
    bool fraction = false;
    if (q != last && *q == '.') {
        const char* after = skip_digits(q + 1, last);
        fraction = after != q + 1;
        if (whole || fraction) q = after;
    }
    if (!whole && !fraction) return p;
    if (q != last && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        const char* exponent_end = skip_digits(e, last);
        if (exponent_end != e) q = exponent_end;
    }
    return q;
}

}  // namespace

char* write_shortest(char* first, char* last, double d) {
    const std::string text = text_of(d);
    if (static_cast<std::size_t>(last - first) < text.size()) return nullptr;
    std::memcpy(first, text.data(), text.size());
    return first + text.size();
}

std::from_chars_result read_real(const char* first, const char* last, double& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* end = special_end(p, last);
    const bool special = end != p;
    if (!special) end = number_end(p, last);
    if (end == p) return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    errno = 0;
    const double parsed = std::strtod(text.c_str(), nullptr);
    // Too large, or so small that nothing of it is left: out of range, as the standard reader says.
    if (!special && errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc{}};
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)
char* write_shortest(char* first, char* last, double d) {
    const auto r = std::to_chars(first, last, d);
    return r.ec == std::errc{} ? r.ptr : nullptr;
}
std::from_chars_result read_real(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
char* write_shortest(char* first, char* last, double d) { return portable::write_shortest(first, last, d); }
std::from_chars_result read_real(const char* first, const char* last, double& value) {
    return portable::read_real(first, last, value);
}
#endif

}  // namespace sprout::engine

#pragma once
// Saturating number conversions shared by every layer: rule documents and
// saved files may hold absurd numbers, and converting those out of the int
// range is undefined behaviour. Each helper maps NaN to 0 and clamps to the
// int range.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace core {

inline int saturateInt(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Truncation toward zero.
inline int truncToInt(double x) {
    if (std::isnan(x)) return 0;
    const double t = std::trunc(x);
    if (t >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (t <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(t);
}

// A decimal integer read as atoi reads one (leading blanks, an optional sign,
// the digits up to the first other character, 0 when there are none), with
// values beyond the int range saturated to its limits instead of undefined.
inline int parseIntSaturating(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long magnitude = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min(limit, magnitude * 10 + (text[i] - '0'));
    return saturateInt(negative ? -magnitude : magnitude);
}

inline int floorToInt(double x) { return truncToInt(std::floor(x)); }
inline int ceilToInt(double x) { return truncToInt(std::ceil(x)); }

inline int addSaturating(int a, int b) { return saturateInt(static_cast<long long>(a) + b); }

// a / b rounded toward negative infinity; 0 when b is 0 (a divisor read from
// a document must never crash the game).
inline long long floorDivOrZero(long long a, long long b) {
    if (b == 0) return 0;
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// a / b as a real number; 0 when b is 0 or the quotient is not a number.
inline double ratioOrZero(double a, double b) {
    if (b == 0.0) return 0.0;
    const double q = a / b;
    return std::isnan(q) ? 0.0 : q;
}

// A JSON number as an int: floating values truncated toward zero, values
// beyond the int range clamped. A value that is not a number goes to the
// library, which raises its usual type error.
inline int jsonToInt(const nlohmann::json& j) {
    if (j.is_number_float()) return truncToInt(j.get<double>());
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(v);
    }
    if (j.is_number_integer()) return saturateInt(j.get<std::int64_t>());
    return j.get<int>();
}

// Checked readers for stored state, where an absurd number must be refused
// rather than clamped. Each returns false for a number that is not finite or
// does not fit the target; a value that is not a number (booleans read as 0
// or 1) goes to the library, which raises its usual type error.
inline bool jsonToIntChecked(const nlohmann::json& j, int& out) {
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d)) return false;
        const double t = std::trunc(d);
        if (t < static_cast<double>(INT_MIN) || t > static_cast<double>(INT_MAX)) return false;
        out = static_cast<int>(t);
        return true;
    }
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    out = j.get<int>();
    return true;
}

// A JSON number quoted in a message about it: the int jsonToInt makes of it
// when that is the number itself (a fraction truncated, as read), else the
// number as the document gives it, never the clamped limit: -2147483649 and
// 9223372036854775807 are quoted so, not as -2147483648 and 2147483647.
// Anything else as the library writes it.
inline std::string jsonIntText(const nlohmann::json& j) {
    int v = 0;
    if (j.is_number() && jsonToIntChecked(j, v)) return std::to_string(v);
    return j.dump();
}

// An unsigned count up to `max`: negative, fractional-out-of-range and
// non-finite values are refused.
inline bool jsonToUnsignedChecked(const nlohmann::json& j, std::uint64_t max, std::uint64_t& out) {
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d)) return false;
        const double t = std::trunc(d);
        if (t < 0.0 || t >= 18446744073709551616.0 || static_cast<std::uint64_t>(t) > max) return false;
        out = static_cast<std::uint64_t>(t);
        return true;
    }
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > max) return false;
        out = v;
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < 0 || static_cast<std::uint64_t>(v) > max) return false;
        out = static_cast<std::uint64_t>(v);
        return true;
    }
    out = j.get<std::uint64_t>();
    return out <= max;
}

// A finite double; integers convert exactly as far as a double can hold them.
inline bool jsonToDoubleChecked(const nlohmann::json& j, double& out) {
    const double d = j.get<double>();
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
}

}  // namespace core

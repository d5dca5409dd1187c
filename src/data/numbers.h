#pragma once
// Saturating number conversions shared by every layer: rule documents and
// saved files may hold absurd numbers, and converting those out of the int
// range is undefined behaviour. Each helper maps NaN to 0 and clamps to the
// int range.
#include <climits>
#include <cmath>
#include <cstdint>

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

}  // namespace core

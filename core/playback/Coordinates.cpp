#include "core/playback/Coordinates.h"

#include <bit>
#include <limits>

namespace pressark::playback {

namespace {

using u128 = unsigned __int128;

int bitLength(u128 v) {
    const auto hi = static_cast<std::uint64_t>(v >> 64);
    if (hi) return 128 - std::countl_zero(hi);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

// v / 2^shift rounded to nearest, ties to even; shift >= 1.
u128 shiftRoundEven(u128 v, int shift) {
    if (shift >= 128) return 0;
    const u128 kept = v >> shift;
    const u128 rest = v - (kept << shift);
    const u128 half = u128{1} << (shift - 1);
    if (rest > half || (rest == half && (kept & 1))) return kept + 1;
    return kept;
}

// A non-negative value mantissa * 2^exponent.
struct Extended {
    u128 mantissa;
    int exponent;
};

// Rounds the mantissa to 64 significant bits, as the x87 extended format holds them.
Extended toExtended(Extended x) {
    const int excess = bitLength(x.mantissa) - 64;
    if (excess <= 0) return x;
    x.mantissa = shiftRoundEven(x.mantissa, excess);
    x.exponent += excess;
    if (bitLength(x.mantissa) > 64) {  // rounding carried into a 65th bit: exact to halve
        x.mantissa >>= 1;
        x.exponent += 1;
    }
    return x;
}

}  // namespace

std::int32_t absoluteCoordinate(std::int32_t p, int extent) {
    if (extent <= 0) return 0;

    // q = 65535 / extent. The scaled quotient has at least 80 significant bits; a sticky bit
    // below it stands for a non-zero remainder, so the rounding sees ties correctly.
    constexpr int kScale = 96;
    const u128 numerator = u128{65535} << kScale;
    const u128 quotient = numerator / static_cast<unsigned>(extent);
    const bool inexact = numerator % static_cast<unsigned>(extent) != 0;
    const Extended q = toExtended({(quotient << 1) | (inexact ? 1 : 0), -kScale - 1});

    // p * q; the magnitude is rounded, ties to even are symmetric in the sign.
    const bool negative = p < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(p))
                 : static_cast<std::uint64_t>(p);
    const Extended product = toExtended({q.mantissa * magnitude, q.exponent});

    // To an integer, ties to even.
    u128 whole;
    if (product.exponent >= 0) {
        if (product.mantissa != 0 && bitLength(product.mantissa) + product.exponent > 40)
            whole = u128{1} << 40;  // far beyond any 32-bit value
        else
            whole = product.mantissa << product.exponent;
    } else {
        whole = shiftRoundEven(product.mantissa, -product.exponent);
    }

    constexpr auto kMax = static_cast<u128>(std::numeric_limits<std::int32_t>::max());
    if (!negative) return whole <= kMax ? static_cast<std::int32_t>(whole) : 65535;
    if (whole <= kMax) return -static_cast<std::int32_t>(whole);
    if (whole == kMax + 1) return std::numeric_limits<std::int32_t>::min();
    return 0;
}

}  // namespace pressark::playback

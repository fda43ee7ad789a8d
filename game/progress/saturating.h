#pragma once
// Sums and products for stored balances: a result past the ends of a 32-bit integer stops at
// the end it passed, so a balance never wraps round to the other sign.
#include <limits>

namespace sh {

inline int saturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline int saturatingMul(int a, int b) {
    int product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) == (b < 0) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

} // namespace sh

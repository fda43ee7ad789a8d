// Numbers as text: the printf/strtod road the browser build takes must write what to_chars
// writes (the settings and config files hold these texts) and read back what it wrote.
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace sh {
namespace {

template <class T>
std::string toChars(T value) {
    char text[64];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

template <class T>
const T nastyValues[] = {
    T(0),
    -T(0),
    T(1),
    T(-1),
    T(0.1),
    T(1) / T(3),
    T(2) / T(3),
    T(1e-7),
    T(100),
    T(1e5),
    T(123456),
    T(250),
    T(2.5),
    T(0.3),
    T(1e21),
    T(1e22),
    T(-1.5e-5),
    T(9.999999e-5),
    T(1234567.0),
    T(0.000123),
    T(3.14159265358979),
    std::numeric_limits<T>::min(),
    std::numeric_limits<T>::max(),
    std::numeric_limits<T>::lowest(),
    std::numeric_limits<T>::epsilon(),
    std::numeric_limits<T>::denorm_min(),
    std::numeric_limits<T>::min() / T(3),
    // Powers of two have a rounding interval wider on one side than the other.
    std::ldexp(T(1), 60),
    std::ldexp(T(1), -30),
    std::ldexp(T(1), sizeof(T) == 4 ? 90 : 900),
    T(0.5),
    std::numeric_limits<T>::infinity(),
    -std::numeric_limits<T>::infinity(),
};

template <class T>
void expectSameAsToChars() {
    for (const T value : nastyValues<T>) {
        const std::string text = number_text_fallback::shortest(value);
        EXPECT_EQ(text, toChars(value)) << "for " << static_cast<double>(value);
        T back{};
        ASSERT_TRUE(number_text_fallback::parse(text, back)) << text;
        if (std::isfinite(value)) {
            EXPECT_EQ(back, value) << text;
            EXPECT_EQ(std::signbit(back), std::signbit(value)) << text;
        }
        EXPECT_EQ(shortestText(value), toChars(value));
    }
}

TEST(NumberText, FallbackWritesWhatToCharsWrites) {
    expectSameAsToChars<double>();
    expectSameAsToChars<float>();
}

// A sweep of ordinary values: every build writes the settings' volumes and scales the same.
TEST(NumberText, FallbackMatchesOverASweep) {
    for (int i = -2000; i <= 2000; ++i) {
        const double d = i * 0.0137 + i * i * 1e-3;
        EXPECT_EQ(number_text_fallback::shortest(d), toChars(d));
        const float f = static_cast<float>(d) / 7.0f;
        EXPECT_EQ(number_text_fallback::shortest(f), toChars(f));
    }
}

// At a power of two the nearest digits can fall outside the value's rounding interval, and a
// neighbour one unit away is the shortest text: every one of them, as to_chars writes it.
TEST(NumberText, FallbackMatchesAtEveryPowerOfTwo) {
    for (int e = std::numeric_limits<double>::min_exponent - 53; e < std::numeric_limits<double>::max_exponent; ++e)
        EXPECT_EQ(number_text_fallback::shortest(std::ldexp(1.0, e)), toChars(std::ldexp(1.0, e))) << "2^" << e;
    for (int e = std::numeric_limits<float>::min_exponent - 24; e < std::numeric_limits<float>::max_exponent; ++e)
        EXPECT_EQ(number_text_fallback::shortest(std::ldexp(1.0f, e)), toChars(std::ldexp(1.0f, e))) << "2^" << e;
}

TEST(NumberText, NotANumberKeepsItsSign) {
    EXPECT_EQ(number_text_fallback::shortest(std::numeric_limits<double>::quiet_NaN()),
              toChars(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(number_text_fallback::shortest(-std::numeric_limits<float>::quiet_NaN()),
              toChars(-std::numeric_limits<float>::quiet_NaN()));
}

// The readers take what from_chars takes and refuse what it refuses.
TEST(NumberText, ParseAcceptsAndRefusesAsFromChars) {
    const struct {
        const char* text;
        bool read;
        float value;
    } cases[] = {
        {"1", true, 1.0f},
        {"-0.25", true, -0.25f},
        {".5", true, 0.5f},
        {"1e3", true, 1000.0f},
        {"2.5E-1", true, 0.25f},
        {"0.1", true, 0.1f},
        {"", false, 0},
        {"-", false, 0},
        {"+1", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"1x", false, 0},
        {"0x10", false, 0},
        {"abc", false, 0},
        {"1e999", false, 0},
    };
    for (const auto& c : cases) {
        float fallback = -7, library = -7;
        EXPECT_EQ(number_text_fallback::parse(c.text, fallback), c.read) << '"' << c.text << '"';
        EXPECT_EQ(parseNumber(c.text, library), c.read) << '"' << c.text << '"';
        if (c.read) {
            EXPECT_EQ(fallback, c.value) << c.text;
            EXPECT_EQ(library, c.value) << c.text;
        } else {
            EXPECT_EQ(fallback, -7) << "a refused text leaves the value alone: " << c.text;
            EXPECT_EQ(library, -7) << c.text;
        }
    }
}

} // namespace
} // namespace sh

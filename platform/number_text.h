#pragma once
// Numbers as text and back, the way std::to_chars/from_chars write and read them: the shortest
// text that reads back as the same value, fixed or scientific, whichever is shorter. The
// settings and config files store these texts, so every build must write the same ones.
// Some C++ libraries (the browser build's) have only the integer overloads; there the texts
// are made from printf/strtod, which in the "C" locale give the same characters.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace sh {

// The printf/strtod road. Always compiled, so the native tests can hold it to to_chars.
namespace number_text_fallback {

template <class T>
T readBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, nullptr);
    else return std::strtod(text, nullptr);
}

// `digits` significant digits d.ddd and a power of ten, laid out fixed or scientific,
// whichever is shorter; fixed on a tie (as to_chars decides). A whole number written fixed
// shows all its digits exactly, as printf's %.0f, not the shortest digits padded with zeros.
inline std::string layOut(bool negative, const std::string& digits, int exponent, double value) {
    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += tail;
    const int count = static_cast<int>(digits.size());
    std::string fixed;
    if (exponent >= count - 1) {
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        fixed = whole;
    }
    else if (exponent >= 0) fixed = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    else fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    return (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
}

// Splits printf's "%.*e" text "-d.ddde+XX" into its digits and exponent.
inline void splitScientific(const char* text, std::string& digits, int& exponent) {
    digits.clear();
    const char* p = text + (*text == '-' ? 1 : 0);
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    exponent = *p == 'e' ? std::atoi(p + 1) : 0;
}

template <class T>
std::string shortest(T value) {
    const bool negative = std::signbit(value);
    if (std::isnan(value)) return negative ? "-nan" : "nan";
    if (std::isinf(value)) return negative ? "-inf" : "inf";
    constexpr int mostDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    char text[64];
    std::string digits;
    int exponent = 0;
    for (int count = 1; count <= mostDigits; ++count) {
        std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
        if (readBack<T>(text) == value) {
            splitScientific(text, digits, exponent);
            return layOut(negative, digits, exponent, static_cast<double>(value));
        }
        // The nearest `count` digits can miss the value's rounding interval at a power of two,
        // where the interval is wider on one side; a neighbour one unit away may still land in it.
        splitScientific(text, digits, exponent);
        const std::uint64_t nearest = std::strtoull(digits.c_str(), nullptr, 10);
        for (const std::uint64_t next : {nearest + 1, nearest - 1}) {
            std::string nextDigits = std::to_string(next);
            if (nextDigits.size() != digits.size() || nextDigits[0] == '0') continue;
            std::snprintf(text, sizeof text, "%s%c.%se%d", negative ? "-" : "", nextDigits[0], nextDigits.c_str() + 1,
                          exponent);
            if (readBack<T>(text) == value) {
                while (nextDigits.size() > 1 && nextDigits.back() == '0') nextDigits.pop_back();
                return layOut(negative, nextDigits, exponent, static_cast<double>(value));
            }
        }
    }
    std::snprintf(text, sizeof text, "%.*e", mostDigits - 1, static_cast<double>(value));
    splitScientific(text, digits, exponent);
    return layOut(negative, digits, exponent, static_cast<double>(value));
}

// from_chars' plain reading: the whole text a decimal number (no blank, no '+', no hex), a
// value too large for the type refused.
template <class T>
bool parse(std::string_view text, T& out) {
    const std::string_view body = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
    if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body[0])) || body[0] == '.' || body[0] == 'i' ||
                          body[0] == 'I' || body[0] == 'n' || body[0] == 'N'))
        return false;
    if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const T value = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(copy.c_str(), &end))
                                               : static_cast<T>(std::strtod(copy.c_str(), &end));
    if (end != copy.c_str() + copy.size()) return false;
    if (errno == ERANGE && std::isinf(value)) return false;
    out = value;
    return true;
}

} // namespace number_text_fallback

#if defined(__cpp_lib_to_chars)

template <class T>
std::string shortestText(T value) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : number_text_fallback::shortest(value);
}

template <class T>
bool parseNumber(std::string_view text, T& out) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

#else

template <class T>
std::string shortestText(T value) {
    return number_text_fallback::shortest(value);
}

template <class T>
bool parseNumber(std::string_view text, T& out) {
    return number_text_fallback::parse(text, out);
}

#endif

} // namespace sh

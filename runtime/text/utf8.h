#pragma once
// UTF-8 to code points. Text comes from scene files and translations, so any byte that does not
// start a well-formed sequence (stray continuation bytes, overlong forms, surrogates, values past
// U+10FFFF, a sequence cut short) becomes one U+FFFD and decoding carries on after it.
#include <string>
#include <string_view>

namespace sh {

inline constexpr char32_t replacementCharacter = 0xFFFD;

std::u32string decodeUtf8(std::string_view bytes);

} // namespace sh

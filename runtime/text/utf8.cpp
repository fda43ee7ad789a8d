/*
 * Decodes in one pass: the lead byte gives the sequence length, its first payload bits and the
 * smallest value that length may encode, and continuation bytes add six bits each. Every turn of
 * the loop consumes at least one byte, so it ends on any input.
 */
#include "runtime/text/utf8.h"

namespace sh {

std::u32string decodeUtf8(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0, min = 0;
        if ((b0 & 0xE0) == 0xC0)
            length = 2, cp = b0 & 0x1F, min = 0x80;
        else if ((b0 & 0xF0) == 0xE0)
            length = 3, cp = b0 & 0x0F, min = 0x800;
        else if ((b0 & 0xF8) == 0xF0)
            length = 4, cp = b0 & 0x07, min = 0x10000;
        if (length == 0) { // a continuation byte or 0xF8..0xFF on its own
            out.push_back(replacementCharacter);
            ++i;
            continue;
        }
        int taken = 1;
        // The bytes E4 B8 AD build 0x4, then 0x138, then 0x4E2D.
        while (taken < length && i + taken < n && (static_cast<unsigned char>(bytes[i + taken]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + taken]) & 0x3F);
            ++taken;
        }
        // A short sequence is replaced as a whole, and what broke it is decoded afresh.
        const bool valid = taken == length && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        // C0 80 yields 0, below its minimum of 0x80, and is replaced as overlong.
        out.push_back(valid ? cp : replacementCharacter);
        // Moves by the bytes taken, not the length promised: E4 41 gives U+FFFD, then 'A'.
        i += static_cast<std::size_t>(taken);
    }
    return out;
}

} // namespace sh

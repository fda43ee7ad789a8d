/*
 * Appends a key and a percent-encoded value to an address; the key itself goes in as given.
 */
#include "game/menus/url_query.h"

#include <cstdio>

namespace sh {

std::string withQuery(const std::string& address, const std::string& key, const std::string& value) {
    std::string out = address;
    // An address that already holds a query, as in page?a=1, continues with an ampersand.
    out += address.find('?') == std::string::npos ? '?' : '&';
    out += key + "=";
    for (unsigned char c : value) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            // Room for the percent sign, two hex digits and the terminator: a space becomes %20.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

} // namespace sh

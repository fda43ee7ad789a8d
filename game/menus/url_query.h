#pragma once
// Addresses with one more query value: "https://store/details" + id=com.x gives
// "https://store/details?id=com.x". The value is percent-encoded.
#include <string>

namespace sh {

std::string withQuery(const std::string& address, const std::string& key, const std::string& value);

} // namespace sh

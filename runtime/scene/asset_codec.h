#pragma once
// Built assets as bytes and back, for the kinds worth keeping on disk: pictures, sprites,
// meshes and sounds. The bytes are this machine's own (native byte order and float layout);
// they never leave the data folder they were written to.
#include <memory>
#include <string>
#include <string_view>

namespace sh::assetcodec {

bool handles(std::string_view kind);
// The asset's bytes; empty for a kind not handled.
std::string encode(std::string_view kind, const void* asset);
// The asset back; null when the bytes are not a whole, well-formed asset of the kind.
std::shared_ptr<void> decode(std::string_view kind, std::string_view bytes);

} // namespace sh::assetcodec

#pragma once
// The include rules of the layers, read off the source tree. Every layer compiles with the
// repository root on its include path, so a game file naming a runtime header, or a library
// header, would build; this check is what stops it.
//   platform/  platform/, the standard library, GLM
//   game/      game/, platform/, the standard library, GLM
//   kit/       kit/, game/, platform/, the standard library, GLM
//   content/   content/, platform/, the standard library, GLM
//   runtime/   runtime/, platform/ and any library, never another layer of ours
// Folders outside these (app/, tests/, bench/, fuzz/, tools/) may include anything.
#include <filesystem>
#include <string>
#include <vector>

namespace sh::testing {

// One line per include a layer may not have: `<file>:<line>: <what>`, the file relative to
// `root`, in file order.
std::vector<std::string> layerIncludeFaults(const std::filesystem::path& root);

} // namespace sh::testing

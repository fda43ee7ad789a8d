#pragma once
// The generated art as ordinary files: models as Wavefront OBJ with MTL materials, textures
// and sprites as PNG, and quick rendered previews of every model.
#include <filesystem>
#include <string>
#include <vector>

namespace sh {

// Every model recipe worth looking at: each name, plus its broken forms and other looks.
std::vector<std::string> artModelRecipes();
// DIR/<recipe>.obj and .mtl per model, DIR/<texture>.png for their textures, and
// DIR/textures/<name>.png, DIR/sprites/<name>.png for every texture and sprite. 0 on success.
int exportArt(const std::filesystem::path& dir);
// DIR/<recipe>.png per model: front, side and three-quarter views, shaded.
int previewModels(const std::filesystem::path& dir);
// "kind name" per line for every recipe.
void listArt();

} // namespace sh

#pragma once
// The level files: one JSON template per level, found in assets/levels/ and in any folder added
// from the command line, played in the order of their file names. A level file is read only
// when that level is played, so the list stays cheap however many levels there are.
#include "platform/engine/resources.h"

#include <string>
#include <vector>

namespace sh {

struct LevelFiles {
    // Level files in play order: assets/levels/*.json by file name, then each added folder's
    // by file name. The index into this list is the level's number.
    static std::vector<std::string> list();
    // Adds a folder whose *.json files are levels too (--levels DIR). False, with an error
    // line, when it is not a readable folder.
    static bool addFolder(const std::string& folder);
    static void clearAddedFolders();
    // The level file as a template: an empty one, with an error line naming the file and the
    // JSON path, when it does not read or is not a template file.
    static Template load(const std::string& file);
};

} // namespace sh

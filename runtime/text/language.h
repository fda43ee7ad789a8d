#pragma once
// The language the player chose (the "Language" setting: absent or "zh" for the game's own
// Chinese texts, another code for the table assets/lang/<code>.json). Texts are translated as
// they are shown, never where they are set, so a change of language reaches every label at once,
// and switching back shows the game's own texts exactly.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

class Language {
public:
    // Reads the setting again when the settings have moved since the last call; the UI calls it
    // once a frame. A table is read the first time its language is chosen, then kept.
    static void refresh();
    // "" while the game's own texts show.
    static const std::string& code();
    // Goes up whenever what a text shows as may have changed, so kept layouts know to redo theirs.
    static std::uint64_t generation();

    // What the player sees for `text`: its translation, or the text itself. A text with Chinese
    // in it that the table lacks is named in the log once per run.
    static std::string shown(std::string_view text);
    // A pattern ("第 {0} 波") translated, then filled with `args`, each shown in turn.
    static std::string shown(std::string_view pattern, const std::vector<std::string>& args);

    // Where the tables are read from (assets/lang when empty); forgets every table read so far.
    static void setTableFolder(std::filesystem::path folder);
};

} // namespace sh

/*
 * Loads each sound and music name from SoundBank as a "synth:" clip and writes it as a WAV file,
 * going on past failures and counting them for the result.
 */
#include "app/assets_tool/export_sounds.h"

#include "content/sounds/sound_bank.h"
#include "content/sounds/wav_file.h"
#include "platform/engine/log.h"

namespace sh {

int exportSounds(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::error(dir.string() + ": cannot create the folder: " + ec.message());
        return 1;
    }
    int failures = 0;
    std::vector<std::string> all = SoundBank::names();
    // The begin and end come from separate calls, so musicNames must refer to the same container
    // each time.
    all.insert(all.end(), SoundBank::musicNames().begin(), SoundBank::musicNames().end());
    for (const std::string& name : all) {
        std::string why;
        auto clip = Assets::load<AudioClip>("synth:" + name, why);
        if (!clip || !writeWav(dir / (name + ".wav"), *clip, why)) {
            Log::error(why);
            ++failures;
        }
    }
    Log::info("wrote " + std::to_string(all.size() - failures) + " sounds to " + dir.string());
    return failures ? 1 : 0;
}

} // namespace sh

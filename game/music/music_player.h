#pragma once
// Plays a scene's music: the menus' track, or in a level the track of the interior it is set
// in. A track is made on the background worker, never in a frame, and fades in once it is
// ready; a change of track crossfades; it loops; it goes quieter while a dialog (the pause
// dialog) is up. All of it runs on real time, so a paused game keeps its music. The sources
// are in the music group, so the player's music volume applies on top of `volume`.
#include "platform/engine.h"
#include "platform/media/audio.h"

#include <array>
#include <string>

namespace sh {

class MusicPlayer final : public Behaviour {
public:
    std::string track;              // a clip recipe, "synth:music_menu"; empty: silence
    bool followInterior = false;    // play the live interior's track instead, when there is one
    float volume = 0.5f;            // under the effects: music sits behind the game
    float fadeSeconds = 2.5f;       // fade in, fade out, crossfade
    float duckedVolume = 0.35f;     // the share of `volume` heard while `duckWhileShown` is up
    Ref<GameObject> duckWhileShown; // the pause dialog
    // Faded out while this is up: the loading screen, so the music has gone before the next
    // scene replaces the player, rather than stopping dead with it.
    Ref<GameObject> silenceWhileShown;

    // The recipe being played or made ready; empty when none.
    const std::string& wanted() const { return requested_; }
    // A track is being made on the background worker; once it is ready, the next frame starts it.
    bool loading() const { return loading_ && !loading_.isDone(); }
    // The source whose track is coming in or playing; null before any track is ready.
    AudioSource* playing() const;

    void awake() override;
    void update() override;

    static void reflect(Reflection<MusicPlayer>& r);

private:
    std::string choose() const;
    void startReady();
    void fade(float dt);

    std::array<Ref<AudioSource>, 2> voices_;
    std::array<float, 2> level_{0, 0};
    std::array<float, 2> target_{0, 0};
    int current_ = -1;
    bool pastFirstFrame_ = false;
    float duck_ = 1;
    float hush_ = 1;
    std::string requested_;
    BackgroundAsset loading_;
};

} // namespace sh

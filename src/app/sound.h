#pragma once
// Short sound effects, loaded once from the assets directory's sfx folder and
// played by name on the mixer's channels. UI thread only; no music.
#include <SDL_mixer.h>

#include <array>
#include <string>
#include <vector>

namespace ui {

// The effect names in load order.
extern const std::array<const char*, 42> kSoundNames;
// Effects that restart on the channel already playing them, so rapid repeats
// take one channel instead of one each.
extern const std::array<const char*, 13> kRestartSounds;
// File extensions in the order tried.
extern const std::array<const char*, 3> kSoundExtensions;

// "sfx/click.wav" -> "click": drops a leading "sfx/" and everything from the
// last dot on.
std::string normaliseSoundName(const std::string& name);

class SoundBank {
public:
    struct Effect {
        std::string path;        // relative file name that loaded, e.g. "sfx/click.wav"
        Mix_Chunk* chunk = nullptr;  // owned
    };

    SoundBank() = default;
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;
    ~SoundBank();

    // Loads every name of the table that has a readable file; always true.
    bool load();
    // Plays the named effect, or does nothing (muted, unknown, no channel).
    void play(const std::string& name);
    // Frees every chunk; the enabled flag is kept.
    void unload();

    std::vector<Effect> effects;
    bool enabled = true;
    // Channel returned by the last play call (-1 when none was made or it failed).
    int lastChannel = -1;
};

// True when the element's path, normalised, equals the requested name.
bool soundNameMatches(const std::string& requested, const SoundBank::Effect& effect);

// Forgets the cached OV_SFX_DEBUG answer so the next play looks again (tests).
void resetSoundDebugSwitch();

}  // namespace ui

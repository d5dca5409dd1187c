/*
 * Loads one audio file per known effect name into SDL_mixer chunks and plays them by name. load()
 * fills the effects list, play() searches it in order and picks a channel, and unload() frees the
 * chunks and empties the list. Names are compared in normalised form, so callers may pass "click",
 * "click.wav" or "sfx/click.wav". The debug switch is shared by every bank in the process, while
 * the effects and the last channel belong to each bank.
 */
#include "app/sound.h"

#include <cstdio>
#include <cstdlib>

#include "data/paths.h"

namespace ui {

const std::array<const char*, 42> kSoundNames = {
    "click",      "select",       "move",         "capture",    "illegal",   "aiMove",
    "win",        "lose",         "beanDrop",     "beanDrop2",  "beanDrop3", "winSoft",
    "loseSoft",   "drawSoft",     "chessMove",    "chessCapture", "chessCheck", "chessWin",
    "chessLose",  "chessDraw",    "bump",         "opTap",      "cargoLoad", "cargoUnload",
    "boatRow",    "engine",       "keyPress",     "submitConfirm", "buzz",   "cardClick",
    "softClick",  "thud",         "pop",          "tick",       "slide",     "step",
    "stonePlace", "stoneCapture", "ddzDeal",      "ddzPlay",    "ddzPass",   "ddzBomb",
};

const std::array<const char*, 13> kRestartSounds = {
    "step", "thud", "tick", "pop", "select", "click", "softClick",
    "cardClick", "opTap", "keyPress", "stonePlace", "chessMove", "slide",
};

const std::array<const char*, 3> kSoundExtensions = {".wav", ".mp3", ".ogg"};

namespace {

// OV_SFX_DEBUG is looked up on the first sound played and kept: -1 not yet.
int g_debug = -1;

bool inRestartSet(const std::string& name) {
    for (const char* n : kRestartSounds)
        if (name == n) return true;
    return false;
}

// First channel that is playing this chunk right now, or -1.
int channelPlaying(Mix_Chunk* chunk) {
    // An argument of -1 changes nothing and just returns the number of channels.
    const int n = Mix_AllocateChannels(-1);
    // Mix_GetChunk still reports the last chunk after a channel has finished, so Mix_Playing has
    // to be tested as well.
    for (int ch = 0; ch < n; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return ch;
    return -1;
}

// Halts the channel and plays the chunk on it once; the channel or -1.
int replayOn(int channel, Mix_Chunk* chunk) {
    Mix_HaltChannel(channel);
    return Mix_PlayChannel(channel, chunk, 0);
}

}  // namespace

std::string normaliseSoundName(const std::string& name) {
    std::string s = name;
    if (s.size() > 3 && s.compare(0, 4, "sfx/") == 0) s.erase(0, 4);
    const size_t dot = s.rfind('.');
    if (dot != std::string::npos) s.erase(dot);
    return s;
}

void resetSoundDebugSwitch() { g_debug = -1; }

bool soundNameMatches(const std::string& requested, const SoundBank::Effect& effect) {
    // Only the stored path is normalised here; the requested name must already be, or "click.wav"
    // would not match "sfx/click.wav".
    return normaliseSoundName(effect.path) == requested;
}

SoundBank::~SoundBank() {
    unload();
    std::vector<Effect>().swap(effects);
}

bool SoundBank::load() {
    const std::string assets = core::assetsDir();
    for (const char* name : kSoundNames) {
        for (const char* ext : kSoundExtensions) {
            const std::string rel = std::string("sfx/") + name + ext;
            Mix_Chunk* chunk = Mix_LoadWAV(core::joinPath(assets, rel).c_str());
            // A missing or unreadable file moves on to the next extension; a name for which all
            // three fail gets no entry.
            if (!chunk) continue;
            effects.push_back(Effect{rel, chunk});
            break;
        }
    }
    return true;
}

void SoundBank::play(const std::string& requested) {
    // Only the presence of the variable counts, so even OV_SFX_DEBUG=0 turns the log on.
    if (g_debug < 0) g_debug = std::getenv("OV_SFX_DEBUG") ? 1 : 0;
    const bool debug = g_debug == 1;
    const std::string name = normaliseSoundName(requested);
    if (!enabled) {
        if (debug) std::fprintf(stderr, "[sfx] name=%s muted=1\n", name.c_str());
        return;
    }
    const Effect* found = nullptr;
    for (const Effect& e : effects)
        if (soundNameMatches(name, e)) {
            found = &e;
            break;
        }
    int channel = -1;
    if (found && found->chunk) {
        Mix_Chunk* chunk = found->chunk;
        bool played = false;
        if (inRestartSet(name)) {
            const int ch = channelPlaying(chunk);
            if (ch >= 0) {
                channel = replayOn(ch, chunk);
                // If the restart fails, played stays false and the effect still gets a try on a
                // free channel below.
                played = channel >= 0;
            }
        }
        if (!played) {
            channel = Mix_PlayChannel(-1, chunk, 0);
            played = channel >= 0;
        }
        if (!played) {
            // Every channel is busy: take over one that plays this very effect.
            const int ch = channelPlaying(chunk);
            // With no channel playing this effect, the request is dropped and channel stays -1.
            if (ch >= 0) channel = replayOn(ch, chunk);
        }
    }
    lastChannel = channel;
    if (debug)
        std::fprintf(stderr, "[sfx] name=%s loaded=%d channel=%d\n", name.c_str(), found ? 1 : 0, channel);
}

void SoundBank::unload() {
    for (Effect& e : effects)
        if (e.chunk) Mix_FreeChunk(e.chunk);
    // Emptying the list drops the freed pointers, so the destructor's own unload() after an
    // explicit one frees nothing twice.
    effects.clear();
}

}  // namespace ui

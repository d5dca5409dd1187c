// Sound bank: loading by name and extension, name normalisation and the
// channel policy, on SDL's dummy audio driver (which really mixes, in real
// time, so a six-second effect keeps its channel for the whole test).
#include "app/sound.h"
#include "support/temp_env.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The channel policy test fills exactly this many channels, so any code that opens the mixer must
// allocate the same number.
constexpr int kChannels = 16;

// A mono 16-bit 44.1 kHz WAV of a quiet tone.
void writeWav(const fs::path& path, double seconds, double freq = 440.0) {
    // The fraction is cut off. The default six seconds give 264600 frames, or 529200 bytes of
    // data.
    const uint32_t frames = static_cast<uint32_t>(seconds * 44100);
    std::vector<int16_t> pcm(frames);
    for (uint32_t i = 0; i < frames; ++i)
        pcm[i] = static_cast<int16_t>(3000 * std::sin(2 * M_PI * freq * i / 44100.0));
    const uint32_t dataBytes = frames * 2;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, plus the samples.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    // Bytes per second: 44100 frames of 2 bytes each. The next field is that frame size.
    u32(88200);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
}

class SoundBankTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        // A mixer that fails to open is remembered instead of failing the suite, so that SetUp can
        // skip each test with the reason.
        mixerOpen = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 4096) == 0;
        if (mixerOpen) Mix_AllocateChannels(kChannels);
    }
    static void TearDownTestSuite() {
        if (mixerOpen) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void SetUp() override {
        if (!mixerOpen) GTEST_SKIP() << "mixer cannot open: " << Mix_GetError();
        fs::create_directories(dir / "img");
        fs::create_directories(dir / "sfx");
        assetsEnv.emplace("ORINVALE_ASSETS", dir.string());
        // The mixer is shared by the whole suite. Stopping every channel lets each test count
        // playing channels from zero.
        Mix_HaltChannel(-1);
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when there is no mixer to halt.
        if (mixerOpen) Mix_HaltChannel(-1);
    }

    // Mix_LoadWAV goes by the file's content, so any extension can hold a WAV.
    void sfx(const std::string& file, double seconds = 6.0) { writeWav(dir / "sfx" / file, seconds); }

    // Returns the bank's own chunk, or null when no loaded effect matches. The pointer is for
    // comparing with Mix_GetChunk and must not be used after the bank unloads.
    static Mix_Chunk* chunkOf(const ui::SoundBank& bank, const std::string& name) {
        for (const auto& e : bank.effects)
            if (ui::soundNameMatches(name, e)) return e.chunk;
        return nullptr;
    }
    static int playingCount() { return Mix_Playing(-1); }

    static bool mixerOpen;
    // The order of these members matters: dir refers into tmp, so tmp must be built first.
    // Destruction runs in reverse, so the environment override ends before the directory object
    // does.
    testutil::TempDir tmp{"ov_sfx"};
    const fs::path& dir = tmp.path();
    std::optional<testutil::ScopedEnv> assetsEnv;
};
bool SoundBankTest::mixerOpen = false;

TEST(SoundNames, Normalisation) {
    // The pairs pin down the rule: one leading "sfx/" goes, then the last extension. So
    // "sfx/sfx/tick.mp3" keeps its second prefix and gives "sfx/tick", and "a.b.c" loses only
    // ".c". The prefix is case-sensitive.
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"click", "click"},         {"sfx/click.wav", "click"}, {"click.ogg", "click"},
        {"sfx/click", "click"},     {"a.b.c", "a.b"},          {"sfx/", ""},
        {"sfx", "sfx"},             {"sfx/x", "x"},            {"SFX/click.wav", "SFX/click"},
        {"", ""},                   {".wav", ""},              {"sfx/sfx/tick.mp3", "sfx/tick"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::normaliseSoundName(c.in), c.out) << c.in;
}

TEST(SoundNames, TablesHoldEveryEffectOnce) {
    // The set merges repeated names, so one name listed twice among 42 entries would leave 41.
    // Adding or removing an effect means changing this count.
    std::set<std::string> names(ui::kSoundNames.begin(), ui::kSoundNames.end());
    EXPECT_EQ(names.size(), 42u);
    for (const char* r : ui::kRestartSounds) EXPECT_TRUE(names.count(r)) << r;
}

TEST_F(SoundBankTest, LoadsFirstReadableExtensionInTableOrder) {
    sfx("click.ogg");
    sfx("tick.mp3");
    sfx("tick.ogg");
    sfx("win.ogg");
    std::ofstream(dir / "sfx" / "win.wav") << "not a sound file";  // unreadable: falls through to .ogg
    sfx("ddzBomb.wav");
    sfx("unknownEffect.wav");  // not in the table: never loaded
    ui::SoundBank bank;
    EXPECT_TRUE(bank.load());
    std::vector<std::string> paths;
    for (const auto& e : bank.effects) {
        paths.push_back(e.path);
        EXPECT_NE(e.chunk, nullptr);
    }
    // The order is the name table's, not the order of creation: win was written after tick but
    // comes before it. For tick, both files are readable and .mp3 is taken ahead of .ogg.
    EXPECT_EQ(paths, (std::vector<std::string>{"sfx/click.ogg", "sfx/win.ogg", "sfx/tick.mp3", "sfx/ddzBomb.wav"}));
}

TEST_F(SoundBankTest, AnySpellingOfTheNamePlaysTheEffect) {
    sfx("click.ogg");
    ui::SoundBank bank;
    bank.load();
    Mix_Chunk* click = chunkOf(bank, "click");
    ASSERT_NE(click, nullptr);
    for (const char* name : {"click", "click.wav", "sfx/click.mp3"}) {
        // Stops the previous spelling's sound, so a count of 1 can only come from the play below.
        Mix_HaltChannel(-1);
        bank.play(name);
        ASSERT_GE(bank.lastChannel, 0) << name;
        EXPECT_EQ(Mix_GetChunk(bank.lastChannel), click) << name;
        EXPECT_EQ(playingCount(), 1) << name;
    }
    // "tick" has no file in this test, while "clicks" and "Click" show that the whole name must
    // match, including case. Each miss must also set lastChannel back to -1 after the successful
    // plays above.
    for (const char* name : {"sfx/", "", "tick", "clicks", "Click"}) {
        Mix_HaltChannel(-1);
        bank.play(name);
        EXPECT_EQ(bank.lastChannel, -1) << name;
        EXPECT_EQ(playingCount(), 0) << name;
    }
}

TEST_F(SoundBankTest, RestartSetReusesItsChannelOthersTakeANewOne) {
    sfx("tick.wav");
    sfx("win.wav");
    ui::SoundBank bank;
    bank.load();
    bank.play("tick");
    const int first = bank.lastChannel;
    ASSERT_GE(first, 0);
    // The six-second tick is still sounding here, so getting the same channel with a count of 1
    // shows a restart, not a reuse of a channel that had fallen idle.
    bank.play("tick");
    EXPECT_EQ(bank.lastChannel, first);
    EXPECT_EQ(playingCount(), 1);

    bank.play("win");
    const int w1 = bank.lastChannel;
    bank.play("win");
    const int w2 = bank.lastChannel;
    EXPECT_GE(w1, 0);
    EXPECT_GE(w2, 0);
    EXPECT_NE(w1, w2);
    // One tick and two overlapping wins.
    EXPECT_EQ(playingCount(), 3);
}

TEST_F(SoundBankTest, AllChannelsBusyDropsOrTakesOverTheSameEffect) {
    sfx("lose.wav");
    sfx("win.wav");
    ui::SoundBank bank;
    bank.load();
    Mix_Chunk* win = chunkOf(bank, "win");
    // "lose" takes a new channel on each play, so 16 plays fill the mixer. The assertion below
    // confirms this before the busy case is tried.
    for (int i = 0; i < kChannels; ++i) bank.play("lose");
    ASSERT_EQ(playingCount(), kChannels);

    // Nothing plays "win": it is dropped, no other effect is cut.
    bank.play("win");
    EXPECT_EQ(bank.lastChannel, -1);
    for (int ch = 0; ch < kChannels; ++ch) EXPECT_NE(Mix_GetChunk(ch), win);

    // One channel frees up and takes "win"; with every channel busy again a
    // further "win" restarts on that channel.
    Mix_HaltChannel(5);
    bank.play("win");
    EXPECT_EQ(bank.lastChannel, 5);
    ASSERT_EQ(playingCount(), kChannels);
    bank.play("win");
    EXPECT_EQ(bank.lastChannel, 5);
    EXPECT_EQ(Mix_GetChunk(5), win);
    EXPECT_EQ(playingCount(), kChannels);
}

TEST_F(SoundBankTest, MutedBankPlaysNothingAndSaysSo) {
    sfx("click.wav");
    ui::SoundBank bank;
    bank.load();
    bank.enabled = false;
    testutil::ScopedEnv debug("OV_SFX_DEBUG", "1");
    // Must come after the variable is set: the debug switch is remembered between plays, and this
    // makes the next play read the environment again.
    ui::resetSoundDebugSwitch();
    ::testing::internal::CaptureStderr();
    bank.play("sfx/click.wav");
    const std::string muted = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(playingCount(), 0);
    EXPECT_EQ(muted, "[sfx] name=click muted=1\n");

    bank.enabled = true;
    ::testing::internal::CaptureStderr();
    bank.play("click");
    const std::string played = ::testing::internal::GetCapturedStderr();
    ASSERT_GE(bank.lastChannel, 0);
    EXPECT_EQ(played, "[sfx] name=click loaded=1 channel=" + std::to_string(bank.lastChannel) + "\n");
    ::testing::internal::CaptureStderr();
    bank.play("thud.ogg");  // no file: not loaded
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[sfx] name=thud loaded=0 channel=-1\n");
    ui::resetSoundDebugSwitch();  // the switch is read again once the variable is gone
}

TEST_F(SoundBankTest, UnloadFreesEverythingAndKeepsTheSwitch) {
    sfx("click.wav");
    sfx("pop.wav");
    ui::SoundBank bank;
    bank.load();
    // Changed from the value the bank played with elsewhere, so that the check after unload can
    // tell a kept switch from one put back.
    bank.enabled = false;
    ASSERT_EQ(bank.effects.size(), 2u);
    bank.unload();
    EXPECT_TRUE(bank.effects.empty());
    EXPECT_FALSE(bank.enabled);
    bank.enabled = true;
    bank.play("click");  // nothing loaded: nothing plays
    EXPECT_EQ(bank.lastChannel, -1);
    bank.unload();  // twice is harmless; the destructor runs on an empty bank
}

TEST_F(SoundBankTest, ClosedMixerLoadsNothingAndPlaysNothing) {
    sfx("click.wav");
    // This closes the mixer the whole suite shares, while mixerOpen stays true. It has to be
    // reopened before the test ends, so the checks in between are EXPECTs, which do not leave the
    // test early.
    Mix_CloseAudio();
    ui::SoundBank bank;
    EXPECT_TRUE(bank.load());
    EXPECT_TRUE(bank.effects.empty());
    bank.play("click");
    EXPECT_EQ(bank.lastChannel, -1);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 4096), 0) << Mix_GetError();
    // Reopening brings back SDL_mixer's default of 8 channels, too few for the tests that count on
    // kChannels.
    Mix_AllocateChannels(kChannels);
}

TEST_F(SoundBankTest, GeneratedEffectsAllLoad) {
    // The build's own sound files, through the normal loader.
    const fs::path built = fs::path(OV_BINARY_DIR) / "sfx";
    for (const char* name : ui::kSoundNames) {
        // copy_file throws when a source is missing, so an effect that was not built fails the
        // test here.
        const std::string file = std::string(name) + ".wav";
        fs::copy_file(built / file, dir / "sfx" / file);
    }
    ui::SoundBank bank;
    bank.load();
    // Must be an ASSERT: the loop below uses the same index for both lists, which is only valid
    // when their sizes agree.
    ASSERT_EQ(bank.effects.size(), ui::kSoundNames.size());
    for (size_t i = 0; i < bank.effects.size(); ++i)
        EXPECT_EQ(bank.effects[i].path, std::string("sfx/") + ui::kSoundNames[i] + ".wav");
    bank.play("ddzBomb");
    EXPECT_GE(bank.lastChannel, 0);
}

}  // namespace

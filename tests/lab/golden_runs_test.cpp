// Recorded runs of every game, for changes that must not change what a game
// does: a seeded run of the lab's bot (the state the screen reports after
// each event, the end, and the last frame's pixels) and, where the game has
// one, its autoplay switch's whole run (what it prints, its end state). Each
// run is kept as one hash in the table below. A change meant to change a game
// records its new hash, printed by running with OV_GOLDEN_PRINT=1.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lab/minigame_lab.h"
#include "rules/records.h"
#include "support/autoplay_switches.h"
#include "support/game_drive.h"
#include "support/temp_env.h"

namespace {

// FNV-1a mixing: each byte is xored in, then multiplied, modulo 2^64. Passing an earlier result as
// h carries the hash on, so fnv("b", fnv("a")) equals fnv("ab"). The bytes are read as unsigned
// char, since a signed char would extend the sign of non-ASCII text and change the result. Another
// start value or multiplier would make every recorded hash void.
std::uint64_t fnv(const std::string& text, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Standard output of a scope, read back when it ends.
class CapturedStdout {
public:
    // Redirects descriptor 1 itself, so whatever reaches standard output is caught, however it was
    // written. The flush comes first: text already buffered belongs to the old output and would
    // otherwise land in the file. If no temporary file could be made, output is left where it was
    // and text() returns an empty string.
    CapturedStdout() : file_(std::tmpfile()) {
        std::fflush(stdout);
        saved_ = dup(1);
        if (file_) dup2(fileno(file_), 1);
    }
    // Ends the capture as well as reading it. The flush must come before dup2, while descriptor 1
    // still points at the file, or the last buffered text would go to the real output and be
    // missing from the result. Setting saved_ to -1 tells the destructor that the output is
    // already restored.
    std::string text() {
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
        saved_ = -1;
        std::string out;
        if (!file_) return out;
        // The redirected descriptor shares its position with file_, which stands at the end after
        // the writes, so reading has to start over from the beginning.
        std::rewind(file_);
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, file_)) > 0;) out.append(buf, n);
        return out;
    }
    // Restores the output when the scope is left without a call to text(), as when a game fails to
    // start. This has to happen before the file is closed, because text() still reads it.
    ~CapturedStdout() {
        if (saved_ >= 0) text();
        if (file_) std::fclose(file_);
    }

private:
    std::FILE* file_ = nullptr;
    // The copy of the real standard output, or -1 when there is nothing to restore.
    int saved_ = -1;
};

// The seeded bot run's record.
std::uint64_t botRun(const std::string& id) {
    // The game's seed and the bot's seed below are both fixed and part of the record; changing
    // either changes the hashes.
    testutil::DrivenGame game(id, 7);
    // No bot hash in the table is 0, so a game that fails to start shows up as a mismatch.
    if (!game.init()) return 0;
    core::CountedRng rng(3);
    std::uint64_t h = fnv(game.screen().debugState());
    game.frame(false);
    // At most 40 events, fewer if the game ends. The state is hashed right after each event,
    // before the frame that follows, and so includes the state left by the event that ended the
    // game.
    for (int i = 0; i < 40 && !game.done(); ++i) {
        game.send(ui::randomBotEvent(rng, 1280, 720, false));
        h = fnv(game.screen().debugState(), h);
        if (!game.done()) game.frame(false);
    }
    // Pixels enter the hash only while the game is still going; a finished run is told by its
    // states and its ending alone.
    if (!game.done()) {
        game.frame();
        h = fnv(std::to_string(game.frameHash()), h);
    }
    return fnv(game.done() ? (game.screen().won() ? "won" : "lost") : "playing", h);
}

// Frames an autoplay run is given (updates only; the last one is drawn).
constexpr int kAutoplayFrames = 6000;

// Returns nothing for a game without autoplay switches. Otherwise the hash covers the end state,
// then the ending, then the printed text, in that order.
std::optional<std::uint64_t> autoplayRun(const std::string& id) {
    const std::vector<std::pair<std::string, std::string>> env = testutil::autoplayEnv(id);
    if (env.empty()) return std::nullopt;
    // The switches must be set before the game is built and stay set until its run is over, so
    // they are held here, outside the block below. Pointers let the list grow without moving the
    // guards.
    std::vector<std::unique_ptr<testutil::ScopedEnv>> on;
    for (const auto& [name, value] : env) on.push_back(std::make_unique<testutil::ScopedEnv>(name.c_str(), value));
    std::string printed;
    std::uint64_t h = 0;
    {
        // Capturing starts before the game is built, so what it prints while starting up is
        // recorded too.
        CapturedStdout out;
        testutil::DrivenGame game(id, 7);
        if (!game.init()) return 0;
        // A game still going after the last allowed frame is recorded as "playing" and not treated
        // as an error.
        for (int i = 0; i < kAutoplayFrames && !game.done(); ++i) game.frame(false);
        h = fnv(game.screen().debugState());
        h = fnv(game.done() ? (game.screen().won() ? "won" : "lost") : "playing", h);
        // Read while the game is still alive, so nothing its destructor might print gets into the
        // record.
        printed = out.text();
    }
    return fnv(printed, h);
}

// Recorded with OV_GOLDEN_PRINT=1: (bot run, autoplay run or 0).
const std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> kRecorded = {
    {"24Point", {0x52972f1aae201288ull, 0x0000000000000000ull}},
    {"anqi", {0xf261a07593e92650ull, 0x0000000000000000ull}},
    {"bieQi", {0x2b8d96ca9fab3c46ull, 0x0000000000000000ull}},
    {"bigTwo", {0x767d35690d68b53full, 0xbc8263b10582760aull}},
    {"bluff", {0x8651edc3eb2b0cb2ull, 0x0000000000000000ull}},
    {"breakout", {0xff131405afa26ed6ull, 0xcb35d67f7aa0c216ull}},
    {"bridge", {0xf209b31c701fd491ull, 0x775d61ff850542f6ull}},
    {"buttonSnake", {0xb29b5938b85bec71ull, 0x0000000000000000ull}},
    {"chainReaction", {0x38e20aaba9edd98bull, 0x0000000000000000ull}},
    {"chess", {0x1539125477c9a657ull, 0x0000000000000000ull}},
    {"chinaCheckers", {0x07eba6d6ae5139a0ull, 0x0000000000000000ull}},
    {"codeBreaker", {0x19c6c8126c90f130ull, 0x0000000000000000ull}},
    {"daGuaiLuZi", {0xb969f9b68a779002ull, 0x32fbc36095a18d84ull}},
    {"domino", {0xe3a25b393556dd42ull, 0x3bfd9a9760788c15ull}},
    {"domino_block", {0x6d145095cc5a2181ull, 0x247eb5122c6783b6ull}},
    {"domino_draw", {0x34c67224cb038b1full, 0x3bfd9a9760788c15ull}},
    {"domino_fives", {0x9ef5cf488f4bc0f0ull, 0xd53dd2461863cba2ull}},
    {"domino_threes", {0x64a203c722d56476ull, 0x5b25ef41901720f6ull}},
    {"douDiZhu", {0xa9adddbbf69d32f9ull, 0x9a707e81286acf0bull}},
    {"douShouQi", {0x135e1d2ec7e57295ull, 0x0000000000000000ull}},
    {"feixingqi", {0x8f0d34b6d647b2d1ull, 0x698e24e669a10b61ull}},
    {"fishing", {0xe0f7f144b2d94a08ull, 0xcb8a40b0b63c6ee4ull}},
    {"fiveTenK", {0x7c150c453d8aa1e1ull, 0x218b144ef2dcc34eull}},
    {"freeCell", {0x3f25f1abbee5eb2full, 0x0000000000000000ull}},
    {"fruitSlice", {0xf5babcf208fcb1cfull, 0x126cb81e4ace0a96ull}},
    {"genhua", {0xfacda2f2ef0998fcull, 0xdad655886e97c4c6ull}},
    {"genpai", {0xacf954da98666872ull, 0xdad655886e97c4c6ull}},
    {"gridKill", {0x15c0c29d43904104ull, 0x0000000000000000ull}},
    {"guandan", {0x71cfa93843f01d70ull, 0xbc8263b10582760aull}},
    {"guessFigure", {0x8f8db7268680b0f1ull, 0x0000000000000000ull}},
    {"guessOfficial", {0x8f8db7268680b0f1ull, 0x0000000000000000ull}},
    {"hearts", {0xaadc8a94516969eeull, 0xbc8263b10582760aull}},
    {"huarongRoad", {0x4b76ddd986ef2381ull, 0x0000000000000000ull}},
    {"jieqi", {0xb421d869708954f4ull, 0x0000000000000000ull}},
    {"junqi", {0xb1bdb5212571f8efull, 0x0000000000000000ull}},
    {"junqi_dark", {0xedd1e3f578d1d911ull, 0x0000000000000000ull}},
    {"junqi_flip", {0x3e13360f4a144625ull, 0x0000000000000000ull}},
    {"klondike", {0x3686260e54755c68ull, 0x0000000000000000ull}},
    {"laserMaze", {0x50ddb616862c03a3ull, 0x0000000000000000ull}},
    {"lianLianKan", {0xc4ecf26e6251babdull, 0x0000000000000000ull}},
    {"literaryKnowledge", {0x7d3ad85165f44865ull, 0x0000000000000000ull}},
    {"mahjong", {0x719031cfd1b62893ull, 0x3af336f35827a0f1ull}},
    {"mahjong_cs", {0x57472946bcbdbc09ull, 0xa17dbbeb145a6e46ull}},
    {"mahjong_db", {0x05250e03cf5cc1e7ull, 0x3af336f35827a0f1ull}},
    {"mahjong_dl", {0x7a2de780198c4d88ull, 0x3af336f35827a0f1ull}},
    {"mahjong_gd", {0x045151aea96b5a1eull, 0x557424ffbd8d9815ull}},
    {"mahjong_gz", {0xe4ea57b6bc2963c1ull, 0x3af336f35827a0f1ull}},
    {"mahjong_hk", {0x07981b110f88713eull, 0xa17dbbeb145a6e46ull}},
    {"mahjong_jp", {0x4c1d08f0b5f87e9dull, 0x3af336f35827a0f1ull}},
    {"mahjong_sc", {0x95bea2e8f44e32d6ull, 0x557424ffbd8d9815ull}},
    {"mahjong_sc_battle", {0xd9ccf210596dc9cbull, 0xd586ad9949ff21d6ull}},
    {"mahjong_sc_river", {0x49aacf0ef6f30f10ull, 0xd586ad9949ff21d6ull}},
    {"mahjong_sh", {0x515b8c7c30305d00ull, 0x557424ffbd8d9815ull}},
    {"mahjong_sh_qhp", {0x18a6e41c5503cbc9ull, 0x686b207b8b15032full}},
    {"mahjong_sh_qm", {0xd8f7475d5d40b164ull, 0xc314fcca94c801c7ull}},
    {"mahjong_tw", {0x9d9c73625f30f1c4ull, 0x3af336f35827a0f1ull}},
    {"mahjong_wh", {0xc4c485d54e5c891bull, 0x3af336f35827a0f1ull}},
    {"match3", {0xcdf57997ac051202ull, 0x0000000000000000ull}},
    {"moreDockLock", {0xfbf6009c01d8702aull, 0x0000000000000000ull}},
    {"nianXing", {0x3ab05c1825702256ull, 0x0000000000000000ull}},
    {"paodekuai", {0xfae28057dd12b669ull, 0xbc8263b10582760aull}},
    {"pickRedDot", {0x2dfdd4d725d78a10ull, 0x61131e8bc180788full}},
    {"pyramid", {0x48925849b217fd78ull, 0x0000000000000000ull}},
    {"qiWang523", {0x817803e4e5f887ddull, 0x7db9507ca649e5deull}},
    {"qiWuZhang", {0x817803e4e5f887ddull, 0x3f9bbc6d7bbb4118ull}},
    {"qiangshouqi", {0xe0b613051b2742c7ull, 0x967fdb870c5eda78ull}},
    {"reversi", {0x40412f7f18ea7a01ull, 0x0000000000000000ull}},
    {"riverCrossing", {0x027408c211fed319ull, 0x0000000000000000ull}},
    {"se7en", {0xe7b64297f1007091ull, 0x0000000000000000ull}},
    {"shengji", {0xa09a1ba63b68b38full, 0x4e6259e84d2605cfull}},
    {"showHand", {0xb57c55a5a51f7367ull, 0x2152d45f67a58c08ull}},
    {"sokoban", {0x3f94f7c9b747279cull, 0x0000000000000000ull}},
    {"spider", {0x0118fa25100b804full, 0x0000000000000000ull}},
    {"tangram", {0xbd71c7bc378697f7ull, 0x0000000000000000ull}},
    {"testBoard", {0x7954a07bdd13ae04ull, 0x0000000000000000ull}},
    {"texas", {0x994c9a63d1630db1ull, 0x51245e2cb95d1715ull}},
    {"tractor", {0xa09a1ba63b68b38full, 0x5138d6cc76978fabull}},
    {"wuxingTd", {0x93c2d568f2313f0bull, 0x0000000000000000ull}},
    {"xiangqi", {0x00dc2cbe4f1d2b72ull, 0x0000000000000000ull}},
    {"year5000", {0x02b1a9c5f1d30793ull, 0x0000000000000000ull}},
    {"zhongGuaiLuZi", {0x5b6f4cff17384610ull, 0x8274f58591857ba0ull}},
    {"zhugong", {0x9344e9fc21c92693ull, 0xbc8263b10582760aull}},
};

class GoldenRuns : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenRuns, EveryRunIsAsRecorded) {
    const std::string id = GetParam();
    // The bot run goes first, with no autoplay switch set by this test; autoplayRun() sets them
    // only for its own duration.
    const std::uint64_t bot = botRun(id);
    // A game without autoplay gives 0, which is what its row in the table holds.
    const std::uint64_t autoplay = autoplayRun(id).value_or(0);
    // The variable only has to exist; its value is not read. In this mode nothing is compared:
    // each game prints a row ready to paste into the table, with both hashes padded to 16 digits,
    // and goes to stderr, apart from the standard output that autoplay runs capture.
    if (std::getenv("OV_GOLDEN_PRINT")) {
        std::fprintf(stderr, "    {\"%s\", {0x%016llxull, 0x%016llxull}},\n", id.c_str(),
                     static_cast<unsigned long long>(bot), static_cast<unsigned long long>(autoplay));
        return;
    }
    const auto it = kRecorded.find(id);
    // Must be an ASSERT, since the lines below read through the iterator. The two checks after it
    // are EXPECTs, so a change in one run does not hide a change in the other.
    ASSERT_NE(it, kRecorded.end()) << id << " has no recorded run";
    EXPECT_EQ(bot, it->second.first) << id << ": the seeded bot run changed";
    EXPECT_EQ(autoplay, it->second.second) << id << ": the autoplay run changed";
}

// The games come from the registry and not from the table, so a newly registered game is run at
// once and fails until its row is added.
INSTANTIATE_TEST_SUITE_P(EveryGame, GoldenRuns, ::testing::ValuesIn(testutil::registeredGameIds()),
                         testutil::gameIdName);

}  // namespace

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
#include <optional>
#include <string>

#include "lab/minigame_lab.h"
#include "rules/records.h"
#include "support/game_drive.h"
#include "support/temp_env.h"

namespace {

std::uint64_t fnv(const std::string& text, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Standard output of a scope, read back when it ends.
class CapturedStdout {
public:
    CapturedStdout() : file_(std::tmpfile()) {
        std::fflush(stdout);
        saved_ = dup(1);
        if (file_) dup2(fileno(file_), 1);
    }
    std::string text() {
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
        saved_ = -1;
        std::string out;
        if (!file_) return out;
        std::rewind(file_);
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, file_)) > 0;) out.append(buf, n);
        return out;
    }
    ~CapturedStdout() {
        if (saved_ >= 0) text();
        if (file_) std::fclose(file_);
    }

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

// The seeded bot run's record.
std::uint64_t botRun(const std::string& id) {
    testutil::DrivenGame game(id, 7);
    if (!game.init()) return 0;
    core::CountedRng rng(3);
    std::uint64_t h = fnv(game.screen().debugState());
    game.frame(false);
    for (int i = 0; i < 40 && !game.done(); ++i) {
        game.send(ui::randomBotEvent(rng, 1280, 720, false));
        h = fnv(game.screen().debugState(), h);
        if (!game.done()) game.frame(false);
    }
    if (!game.done()) {
        game.frame();
        h = fnv(std::to_string(game.frameHash()), h);
    }
    return fnv(game.done() ? (game.screen().won() ? "won" : "lost") : "playing", h);
}

// The autoplay switch of a game that has one.
const std::map<std::string, std::string>& autoplaySwitches() {
    static const std::map<std::string, std::string> kSwitches = {
        {"douDiZhu", "OV_DDZ_AUTO"},         {"tractor", "OV_TRACTOR_AUTO"},      {"shengji", "OV_TRACTOR_AUTO"},
        {"fiveTenK", "OV_5TK_AUTO"},         {"qiWang523", "OV_QW523_AUTO"},      {"qiWuZhang", "OV_QWZ_AUTO"},
        {"fishing", "OV_FISH_AUTO"},         {"pickRedDot", "OV_PRD_AUTO"},       {"hearts", "OV_HEARTS_AUTOPLAY"},
        {"zhugong", "OV_ZG_AUTOPLAY"},       {"showHand", "OV_SH_AUTO"},          {"texas", "OV_TEXAS_AUTO"},
        {"bridge", "OV_BRIDGE_AUTOPLAY"},    {"guandan", "OV_GD_AUTOPLAY"},       {"genhua", "OV_GH_AUTOPLAY"},
        {"genpai", "OV_GP_AUTOPLAY"},        {"bigTwo", "OV_BT_AUTOPLAY"},        {"paodekuai", "OV_PDK_AUTOPLAY"},
        {"daGuaiLuZi", "OV_DGL_AUTO"},       {"zhongGuaiLuZi", "OV_ZGL_AUTO"},    {"domino", "OV_DOMINO_AUTO"},
        {"domino_draw", "OV_DOMINO_AUTO"},   {"domino_block", "OV_DOMINO_AUTO"},  {"domino_threes", "OV_DOMINO_AUTO"},
        {"domino_fives", "OV_DOMINO_AUTO"},  {"feixingqi", "OV_FXQ_AUTO"},        {"qiangshouqi", "OV_QSQ_AUTO"},
        {"fruitSlice", "OV_FRUIT_AUTO"},     {"breakout", "OV_BREAKOUT_AUTO"},
    };
    return kSwitches;
}

// Frames an autoplay run is given (updates only; the last one is drawn).
constexpr int kAutoplayFrames = 6000;

std::optional<std::uint64_t> autoplayRun(const std::string& id) {
    std::string variable;
    if (id.rfind("mahjong", 0) == 0) {
        variable = "OV_MAHJONG_AUTOPLAY";
    } else if (auto it = autoplaySwitches().find(id); it != autoplaySwitches().end()) {
        variable = it->second;
    } else {
        return std::nullopt;
    }
    const testutil::ScopedEnv on(variable.c_str(), "1");
    const testutil::ScopedEnv turbo("OV_MAHJONG_TURBO", id.rfind("mahjong", 0) == 0 ? std::optional<std::string>("1")
                                                                                      : std::nullopt);
    std::string printed;
    std::uint64_t h = 0;
    {
        CapturedStdout out;
        testutil::DrivenGame game(id, 7);
        if (!game.init()) return 0;
        for (int i = 0; i < kAutoplayFrames && !game.done(); ++i) game.frame(false);
        h = fnv(game.screen().debugState());
        h = fnv(game.done() ? (game.screen().won() ? "won" : "lost") : "playing", h);
        printed = out.text();
    }
    return fnv(printed, h);
}

// Recorded with OV_GOLDEN_PRINT=1. Empty for a game not recorded yet.
const std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> kRecorded = {
};

class GoldenRuns : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenRuns, EveryRunIsAsRecorded) {
    const std::string id = GetParam();
    const std::uint64_t bot = botRun(id);
    const std::uint64_t autoplay = autoplayRun(id).value_or(0);
    if (std::getenv("OV_GOLDEN_PRINT")) {
        std::fprintf(stderr, "    {\"%s\", {0x%016llxull, 0x%016llxull}},\n", id.c_str(),
                     static_cast<unsigned long long>(bot), static_cast<unsigned long long>(autoplay));
        return;
    }
    const auto it = kRecorded.find(id);
    ASSERT_NE(it, kRecorded.end()) << id << " has no recorded run";
    EXPECT_EQ(bot, it->second.first) << id << ": the seeded bot run changed";
    EXPECT_EQ(autoplay, it->second.second) << id << ": the autoplay run changed";
}

INSTANTIATE_TEST_SUITE_P(EveryGame, GoldenRuns, ::testing::ValuesIn(testutil::registeredGameIds()),
                         testutil::gameIdName);

}  // namespace

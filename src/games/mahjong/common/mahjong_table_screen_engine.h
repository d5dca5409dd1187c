#pragma once
// The engine adapters of the rule sets' screens share one base: what they all
// put into MahjongTableScreen the same way. A rule set's adapter derives from
// MahjongTableEngine (or MahjongRegionalEngine) naming itself and its state,
// and declares only what differs; a member it declares hides the base's.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "games/mahjong/common/mahjong_table_screen.h"
#include "services/i18n.h"

namespace ui {

namespace mahjong_screen_detail {

// The hand calls of a rule set, reached through its state type: each rule set
// names them alike in its own namespace, where argument-dependent lookup
// finds them (before the common ones on TableCore, which match less closely).
template <class S>
auto ruleSetPrompt(const S& s) {
    return preparePlayerTurn(s);
}
template <class S>
void ruleSetEndHand(S& s) {
    endHand(s);
}
template <class S>
void ruleSetRunAi(S& s, int steps) {
    runAi(s, steps);
}
template <class S>
int ruleSetAiDiscard(const S& s, int seat) {
    return chooseAiDiscard(s, seat);
}
template <class S>
auto ruleSetWinHint(const S& s, int seat) {
    return winningTileHint(s, seat);
}
template <class S>
bool ruleSetDiscard(S& s, int tile) {
    return playerDiscard(s, tile);
}
template <class S>
bool ruleSetSelfKong(S& s, int tile) {
    return playerSelfKong(s, tile);
}
template <class S>
bool ruleSetTsumo(S& s) {
    return playerTsumo(s);
}
template <class S>
bool ruleSetRon(S& s) {
    return playerRon(s);
}
template <class S>
bool ruleSetPung(S& s) {
    return playerPung(s);
}
template <class S>
bool ruleSetExposedKong(S& s) {
    return playerExposedKong(s);
}
template <class S>
bool ruleSetChow(S& s, int option) {
    return playerChow(s, option);
}
template <class S>
bool ruleSetPass(S& s) {
    return playerPass(s);
}
template <class S>
bool ruleSetRobKong(S& s, bool rob) {
    return answerRobKong(s, rob);
}

}  // namespace mahjong_screen_detail

// The prevailing wind stays as it is: for rule sets where it plays no part.
inline int mahjongKeepWind(int wind, int) { return wind; }

// The table most rule sets play on: 14-tile hands of 62 x 78 over the wall of
// the rule set's row.
inline void useStandardTable(MahjongTableView& view, std::string_view code) {
    view.maxHandTiles = 14;
    view.tileWidth = 62;
    view.tileHeight = 78;
    useRuleSetWall(view, code);
}

// Self names kTableCode, the rule set's row in the table of rule sets, and
// kNextDealer, the session's dealer rule; it may name kNextWind, the wind rule
// (default: the wind is kept), and kSubtitleKey, the text of the line under
// the wall count.
template <class Self, class S>
struct MahjongTableEngine {
    using State = S;
    static constexpr const char* kSwitchPrefix = "OV_MAHJONG";

    static void configureView(MahjongTableView& view) { useStandardTable(view, Self::kTableCode); }
    static const mahjong::SessionRules& sessionRules() {
        static const mahjong::SessionRules rules{Self::kNextDealer, nextWind()};
        return rules;
    }
    static int targetForLevel(int) { return 0; }
    static std::string infoSubtitle(const mahjong::MahjongSession&)
        requires requires { Self::kSubtitleKey; }
    {
        return lookupText(Self::kSubtitleKey);
    }

    static mahjong::PlayerPrompt preparePlayerTurn(const State& s) { return mahjong_screen_detail::ruleSetPrompt(s); }
    static void endHand(State& s) { mahjong_screen_detail::ruleSetEndHand(s); }
    static void runAi(State& s, int steps) { mahjong_screen_detail::ruleSetRunAi(s, steps); }
    static int chooseAiDiscard(const State& s, int seat) { return mahjong_screen_detail::ruleSetAiDiscard(s, seat); }
    static auto winningTileHint(const State& s, int seat) { return mahjong_screen_detail::ruleSetWinHint(s, seat); }
    static bool playerDiscard(State& s, int tile) { return mahjong_screen_detail::ruleSetDiscard(s, tile); }
    static bool playerSelfKong(State& s, int tile) { return mahjong_screen_detail::ruleSetSelfKong(s, tile); }
    static bool playerTsumo(State& s) { return mahjong_screen_detail::ruleSetTsumo(s); }
    static bool playerRon(State& s) { return mahjong_screen_detail::ruleSetRon(s); }
    static bool playerPung(State& s) { return mahjong_screen_detail::ruleSetPung(s); }
    static bool playerExposedKong(State& s) { return mahjong_screen_detail::ruleSetExposedKong(s); }
    static bool playerChow(State& s, int option) { return mahjong_screen_detail::ruleSetChow(s, option); }
    static bool playerPass(State& s) { return mahjong_screen_detail::ruleSetPass(s); }
    static bool answerRobKong(State& s, bool rob) { return mahjong_screen_detail::ruleSetRobKong(s, rob); }

private:
    static constexpr int (*nextWind())(int, int) {
        if constexpr (requires { Self::kNextWind; })
            return Self::kNextWind;
        else
            return &mahjongKeepWind;
    }
};

// A rule set's table code as a template argument ("gd", "hk", ...).
template <std::size_t N>
struct TableCode {
    char text[N]{};
    constexpr TableCode(const char (&code)[N]) { std::copy_n(code, N, text); }
};

namespace mahjong_screen_detail {

// The texts one after the other, with one closing NUL.
template <std::size_t... N>
constexpr auto joinedText(const char (&... parts)[N]) {
    std::array<char, (N + ... + 0) - sizeof...(N) + 1> out{};
    std::size_t at = 0;
    ((std::copy_n(parts, N - 1, out.begin() + at), at += N - 1), ...);
    return out;
}

}  // namespace mahjong_screen_detail

// The ids of a rule set's screen, all made from its table code: kTableCode,
// its row in the table of rule sets; kGameId, "mahjong_<code>"; and
// kSubtitleKey, "ui.mahjong_<code>.title_sub".
template <TableCode Code>
struct RegionalScreenIds {
    static constexpr auto kGameIdText = mahjong_screen_detail::joinedText("mahjong_", Code.text);
    static constexpr auto kSubtitleText = mahjong_screen_detail::joinedText("ui.mahjong_", Code.text, ".title_sub");
    static constexpr const char* kTableCode = Code.text;
    static constexpr const char* kGameId = kGameIdText.data();
    static constexpr const char* kSubtitleKey = kSubtitleText.data();
};

// The regional rule sets besides: the washout text, every hand counted as a
// round, a win by any seat sounding bright, no flower counts on the seat
// panels (the sets with flowers say so), a goal only from OV_MAHJONG_TARGET,
// and a hand dealt by Self::kDeal(seed, dealer, scores) and numbered by the
// session.
template <class Self, class S>
struct MahjongRegionalEngine : MahjongTableEngine<Self, S> {
    using State = S;
    static constexpr const char* kDrawKey = "ui.mahjong_sc.status.draw";
    static constexpr bool kRoundPerHand = true;
    static constexpr bool kWinSoundOnAnyWin = true;
    static constexpr bool kNoFlowers = true;

    static int matchTarget(const MiniGameContext&, const MahjongSwitches& switches) {
        return switches.target > 0 ? switches.target : 0;
    }
    static State startHand(std::uint32_t seed, int dealer, int, int round, const std::array<int, 4>& scores) {
        State s = Self::kDeal(seed, dealer, scores);
        s.roundNumber = round;
        return s;
    }
};

}  // namespace ui

#pragma once
// The engine adapters of the rule sets' screens share one base: what they all
// put into MahjongTableScreen the same way. A rule set's adapter derives from
// MahjongTableEngine (or MahjongRegionalEngine) naming itself and its state,
// and declares only what differs; a member it declares hides the base's. The
// hand operations are the rule set's own or the shared flow's, as
// mahjong::RuleSetOps calls them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "games/mahjong/common/mahjong_table_screen.h"
#include "games/mahjong/common/named_flow.h"
#include "services/i18n.h"

namespace ui {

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
struct MahjongTableEngine : mahjong::RuleSetOps<S> {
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

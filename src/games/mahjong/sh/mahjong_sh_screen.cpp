/*
 * Supplies the Shanghai rule set's texts, marks and knock button to the shared mahjong table
 * screen, which is instantiated near the end with ShMahjongEngine. Nearly everything here reads a
 * table state and returns display text; handleRegion is the one that passes an action on to the
 * rules. The knock mode splits the behaviour: kModeQhp has its own rule list and score format and
 * shows no knock marks, while other modes use the flower-times-multiplier format. Results come
 * from the state's win records, and an empty list means a drawn hand.
 */
#include "games/mahjong/sh/mahjong_sh_screen.h"

#include <algorithm>

#include "data/game_rules.h"
#include "games/mahjong/common/mahjong_table_screen_impl.h"
#include "rules/minigame_rules.h"

namespace ui {
namespace {

bool knockRules(const mahjong::sh::TableState& s) { return s.knockMode != mahjong::sh::kModeQhp; }

}  // namespace

// Any variant other than "qhp", an empty or unknown one included, selects kModeQm.
int shanghaiMode(const std::string& variant) {
    return variant == "qhp" ? mahjong::sh::kModeQhp : mahjong::sh::kModeQm;
}

// The first positive source wins: the context's own target, then the campaign table, then the
// environment's value. Zero or negative values count as unset, and 0 comes back when none is set.
int shanghaiTarget(const MiniGameContext& context, int knockMode, int environmentTarget) {
    if (context.target > 0) return context.target;
    if (context.campaign && context.rules) {
        const char* key = knockMode == mahjong::sh::kModeQhp ? "mahjong_sh_qhp" : "mahjong_sh_qm";
        const int fromTable = core::miniGameScoringMode(context.rules->minigame_rules, key, context.pos, 0);
        if (fromTable > 0) return fromTable;
    }
    return environmentTarget > 0 ? environmentTarget : 0;
}

// The entry's text field picks the notation: a value of 2 shows as "×2" for "mult", "+2" for
// "flowerBonus" and plain "2" otherwise. A plain entry with no positive value shows its name
// alone.
std::string shanghaiFanList(const std::vector<mahjong::FanEntry>& fans) {
    std::string out;
    for (const mahjong::FanEntry& f : fans) {
        if (!out.empty()) out += " · ";
        out += lookupText(f.key);
        if (f.text == "mult")
            out += " ×" + std::to_string(f.value);
        else if (f.text == "flowerBonus")
            out += " +" + std::to_string(f.value);
        else if (f.value > 0)
            out += " " + std::to_string(f.value);
    }
    return out;
}

// In kModeQhp the record's total is the whole score. Otherwise both factors are shown, so 3
// flowers and a multiplier of 4 appear as those two numbers, with a label appended if the result
// was capped.
std::string shanghaiScoreText(const mahjong::sh::WinRecord& record, int knockMode) {
    if (knockMode == mahjong::sh::kModeQhp) return trFormat("ui.mahjong_sc.tpl.points", std::to_string(record.total));
    // The flowers the hand counts, times the fans' multiplier.
    std::string out = trFormat("ui.mahjong_sh.tpl.flowers_times", std::to_string(record.flowerCount),
                               std::to_string(record.multiplier));
    if (record.capped) out += lookupText("ui.mahjong_sh.label.lezi");
    return out;
}

const std::vector<const char*>& ShMahjongEngine::rulesKeys() {
    static const std::vector<const char*> keys{
        "ui.mahjong_sh.rule.deck_144_zhongfabai_flowers",
        "ui.mahjong_sh.rule.deal_flowers_alt",
        "ui.mahjong_sh.rule.ke",
        "ui.mahjong_sh.rule.flower_count",
        "ui.mahjong_sh.rule.fan_multiplier",
        "ui.mahjong_sh.rule.threshold",
        "ui.mahjong_sh.rule.contract_trigger",
        "ui.mahjong_sh.rule.contract_pay",
        "ui.mahjong_sh.rule.actions_alt",
    };
    return keys;
}

// Chosen from the running hand's mode, unlike rulesKeys, which holds the fixed list for the knock
// modes.
std::vector<const char*> ShMahjongEngine::rulesKeysFor(const State& s) {
    if (knockRules(s)) return rulesKeys();
    return {
        "ui.mahjong_sh.rule.deck_144_flowers",
        "ui.mahjong_sh.rule.deal_flowers",
        "ui.mahjong_sh.rule.actions",
        "ui.mahjong_sh.rule.hu_types_gate",
        "ui.mahjong_sh.rule.hu_types_score",
        "ui.mahjong_sh.rule.settlement",
        "ui.mahjong_sh.rule.contract_trigger",
        "ui.mahjong_sh.rule.contract_pay",
        "ui.mahjong_sh.rule.dealer_rotation",
    };
}

std::string ShMahjongEngine::infoLine(const State& s) {
    return lookupText(knockRules(s) ? "ui.mahjong_sh.title_kema_sub" : "ui.mahjong_sh.title_qinghunpeng");
}

// One discard can give several wins, so every winner's seat goes into the headline, in the order
// of the records.
std::string ShMahjongEngine::resultHeadline(const State& s) {
    if (s.wins.empty()) return lookupText("ui.mahjong_sh.status.huangzhuang_short");
    std::vector<int> seats;
    for (const mahjong::sh::WinRecord& w : s.wins) seats.push_back(w.seat);
    return winnersHeadline(seats);
}

std::vector<std::string> ShMahjongEngine::resultLines(const State& s) {
    std::vector<std::string> lines;
    if (s.wins.empty()) {
        lines.push_back(lookupText("ui.mahjong_sh.status.huangzhuang"));
        return lines;
    }
    for (const mahjong::sh::WinRecord& w : s.wins)
        lines.push_back(trFormat("ui.mahjong_sh.tpl.points_label", mahjongSeatName(w.seat),
                                 seatPhrase(w.selfDrawn ? "ui.mahjong_sc.fragment.tsumo_prefix"
                                                        : "ui.mahjong_sh.fragment.fangpao", w.seat),
                                 mahjongTileName(w.tile), shanghaiScoreText(w, s.knockMode),
                                 std::to_string(w.points)));
    return lines;
}

// Shows the first win's fans only; with several winners the others appear through their result
// lines.
std::string ShMahjongEngine::resultFanLine(const State& s) {
    return s.wins.empty() ? std::string() : shanghaiFanList(s.wins.front().fans);
}

std::string ShMahjongEngine::resultRowScore(const State& s, int seat, const mahjong::TileHint& hint) {
    const mahjong::sh::WinRecord* own = nullptr;
    // Without a break the last record of the seat is kept. The pointer refers into s.wins, which
    // the address comparison further down depends on.
    for (const auto& w : s.wins)
        if (w.seat == seat) own = &w;
    std::string out;
    // A winner's row shows the points actually recorded. Other rows fall back on the hint's best
    // total, or on the "not formed" text when the hint found nothing.
    if (own)
        out = lookupText("ui.mahjong_sh.fragment.dian") + std::to_string(own->points);
    else if (hint.found)
        out = lookupText("ui.mahjong_sh.fragment.dian") + std::to_string(hint.bestTotal);
    else
        out = lookupText("ui.mahjong.status.not_formed");
    // Contracts of the win: the winner's row is marked, and each contracted
    // seat's row says which way it is bound and what it paid for.
    if (s.wins.empty()) return out;
    const mahjong::sh::WinRecord& win = s.wins.front();
    const std::string gap = lookupText("ui.mahjong.fragment.clause_sep");
    // Comparing addresses marks the row holding the first win's record, not the row of another
    // winner on the same tile.
    if (own == &win && !win.contractSeats.empty()) return out + gap + lookupText("ui.mahjong_sh.fragment.contract_mark");
    // Seats and directions are parallel lists, and the loop stops at the shorter one so that
    // neither is read past its end.
    for (std::size_t i = 0; i < win.contractSeats.size() && i < win.contractDirections.size(); ++i) {
        if (win.contractSeats[i] != seat) continue;
        const char* kind = win.contractKind == mahjong::sh::kContractSelfDrawn    ? "ui.mahjong_sh.label.contract_kind_self"
                           : win.contractKind == mahjong::sh::kContractDiscarder ? "ui.mahjong_sh.label.contract_kind_ron2"
                                                                                  : "ui.mahjong_sh.label.contract_kind_extra";
        out += gap +
               lookupText(win.contractDirections[i] == 1 ? "ui.mahjong_sh.label.contract_eat"
                                                         : "ui.mahjong_sh.label.contract_feed") +
               " · " + lookupText(kind);
    }
    return out;
}

std::string ShMahjongEngine::statusSuffix(const State& s) {
    std::string out;
    // A knock that is merely declared already shows the same text as a completed one; hintSuffix
    // keeps the two apart.
    if (knockRules(s) && (s.knocked[0] || s.knockDeclared[0])) out += lookupText("ui.mahjong_sh.fragment.ke_done");
    std::vector<int> seats;
    std::vector<int> directions;
    // Fills both lists for seat 0 with matching indexes: directions[i] tells which way the
    // contract with seats[i] runs.
    mahjong::sh::contractsOf(s, 0, seats, directions);
    if (seats.empty()) return out;
    std::vector<std::string> bound;
    for (std::size_t i = 0; i < seats.size(); ++i)
        bound.push_back(trFormat("ui.mahjong_sh.tpl.contract_seat", mahjongSeatName(seats[i]),
                                 lookupText(directions[i] == 1 ? "ui.mahjong_sh.label.contract_eat"
                                                               : "ui.mahjong_sh.label.contract_feed")));
    return out + lookupText("ui.mahjong_sh.fragment.contract_active") + joinList(bound);
}

std::string ShMahjongEngine::hintSuffix(const State& s) {
    // The claim phase returns from inside this block, so the knock hints below are reached in
    // other phases only.
    if (s.phase == mahjong::kPhaseClaim) {
        if (s.prompt.kind != mahjong::kPromptClaim) return {};
        // One more claim from this seat would bind the two by a contract.
        const auto& melds = s.melds[0];
        // Concealed kongs are skipped because they take no tile from another seat.
        const auto fromThere = std::count_if(melds.begin(), melds.end(), [&](const mahjong::Meld& m) {
            return m.kind != mahjong::kConcealedKong && m.fromSeat == s.prompt.seat;
        });
        // Tested for equality, so the warning shows just for the claim that completes the contract
        // and not again once the count is beyond it.
        return fromThere == mahjong::sh::kContractClaims - 1 ? lookupText("ui.mahjong_sh.hint.third_claim")
                                                             : std::string();
    }
    if (!knockRules(s) || s.currentSeat != 0) return {};
    // The pending knock is tested first, so a seat that has declared is not offered the knock
    // again.
    if (s.knockDeclared[0]) return lookupText("ui.mahjong_sh.fragment.ke_pending");
    if (!s.knocked[0] && mahjong::sh::canKnock(s)) return lookupText("ui.mahjong_sh.fragment.ke_ting");
    return {};
}

std::string ShMahjongEngine::seatMark(const State& s, int seat) {
    // The range test must stay in front, since it guards the array access behind it.
    const bool knocked = seat >= 0 && seat < mahjong::kSeats && s.knocked[static_cast<std::size_t>(seat)];
    return knockRules(s) && knocked ? lookupText("ui.mahjong_sh.fragment.ke_mark") : std::string();
}

std::string ShMahjongEngine::resultNameMarks(const State& s, int seat) {
    std::string out;
    const std::string mark = seatMark(s, seat);
    if (!mark.empty()) out += lookupText("ui.mahjong.fragment.mark_gap") + mark;
    const bool won = std::any_of(s.wins.begin(), s.wins.end(), [seat](const auto& w) { return w.seat == seat; });
    if (won) out += lookupText("ui.mahjong.fragment.won_mark");
    return out;
}

std::vector<MahjongResultStrip> ShMahjongEngine::resultStrips(const State& s, int seat) {
    // Even an invalid seat yields two strips, both empty, matching the hand and flower pair built
    // below.
    if (seat < 0 || seat >= mahjong::kSeats) return std::vector<MahjongResultStrip>(2);
    const auto i = static_cast<std::size_t>(seat);
    const mahjong::sh::WinRecord* own = nullptr;
    for (const auto& w : s.wins)
        if (w.seat == seat) own = &w;
    // A seat without a win passes -1 as its winning tile and false for self-drawn.
    return mahjongHandAndFlowerStrips(s.hands[i], s.melds[i], s.flowers[i], own != nullptr, own ? own->tile : -1,
                                      own && own->selfDrawn);
}

// Returns 0 for no badge, 1 for a declared knock and 2 for a completed one. The completed state is
// tested first, so it wins if both flags are set.
int ShMahjongEngine::badgeMode(const State& s) {
    if (!knockRules(s)) return 0;
    if (s.knocked[0]) return 2;
    return s.knockDeclared[0] ? 1 : 0;
}

std::string ShMahjongEngine::badgeText(const State&) { return lookupText("ui.mahjong_sh.action.ke"); }

void ShMahjongEngine::extraRegions(const State& s, std::vector<MahjongHitRegion>& out) {
    // The button exists only while the rules allow a knock. Its region kind links the three
    // functions here: handleRegion acts on it and regionKey names it.
    if (mahjong::sh::canKnock(s)) out.push_back(ruleSetButton(kShKnockRegion, "ui.mahjong_sh.action.ke", 0xff602a96));
}

void ShMahjongEngine::handleRegion(State& s, const MahjongHitRegion& region) {
    if (region.kind == kShKnockRegion) mahjong::sh::playerDeclareTing(s);
}

// Kinds other than the knock button give a null pointer, so the caller must test the result before
// using it as text.
const char* ShMahjongEngine::regionKey(int kind) { return kind == kShKnockRegion ? "ui.mahjong_sh.action.ke" : nullptr; }

// Builds the shared screen's members for this engine in this source file, which is why the
// implementation header is included above. Dropping this line could leave users of the class
// without definitions at link time.
template class MahjongTableScreen<ShMahjongEngine>;

std::unique_ptr<MiniGameScreen> makeMahjongShScreen(const MiniGameContext& context) {
    return std::make_unique<MahjongShScreen>(context);
}

}  // namespace ui

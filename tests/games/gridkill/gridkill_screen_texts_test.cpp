// Grid-kill's texts: every key the table composes from the battle (card
// kinds, log keys, roles, slots, results) and every fixed one exists in the
// four language files with its placeholders; and the lines built from them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/gridkill/gridkill_screen.h"
#include "services/i18n.h"
#include "services/text_format.h"
#include "support/gridkill_fixture.h"
#include "support/scoped_language.h"

namespace gridkill::screen_texts_test {

using namespace gridkill_fixture;
using ui::GridKillGame;

// Holds the screen's wording against the engine from two sides. expectedKeys builds the table of
// text keys with their placeholder counts, partly from the engine's own deck and log key list, and
// the first test checks it against each language file, read raw with languageFile. A file that
// can't be parsed gives a discarded JSON value instead of an exception, so the caller must check
// is_object first. The other tests arrange a battle, put it into a GridKillGame and compare its
// composed lines with looked-up texts, or with literals where the language is pinned to English.
nlohmann::json languageFile(const std::string& code) {
    std::ifstream in(std::string(OV_SOURCE_DIR) + "/data/i18n_" + code + ".json");
    return nlohmann::json::parse(in, nullptr, false);
}

// Key (after "ui.gridkill.") -> the placeholders its text must hold.
std::map<std::string, int> expectedKeys() {
    std::map<std::string, int> keys;
    // The 108 cards collapse to one entry per kind, since the map keeps a key once. A new card
    // kind in the deck thus demands its text here without an edit.
    for (int id = 0; id < kDeckSize; ++id) keys["card." + deckCard(id).kind] = 0;
    // Lists just the log keys whose text takes arguments; a key left out is expected to hold none.
    // The loop below runs over logKeys(), so an entry here that the engine doesn't list adds
    // nothing.
    const std::map<std::string, int> logArgs{
        {"turn", 2},      {"draw", 2},        {"sha", 2},          {"shaDone", 1},   {"shanDone", 1},
        {"noShan", 1},    {"noSha", 1},       {"damage", 2},       {"heal", 2},      {"dying", 1},
        {"death", 2},     {"equip", 2},       {"trick", 2},        {"judge", 2},     {"le", 1},
        {"leHit", 1},     {"shandian", 1},    {"shandianHit", 1},  {"shandianMove", 1}, {"wuxie", 1},
        {"renwang", 1},   {"bagua", 1},       {"zhangba", 2},      {"qilin", 1},     {"guohe", 2},
        {"shunshou", 2},  {"jiedaoTake", 2},  {"reward", 2},       {"discard", 2},   {"skipPlay", 1},
    };
    for (const std::string& k : logKeys()) keys["log." + k] = logArgs.count(k) ? logArgs.at(k) : 0;
    // "unknown" is no identity of the battle: it is what roleText shows for a living seat without
    // a mark.
    for (const char* r : {"lord", "loyal", "rebel", "spy", "unknown"}) keys[std::string("role.") + r] = 0;
    for (const char* s : {"weapon", "armor", "horsePlus", "horseMinus"}) keys[std::string("slot.") + s] = 0;
    for (const char* r : {"lord", "rebel", "spy", "win", "lose"}) keys[std::string("result.") + r] = 0;
    for (const char* p : {"over", "play", "target", "shan", "sha", "wuxie"}) keys[std::string("prompt.") + p] = 0;
    // The one argument is a seat label for wait and tao, but the number of cards for discard.
    for (const char* p : {"wait", "zbSelect", "zbAnswer", "tao", "discard"}) keys[std::string("prompt.") + p] = 1;
    keys["pick.title"] = 1;
    keys["pick.judge"] = 2;
    keys["pick.equip"] = 2;
    keys["pick.hand"] = 1;
    keys["pick.cancel"] = 0;
    for (const char* b : {"end", "cancel", "zhangba", "bagua", "zhangbaAnswer", "no", "rules", "restart", "again",
                          "exit", "ok"})
        keys[std::string("btn.") + b] = 0;
    keys["btn.okCount"] = 2;
    keys["side.title"] = 0;
    keys["side.range"] = 1;
    for (const char* t : {"illegal", "shaUsed", "noTarget", "outOfRange"}) keys[std::string("toast.") + t] = 0;
    for (const char* r : {"title", "close", "room", "turn.h", "turn.judge", "turn.draw", "turn.play", "turn.discard",
                          "cards.h", "card.sha", "card.trick", "card.equip", "card.bagua", "card.zhangba",
                          "card.delay", "win.h", "win.lord", "win.rebel", "win.spy", "op.h", "op.click",
                          "op.scope"})
        keys[std::string("rule.") + r] = 0;
    // The key texts name their keys from the key table: the rules page's
    // line two keys, the side panel's what the answering keys do now.
    keys["rule.op.key"] = 2;
    keys["side.keys"] = 1;
    for (const char* l : {"title", "you", "dead", "handEmpty", "markHint", "markHint2"}) keys[l] = 0;
    keys["seat"] = keys["handCount"] = 1;
    keys["turnInfo"] = keys["piles"] = 2;
    return keys;
}

TEST(GridKillTexts, EveryKeyHasItsTextAndPlaceholdersInFourLanguages) {
    const std::map<std::string, int> keys = expectedKeys();
    // Guards the table itself against a dropped or added key. The fixed groups and the 35 log keys
    // make 117, which leaves 28 card kinds. A new card kind or log key has to raise this number
    // too.
    EXPECT_EQ(keys.size(), 145u);
    for (const char* code : {"zh", "en", "zh_tw", "ja"}) {
        const nlohmann::json table = languageFile(code);
        ASSERT_TRUE(table.is_object()) << code;
        std::set<std::string> english;
        for (const auto& [suffix, args] : keys) {
            const std::string key = "ui.gridkill." + suffix;
            // contains has to come first: operator[] on a const JSON object must not be given a
            // missing key. ASSERT leaves the whole test, so one missing text hides the results for
            // the keys and languages after it.
            ASSERT_TRUE(table.contains(key) && table[key].is_string()) << code << " " << key;
            const std::string text = table[key].get<std::string>();
            EXPECT_FALSE(text.empty()) << code << " " << key;
            // Placeholders are numbered from 0 without gaps: with args 1 the text must hold {p0
            // and neither {p1 nor {p2. The closing brace is left out of the search, so a
            // placeholder carrying more than its number still counts.
            for (int i = 0; i < 3; ++i) {
                const bool has = text.find("{p" + std::to_string(i)) != std::string::npos;
                EXPECT_EQ(has, i < args) << code << " " << key << ": " << text;
            }
            // rfind at position 0 is a prefix test, so "rule.card.sha" is not taken for a card
            // name. A card name in plain ASCII would mean the English one was left in.
            if (std::string(code) != "en" && suffix.rfind("card.", 0) == 0) {
                EXPECT_TRUE(ui::hasNonAscii(text)) << code << " " << key << " is not translated";
            }
        }
    }
}

TEST(GridKillTexts, EveryEngineLogKeyHasItsOwnLine) {
    GridKillGame s{ui::MiniGameContext{}};
    s.game() = arranged();
    for (const std::string& k : logKeys()) {
        // The meaning of the two numbers depends on the key (seat, count, turn or card id); 1 and
        // 2 are valid as each of them, so one event shape serves the whole list.
        const std::string line = s.logLine(LogEvent{k, 1, 2});
        EXPECT_FALSE(line.empty()) << k;
        EXPECT_NE(line, k) << k << " falls back to the bare key";
        EXPECT_EQ(line.find("{p"), std::string::npos) << k << ": " << line;
    }
    // The fallback that the EXPECT_NE above relies on: a key without a text comes back as itself.
    EXPECT_EQ(s.logLine(LogEvent{"noSuchKey", 1, 2}), "noSuchKey");
}

TEST(GridKillTexts, LogLinesFillSeatsNumbersNamesAndRoles) {
    testutil::ScopedLanguage en("en");
    GridKillGame s{ui::MiniGameContext{}};
    Game g = arranged();
    g.players[3].dead = true;
    s.game() = std::move(g);
    // The event holds the seat first and the turn number second, while the text takes them the
    // other way round: 7 fills {p0} and the label of seat 2 fills {p1}.
    EXPECT_EQ(s.logLine(LogEvent{"turn", 2, 7}), ui::trFormat("ui.gridkill.log.turn", "7", s.seatLabel(2)));
    EXPECT_EQ(s.logLine(LogEvent{"turn", 2, 7}), "Turn 7: Seat 2");
    // 999 lies outside the deck's ids 0 to 107, so the card's name becomes "?" and the line is
    // still built.
    EXPECT_EQ(s.logLine(LogEvent{"equip", 1, 999}), ui::trFormat("ui.gridkill.log.equip", s.seatLabel(1), "?"));
    EXPECT_EQ(s.logLine(LogEvent{"equip", 0, idOf("zhangba")}), "Seat 0 (you) equips Snake Spear");
    // The second number is 0 and doesn't show in the line; the role is that of seat 3, a rebel in
    // the default arrangement.
    EXPECT_EQ(s.logLine(LogEvent{"death", 3, 0}),
              ui::trFormat("ui.gridkill.log.death", s.seatLabel(3), ui::lookupText("ui.gridkill.role.rebel")));
    // This line names the seat in the second number, 4, and leaves out the 1.
    EXPECT_EQ(s.logLine(LogEvent{"le", 1, 4}), ui::trFormat("ui.gridkill.log.le", s.seatLabel(4)));
    // One key has to give both "card" and "cards", so the noun follows the count and can't be
    // fixed in the text.
    EXPECT_EQ(s.logLine(LogEvent{"draw", 1, 1}), "Seat 1 draws 1 card");
    EXPECT_EQ(s.logLine(LogEvent{"draw", 1, 2}), "Seat 1 draws 2 cards");
}

TEST(GridKillTexts, RolesEquipmentAndPickLabels) {
    GridKillGame s{ui::MiniGameContext{}};
    // The four identities go to seats 1 to 4, seat 0 being the lord. Seat 3 is therefore the spy,
    // and its death is what lets roleText name it below.
    Game g = arranged({"loyal", "rebel", "spy", "rebel"});
    g.players[3].dead = true;
    equip(g, 2, idOf("horsePlus"));
    equip(g, 2, idOf("horseMinus"));
    equip(g, 1, idOf("qinglong"));
    addJudge(g, 1, idOf("le"));
    addJudge(g, 1, idOf("shandian"));
    s.game() = std::move(g);
    EXPECT_EQ(s.roleText(1), ui::lookupText("ui.gridkill.role.unknown"));
    EXPECT_EQ(s.roleText(0), ui::lookupText("ui.gridkill.role.lord"));
    EXPECT_EQ(s.roleText(3), ui::lookupText("ui.gridkill.role.spy"));
    // Seat 1 is really loyal. While it lives the screen shows the player's mark, right or wrong,
    // and must not give the identity away.
    s.game().marks[1] = "rebel";
    EXPECT_EQ(s.roleText(1), ui::lookupText("ui.gridkill.role.rebel"));

    // Read in the language active at this point, so these two can't be reused inside the scoped
    // blocks below, which look the slots up again.
    const std::string weapon = ui::lookupText("ui.gridkill.slot.weapon"),
                      armor = ui::lookupText("ui.gridkill.slot.armor");
    // Weapon and armour are written even when empty, with a dash; horses appear only when worn.
    EXPECT_EQ(s.equipmentLine(0), weapon + "-  " + armor + "-");
    {
        testutil::ScopedLanguage chinese("zh");
        // The literal is split before each "1" because a hex escape swallows every hex digit after
        // it: \x8B followed directly by 1 would be read as one oversized escape.
        EXPECT_EQ(s.equipmentLine(2), ui::lookupText("ui.gridkill.slot.weapon") + "-  " +
                                          ui::lookupText("ui.gridkill.slot.armor") + "-  \xEF\xBC\x8B" "1  \xEF\xBC\x8D" "1");
        EXPECT_EQ(s.judgeLine(1), "\xE3\x80\x90" + GridKillGame::cardName("le") + "\xE3\x80\x91\xE3\x80\x90" +
                                      GridKillGame::cardName("shandian") + "\xE3\x80\x91");
    }
    {
        // English writes its own signs and brackets, no full-width forms.
        testutil::ScopedLanguage english("en");
        EXPECT_EQ(s.equipmentLine(2), "Weapon: -  Armour: -  +1  -1");
        EXPECT_EQ(s.judgeLine(1), "[" + GridKillGame::cardName("le") + "][" + GridKillGame::cardName("shandian") + "]");
    }

    give(s.game(), 2, {idOf("sha")});
    std::map<std::string, std::string> labels;
    // An option that pickList fails to offer leaves no entry, and reading it below then yields an
    // empty string, which fails the comparison.
    for (const PickOption& o : pickList(s.game(), 2)) labels[o.area + "/" + o.slot] = s.pickOptionLabel(o);
    // A horse is labelled by its slot alone, while a weapon's label further down also names the
    // card.
    EXPECT_EQ(labels["equip/horsePlus"], ui::lookupText("ui.gridkill.slot.horsePlus"));
    EXPECT_EQ(labels["equip/horseMinus"], ui::lookupText("ui.gridkill.slot.horseMinus"));
    EXPECT_EQ(labels["hand/"], ui::trFormat("ui.gridkill.pick.hand", "1"));
    // The index is appended because seat 1 has two judge cards, which would otherwise share the
    // key "judge/". Equipment has index -1, hence "equip/weapon-1".
    for (const PickOption& o : pickList(s.game(), 1))
        labels[o.area + "/" + o.slot + std::to_string(o.index)] = s.pickOptionLabel(o);
    EXPECT_EQ(labels["equip/weapon-1"],
              ui::trFormat("ui.gridkill.pick.equip", weapon, GridKillGame::cardName("qinglong")));
    const Card le = deckCard(idOf("le"));
    EXPECT_EQ(labels["judge/0"], ui::trFormat("ui.gridkill.pick.judge", suitSymbol(le.suit) + numberText(le.num),
                                              GridKillGame::cardName("le")));
}

// The distance line names the living opponents with their distance from the
// player; once the player has fallen there is nothing to measure from (the
// engine's 99 for a dead seat is not a distance to show).
TEST(GridKillTexts, DistanceLineOnlyWhileThePlayerLives) {
    testutil::ScopedLanguage english("en");
    GridKillGame s{ui::MiniGameContext{}};
    Game g = arranged({"loyal", "rebel", "spy", "rebel"});
    g.players[3].dead = true;
    s.game() = std::move(g);
    // Dead seat 3 is left out. Seat 4 is at distance 1 because the table is a ring and it sits
    // next to seat 0 on the other side; seat 2 is two steps away either way round.
    EXPECT_EQ(s.distanceLine(), "Seat 1 1   Seat 2 2   Seat 4 1");
    s.game().players[0].dead = true;
    EXPECT_EQ(s.distanceLine(), "");
}

TEST(GridKillTexts, PromptLineFollowsThePromptAndTheSelection) {
    GridKillGame s{ui::MiniGameContext{}};
    Game g = arranged();
    playPrompt(g, 2);
    s.game() = g;
    // A prompt open for another seat shows as waiting for that seat, not as the player's own play
    // prompt.
    EXPECT_EQ(s.promptText(), ui::trFormat("ui.gridkill.prompt.wait", s.seatLabel(2)));
    playPrompt(s.game());
    EXPECT_EQ(s.promptText(), ui::tr("ui.gridkill.prompt.play"));
    struct Case {
        const char* kind;
        std::string text;
    };
    // Set once for all the cases: only tao reads the dying seat and only discard the count, so the
    // other texts also show that they ignore both.
    s.game().pending.dyingSeat = 3;
    s.game().pending.count = 2;
    for (const Case& c :
         {Case{"shan", ui::tr("ui.gridkill.prompt.shan")}, Case{"sha", ui::tr("ui.gridkill.prompt.sha")},
          Case{"tao", ui::trFormat("ui.gridkill.prompt.tao", s.seatLabel(3))},
          Case{"wuxie", ui::tr("ui.gridkill.prompt.wuxie")},
          Case{"discard", ui::trFormat("ui.gridkill.prompt.discard", "2")}, Case{"other", ""}}) {
        // Just the kind changes from case to case. The last, an unknown kind, must give an empty
        // line.
        s.game().pending.kind = c.kind;
        EXPECT_EQ(s.promptText(), c.text) << c.kind;
    }
    // With no prompt open, the seat waited for is the one whose turn it is.
    s.game().hasPending = false;
    s.game().turn = 4;
    EXPECT_EQ(s.promptText(), ui::trFormat("ui.gridkill.prompt.wait", s.seatLabel(4)));
    // The turn is still seat 4's, so this also checks that the end of the battle takes precedence
    // over the waiting line.
    s.game().over = true;
    EXPECT_EQ(s.promptText(), ui::tr("ui.gridkill.prompt.over"));
}

}  // namespace gridkill::screen_texts_test

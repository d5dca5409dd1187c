// English templates read as English whatever fills them: a count agrees with
// its noun ("1 card", "2 cards", through "{p0:card|cards}"), and a name that
// can be the player's ("You") takes no "'s".
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace english_templates_test {

nlohmann::json englishTable() {
    std::ifstream in(OV_SOURCE_DIR "/data/i18n_en.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// Nouns that follow a count in the game's texts. A verb that looks like a
// plural noun ("knocks", "turns") is left out.
const std::set<std::string>& countNouns() {
    static const std::set<std::string> kNouns = {
        "balls",  "cards",  "cells",  "chips",   "decks",       "emperors", "fans",  "flowers", "games",
        "guesses", "heirlooms", "holes", "items", "kinds",      "levels",   "lots",  "melds",   "moves",
        "pairs",  "pieces", "pips",   "points",  "pts",         "ranks",    "rounds", "spades", "spots",
        "stages", "steps",  "successions", "taels", "tiers",   "tiles",    "times", "waves",   "years",
    };
    return kNouns;
}

// A count followed, at once or after one word ("tribute items"), by a plural
// noun without the count's own "{pN:one|other}" form; and the "(s)" that
// dodges the choice.
std::string countWithoutPlural(const std::string& text) {
    if (text.find("(s)") != std::string::npos) return "(s)";
    // The count, its next word and the one after ("{p0} tribute items",
    // "{p0} melds a kong": a noun before an article is a verb).
    static const std::regex kCount(R"(\{p(\d+)\} ([a-z-]+)(?: ([a-z]+))?)");
    static const std::set<std::string> kArticles = {"a", "an", "the", "plane", "its", "their"};
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kCount); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const std::string n = m[1];
        if (text.find("{p" + n + ":") != std::string::npos) continue;
        const std::string first = m[2], second = m[3].matched ? m[3].str() : std::string();
        if (countNouns().count(first) && !kArticles.count(second)) return m.str();
        if (countNouns().count(second)) return m.str();
    }
    return {};
}

// "{pN}'s": a seat name there reads "You's" when the seat is the player's.
std::string possessiveName(const std::string& text) {
    static const std::regex kPossessive(R"(\{p\d+\}(?:'|’)s\b)");
    std::smatch m;
    return std::regex_search(text, m, kPossessive) ? m.str() : std::string();
}

// Keys a screen fills without choosing count words (its own replace of
// "{pN}"), so a "{pN:one|other}" form would show as written: each says why
// its count is never 1 or is left to the screen's owner.
const std::set<std::string>& countsFilledElsewhere() {
    static const std::set<std::string> kKeys = {
        // Filled by trString and a replace of their own: the scores and
        // targets of 5-10-K run in tens.
        "ui.fivetenk.label.round_target", "ui.fivetenk.log.round_score",
        // Hot Property's amounts (never 1 tael) and its start money.
        "ui.qsq.action.build_price", "ui.qsq.action.buy_price", "ui.qsq.log.build", "ui.qsq.log.buy", "ui.qsq.log.gain",
        "ui.qsq.log.itemEqual", "ui.qsq.log.itemRob", "ui.qsq.log.loss", "ui.qsq.log.passstart", "ui.qsq.log.spyrent",
        "ui.qsq.log.start", "ui.qsq.state.pot",
        // Tractor's rule page and bury prompt: deck counts of 1 or more and kitty sizes of 6 or 8.
        "ui.tractor.rule.draw_flow", "ui.tractor.rule.stay_dealer", "ui.tractor.rule.trump_definition",
        "ui.tractor.rule.trump_definition_alt", "ui.tractor.tip.select_bottom_count_selected",
        // Match targets of hundreds of chips.
        "ui.showhand.result.target", "ui.texas.result.target",
        // Whole-game counts, never 1: the pieces of a camp, the 3 cards
        // passed in Hearts, the kitty of 6 or 8, the stages of a run, the
        // 5-10-K match target.
        "ui.chinaCheckers.draw.body", "ui.chinaCheckers.lose.body", "ui.chinaCheckers.win.body",
        "ui.hearts.tip.pass_cards", "ui.tractor.tip.select_bottom_count", "ui.lianlian_kan.result.all_clear",
        "ui.fivetenk.result.lose_target", "ui.fivetenk.result.win_target",
        // Hot Property's rent, repairs, tax and gifts, in tens of taels.
        "ui.qsq.log.birthday", "ui.qsq.log.rent", "ui.qsq.log.repair", "ui.qsq.log.tax",
        // Debug lines of the seat states (key=value) and the data-file
        // depth limit, never 1.
        "ui.fishing.log.seat_stats", "ui.pickreddot.log.seat_stats", "ui.data_file.error.too_deep",
    };
    return kKeys;
}

// Names that are never the player's: the life's emperor or rival.
const std::set<std::string>& possessivesNeverThePlayer() {
    static const std::set<std::string> kKeys = {"{p1}，终为{p0}所忌，"};
    return kKeys;
}

TEST(EnglishTemplates, TheChecksFindWhatTheyLookFor) {
    struct Case {
        const char* text;
        const char* count;
        const char* possessive;
    };
    const Case cases[] = {
        {"The family holds {p0} heirlooms!", "{p0} heirlooms", ""},
        {"Received {p0} tribute items.", "{p0} tribute items", ""},
        {"served under {p0} emperor(s)", "(s)", ""},
        {"Received {p0} tribute {p0:item|items}.", "", ""},
        {"{p0} knocks", "", ""},
        {"{p0} melds a kong of {p1}", "", ""},
        {"Bury {p0} cards", "{p0} cards", ""},
        {"break at {p1}'s stack {p2}", "", "{p1}'s"},
        {"{p0} takes the weapon of {p1}", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(countWithoutPlural(c.text), c.count) << c.text;
        EXPECT_EQ(possessiveName(c.text), c.possessive) << c.text;
    }
}

TEST(EnglishTemplates, CountsTakeTheirPluralAndNamesNoPossessive) {
    const nlohmann::json en = englishTable();
    ASSERT_TRUE(en.is_object());
    std::string found;
    std::set<std::string> listedSeen;
    for (const auto& [key, value] : en.items()) {
        if (!value.is_string()) continue;
        const std::string text = value.get<std::string>();
        const std::string count = countWithoutPlural(text);
        if (!count.empty()) {
            if (countsFilledElsewhere().count(key))
                listedSeen.insert(key);
            else
                found += "  " + key + ": a count without its plural form: \"" + count + "\" in " + text + "\n";
        }
        const std::string possessive = possessiveName(text);
        if (!possessive.empty() && !en.contains(key + ".you") && !possessivesNeverThePlayer().count(key))
            found += "  " + key + ": a name that can be \"You\" with \"'s\": " + text + "\n";
    }
    for (const std::string& key : countsFilledElsewhere())
        if (!listedSeen.count(key)) found += "  " + key + " is listed as filled elsewhere but holds no bare count\n";
    EXPECT_TRUE(found.empty()) << found;
}

}  // namespace english_templates_test

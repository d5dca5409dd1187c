/*
 * Picks the route a new life starts on when none was chosen, and tests surnames for old lineage.
 * chooseStartRoute first keeps a lower-nine heir in place, then asks startByName, where heir
 * status, name category and grab weights get their chances. An empty string from there means no
 * decision, and dice throws, a military chance and a pick among the open routes follow. All draws
 * come from one CountedRng in code order, and a condition cut short by && takes no draw, so moving
 * a test changes which number the later tests receive.
 */
#include "rules/start_route_rules.h"

#include <algorithm>
#include <map>

#include "rules/season_events_rules.h"

namespace core {

using nlohmann::json;

namespace {

// The order is part of the result: random picks index into lists filtered from this one, so moving
// an entry changes which route a given draw yields.
const std::vector<std::string>& startRouteOrder() {
    static const std::vector<std::string> kOrder = {
        "taishi", "taifu",  "taibao",  "taichang", "yushi", "dasima",    "taiwei",    "jiuqiansui", "hougong", "shizi",
        "guoshi", "situ",   "sikong",  "yueqi",    "nitu",  "wenxue",    "xiajiuliu", "xiajiuliv",  "kehan",   "lulin"};
    return kOrder;
}

bool startIsExpansion(const std::string& r) { return r == "nitu" || r == "wenxue" || r == "yueqi"; }

// A category missing from the table gets factor 0.0, which leaves its route no chance instead of
// raising an error.
double startNameFactor(const std::map<std::string, double>& table, const std::string& category) {
    auto it = table.find(category);
    return it == table.end() ? 0.0 : it->second;
}

// Steps 1 to 6: the heir, name-category and grab-weighted chances. Empty when none returned.
std::string startByName(const GameRules& rules, const StartRouteInput& in, CountedRng& rng) {
    const std::string& nc = in.nameCategory;
    auto score = [&in](const char* r) { return routeCategoryScore(in, r); };
    // Drawn before the branch on sex, so a woman's life uses up this number too, although only the
    // man's heir test reads it.
    const double u0 = rng.uniform();
    if (!in.female) {
        if (u0 < 0.5 && in.nextGeneration) {
            const std::string& prev = in.previousRoute;
            // An heir of an office needs a previous position of at least 10 whose title is a key
            // of hereditary_positions. routeTitleAt returns empty for a position beyond the
            // ladder, and the empty title is rejected before the lookup.
            if (prev != "jiuqiansui" && prev != "shizi" && in.previousPos >= 10 && !in.hereditarySuccess) {
                const std::string title = routeTitleAt(rules, prev, in.previousPos);
                if (!title.empty() && rules.hereditary_positions.is_object() &&
                    rules.hereditary_positions.contains(title))
                    return "shizi";
            }
            // This way to shizi shares the one-half gate above but asks for no rank or title.
            if (prev == "hougong" && in.boreImperialHeir) return "shizi";
        }
        if (nc == "1" || nc == "5") {
            const double factor = startNameFactor({{"1", 0.4}, {"5", 0.45}}, nc);
            const double p = rng.uniform();
            // The 0.5 averages the two weights. Category "1" with grab "wuguan" gives (1.8 + 1.8)
            // * 0.4 * 0.5 = 0.72, without a grab 0.4. A second draw then splits evenly between the
            // two routes, and only a failure goes on to the lulin chance.
            if ((score("dasima") + score("taiwei")) * factor * 0.5 > p) return rng.uniform() < 0.5 ? "dasima" : "taiwei";
            if (rng.uniform() < score("lulin") * 0.5) return "lulin";
        } else if (nc == "2" || nc == "4") {
            const double factor = startNameFactor({{"2", 0.4}, {"4", 0.45}}, nc);
            if (rng.uniform() < score("taishi") * factor) return "taishi";
        } else if (nc == "3") {
            if (rng.uniform() < score("taifu") * 0.4) return "taifu";
        } else if (nc == "11") {
            if (rng.uniform() < score("xiajiuliu") * 0.3) return rng.uniform() < 0.6 ? "xiajiuliu" : "jiuqiansui";
        }
    } else {
        if (nc == "1" || nc == "2" || nc == "3") {
            const double factor = startNameFactor({{"1", 0.4}, {"2", 0.5}, {"3", 0.45}}, nc);
            // The bare factor is the chance here: the grab category has no influence, unlike in
            // the neighbouring branches.
            if (rng.uniform() < factor) return "hougong";
        } else if (nc == "4" && in.expansion) {
            if (rng.uniform() < score("wenxue") * 0.4) return "wenxue";
        } else if (nc == "5") {
            if (rng.uniform() < score("guoshi") * 0.3) return "guoshi";
        } else if (nc == "11") {
            if (rng.uniform() < score("xiajiuliv") * 0.3) return rng.uniform() < 0.6 ? "xiajiuliv" : "lulin";
        }
    }
    // These categories are tested for both sexes, after the branches above have had their chance
    // without returning.
    if (nc == "6") {
        // Without the expansion the && takes no draw, so the guoshi test below receives the number
        // that wenxue would have used.
        if (in.expansion && rng.uniform() < score("wenxue") * 0.5) return "wenxue";
        if (rng.uniform() < score("guoshi") * 0.25) return "guoshi";
    } else if (nc == "7") {
        // The better of the two weights decides: grab "daofa" gives 2.0 * 0.2 = 0.4, no grab gives
        // 0.2. The route itself is then one of three with equal odds, the third depending on sex.
        if (rng.uniform() < std::max(score("lulin"), score("guoshi")) * 0.2) {
            static const char* const kMan[3] = {"guoshi", "lulin", "jiuqiansui"};
            static const char* const kWoman[3] = {"guoshi", "lulin", "hougong"};
            const uint32_t k = rng.below(3);
            return in.female ? kWoman[k] : kMan[k];
        }
    } else if ((nc == "8" || nc == "9") && in.expansion) {
        const double factor = startNameFactor({{"8", 0.3}, {"9", 0.35}}, nc);
        if (rng.uniform() < score("wenxue") * factor) return rng.uniform() < 0.5 ? "wenxue" : "yueqi";
    } else if (nc == "10" && in.nextGeneration) {
        // One heir in five keeps the previous route if it suits the new sex. An empty previous
        // route also passes, and the caller then takes the empty result as no decision and goes on
        // to the dice.
        if (rng.uniform() < 0.2) {
            const std::string& prev = in.previousRoute;
            const bool suits = in.female ? (prev != "jiuqiansui" && prev != "shizi" && prev != "xiajiuliu")
                                         : (prev != "hougong" && prev != "xiajiuliv");
            if (suits) return prev;
        }
    } else if (nc == "12") {
        if (rng.uniform() < 0.15) {
            static const std::vector<std::string> kNotMan = {"hougong", "xiajiuliv"};
            static const std::vector<std::string> kNotWoman = {"jiuqiansui", "shizi", "xiajiuliu", "taiwei", "dasima"};
            std::vector<std::string> list;
            for (const std::string& r : startRouteOrder()) {
                // The list cannot run empty: of 20 routes a woman without the expansion loses five
                // here and three below, which leaves 12, so below() gets a positive bound.
                if (stringInList(r, in.female ? kNotWoman : kNotMan)) continue;
                if (!in.expansion && startIsExpansion(r)) continue;
                list.push_back(r);
            }
            return list[rng.below(static_cast<uint32_t>(list.size()))];
        }
    }
    // Last chances for whoever is still undecided, including those whose category draw failed.
    // Grab "daofa" doubles the guoshi chance to 0.1 for a woman and 0.2 for a man.
    if (in.female) {
        if (rng.uniform() < score("guoshi") * 0.05) return "guoshi";
    } else if (rng.uniform() < score("guoshi") * 0.1) {
        return "guoshi";
    }
    if (in.female && rng.uniform() < score("hougong") * 0.1) return "hougong";
    return std::string();
}

}  // namespace

bool stringInList(const std::string& text, const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// A missing route, a ladder that is not an array, an index outside it or an entry that is not a
// string all give an empty title instead of an exception.
std::string routeTitleAt(const GameRules& rules, const std::string& route, int index) {
    if (!rules.routes.is_object()) return std::string();
    auto it = rules.routes.find(route);
    if (it == rules.routes.end() || !it->is_array() || index < 0 || static_cast<std::size_t>(index) >= it->size())
        return std::string();
    const json& t = (*it)[static_cast<std::size_t>(index)];
    return t.is_string() ? t.get<std::string>() : std::string();
}

// Every listed weight is above 1.0, so a grab can raise a route's chance but never lowers that of
// another route.
double routeCategoryScore(const StartRouteInput& input, const std::string& route) {
    using Row = std::map<std::string, double>;
    static const std::map<std::string, Row> kTable = {
        {"wenhua", {{"taishi", 1.2}, {"taifu", 1.2}, {"wenxue", 1.5}, {"guoshi", 1.1}}},
        {"wuguan", {{"dasima", 1.8}, {"taiwei", 1.8}, {"lulin", 1.3}}},
        {"caiwu", {{"taifu", 1.8}, {"caiwu", 1.2}}},
        {"xianliang", {{"taishi", 1.8}, {"xianliang", 1.2}}},
        {"daofa", {{"guoshi", 2.0}}},
        {"meili", {{"hougong", 2.0}}},
        {"xiajiu", {{"xiajiuliu", 1.8}, {"xiajiuliv", 1.8}, {"lulin", 1.4}}},
    };
    auto row = kTable.find(input.grabCategory);
    if (row == kTable.end()) return 1.0;
    auto w = row->second.find(route);
    return w == row->second.end() ? 1.0 : w->second;
}

std::string chooseStartRoute(const GameRules& rules, const StartRouteInput& in, CountedRng& rng) {
    // A lower-nine heir stays in the lower nine.
    if (in.nextGeneration && (in.previousRoute == "xiajiuliu" || in.previousRoute == "xiajiuliv"))
        return in.female ? "xiajiuliv" : "xiajiuliu";

    std::string chosen = startByName(rules, in, rng);
    if (!chosen.empty()) return chosen;

    // Five throws of the die decide the scholar's routes.
    RandomSource source = [&rng] { return rng.uniform(); };
    // Only faces 0 and 1 are counted. With five throws the two counts cannot both reach 3, so the
    // order of the first two tests below does not matter.
    int de = 0, cai = 0;
    for (int i = 0; i < 5; ++i) {
        const int face = diceRoll(rules.season_events_rules, FaceBonus{}, source);
        if (face == 0) ++de;
        if (face == 1) ++cai;
    }
    if (de >= 3) return "taishi";
    if (cai >= 3) return "taifu";
    // Two cai and at least one de, for example faces 1, 1, 0, 4, 3. Three or more cai have already
    // returned taifu.
    if (in.expansion && cai == 2 && de >= 1) return "wenxue";
    if (!in.female) {
        const double u = rng.uniform();
        // The larger weight counts, not the sum: 1.8 * 0.15 = 0.27 with grab "wuguan", otherwise
        // 0.15.
        if (std::max(routeCategoryScore(in, "taiwei"), routeCategoryScore(in, "dasima")) * 0.15 > u)
            return rng.uniform() < 0.5 ? "dasima" : "taiwei";
    }

    std::vector<std::string> open;
    for (const std::string& r : startRouteOrder()) {
        if (r == "hougong" && !in.female) continue;
        if ((r == "jiuqiansui" || r == "situ" || r == "sikong") && in.female) continue;
        // In this list shizi and guoshi are open only to a male under 15.
        if ((r == "shizi" || r == "guoshi") && (in.female || in.age >= 15)) continue;
        if (r == "xiajiuliu" || r == "xiajiuliv") continue;
        if (startIsExpansion(r) && !in.expansion) continue;
        // From age 20 on this route stays in the list one time in ten. The draw comes last in the
        // condition, so it is taken only for a man of that age.
        if (r == "jiuqiansui" && in.age >= 20 && rng.uniform() >= 0.1) continue;
        open.push_back(r);
    }
    if (open.empty()) return std::string();
    const double u = rng.uniform();
    // taibao is also in the open list, so its real chance is above 0.15. With 11 open routes it is
    // 0.15 + 0.85 / 11, about 0.23. The index is drawn only when the fixed pick fails.
    std::string pick = u < 0.15 ? std::string("taibao") : open[rng.below(static_cast<uint32_t>(open.size()))];

    static const std::vector<std::string> kRefusedMan = {"hougong", "xiajiuliu", "xiajiuliv"};
    static const std::vector<std::string> kRefusedWoman = {"shizi",     "jiuqiansui", "situ",   "sikong",
                                                           "xiajiuliu", "xiajiuliv",  "taiwei", "dasima"};
    const std::vector<std::string>& refused = in.female ? kRefusedWoman : kRefusedMan;
    // The open list still lets taiwei and dasima through for a woman; such a pick is refused here
    // and drawn again.
    if (stringInList(pick, refused) || (startIsExpansion(pick) && !in.expansion)) {
        std::vector<std::string> again;
        // The second list starts from the full order and applies the refusals, not the age tests
        // above. Without the expansion it also leaves out kehan.
        for (const std::string& r : startRouteOrder()) {
            if (stringInList(r, refused)) continue;
            if (!in.expansion && (startIsExpansion(r) || r == "kehan")) continue;
            again.push_back(r);
        }
        if (!again.empty()) pick = again[rng.below(static_cast<uint32_t>(again.size()))];
    }
    return pick;
}

bool surnameIsAncient(const GameRules& rules, const std::string& surname, CountedRng& rng) {
    // The contains test must precede the index: rules is const, and the JSON library's const
    // operator[] requires the key to exist.
    if (rules.surnames.is_object() && rules.surnames.contains("ancient") && rules.surnames["ancient"].is_array()) {
        for (const json& e : rules.surnames["ancient"]) {
            if (e.is_string() && e.get_ref<const std::string&>() == surname) return true;
        }
    }
    static const std::vector<std::string> kNorthern = {"郎", "钮", "那", "叶", "南", "关", "金", "罗",
                                                       "肇", "王", "汪", "张", "萧", "元", "刘", "李",
                                                       "赵", "慕容", "宇文", "尉迟", "杨", "石", "白"};
    // The whole surname must match, and the draw is taken only after a match, so other surnames
    // leave the random sequence untouched.
    if (stringInList(surname, kNorthern)) return rng.uniform() < 0.5;
    return false;
}

}  // namespace core


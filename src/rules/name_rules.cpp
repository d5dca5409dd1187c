/*
 * Builds surnames and given names by drawing from the JSON name tables. personNameGenerate takes
 * the surname first, then a given name; givenNameGenerate sends two styles to their own builders
 * and serves the rest from the table nameList finds. The one state shared along the way is the
 * caller's generator, so adding, dropping or reordering a draw changes the names that follow for
 * the same seed. Tables read with at() must exist, since a missing key throws and nothing here
 * catches it, whereas a missing surname group just counts as empty.
 */
#include "rules/name_rules.h"

#include <algorithm>

namespace core {

using nlohmann::json;

namespace {

// Common single surnames: the first entries are the most frequent and weigh
// most; from the 46th on every entry weighs 0.1.
std::string nameWeightedSingle(const std::vector<std::string>& single, CountedRng& rng) {
    std::vector<double> weights(single.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < single.size(); ++i) {
        weights[i] = std::max(1.0 - 0.02 * static_cast<double>(i), 0.1);
        sum += weights[i];
    }
    const double target = rng.uniform() * sum;
    double running = 0.0;
    for (std::size_t i = 0; i < single.size(); ++i) {
        running += weights[i];
        if (running >= target) return single[i];
    }
    return single.front();
}

// Below 0.3 a birth-rank character leads the name, above 0.7 a common milk name is taken, and
// between them a nickname is built. Without a birth rank the lowest band also goes to nicknames.
std::string nameMilk(const json& nd, bool female, int birthRank, CountedRng& rng) {
    const double u1 = rng.uniform();
    const json& milk = nd.at("milkNames");
    const std::string g = female ? "女" : "男";
    if (u1 < 0.3 && birthRank >= 0) {
        // Ranks past the tenth child share the last character: rank 12 is read as index 9.
        return std::string(kMilkRankChars[std::min(birthRank, 9)]) + pickRandomString(milk.at(g), rng);
    }
    if (u1 > 0.7) return pickRandomString(milk.at(g + "Common"), rng);
    const double u2 = rng.uniform();
    const char* tableKey = female ? (u2 < 0.5 ? "femaleFoodNicknames" : "femaleObjectNicknames")
                                  : (u2 < 0.5 ? "maleFoodNicknames" : "maleObjectNicknames");
    const json& table = nd.at(tableKey);
    if (!table.is_object() || table.empty()) return std::string();
    // First a category of the table, then a word in it. An object has no numeric index, so the
    // iterator is stepped n times.
    const uint32_t n = rng.below(static_cast<uint32_t>(table.size()));
    auto it = table.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(n));
    const std::string base = pickRandomString(*it, rng);
    const double u3 = rng.uniform();
    // A raw output's low two bits index the four affixes; below(4) is that output mod 4.
    if (u3 < 0.5) return std::string(kNicknamePrefixes[rng.below(4)]) + base;
    if (u3 < 0.8) return base + kNicknameSuffixes[rng.below(4)];
    return base;
}

std::string nameElementAt(const json& array, std::size_t index) {
    if (!array.is_array() || index >= array.size() || !array[index].is_string()) return std::string();
    return array[index].get<std::string>();
}

// Half of the names come from stems and branches, half from the zodiac animals. In the first half,
// three in four are a single character and the others a full year name.
std::string nameBirthTime(const json& nd, CountedRng& rng) {
    const double u1 = rng.uniform();
    if (u1 >= 0.5) {
        const double u2 = rng.uniform();
        if (u2 < 0.75) {
            const double u3 = rng.uniform();
            return pickRandomString(nd.at(u3 < 0.5 ? "tiangan" : "dizhi"), rng);
        }
        // A year of the sixty-year cycle: stem and branch share the parity of k.
        const uint32_t k = rng.below(60);
        const json& stems = nd.at("tiangan");
        const json& branches = nd.at("dizhi");
        if (stems.size() < 10 || branches.size() < 12) return std::string();
        return nameElementAt(stems, k % 10) + nameElementAt(branches, k % 12);
    }
    const json& branches = nd.at("dizhi");
    const json& animals = nd.at("shuxiang");
    // Tables too short for the zodiac pairing give no name rather than a read out of bounds.
    if (!branches.is_array() || branches.empty() || !animals.is_array() || animals.size() < branches.size())
        return std::string();
    // The same index reads both tables, which keeps each animal with its own branch.
    const uint32_t k = rng.below(static_cast<uint32_t>(branches.size()));
    const std::string branch = branches.at(k).get<std::string>();
    const std::string animal = animals.at(k).get<std::string>();
    const double u4 = rng.uniform();
    return u4 >= 0.75 ? branch + animal : animal;
}

}  // namespace

// An empty list costs no draw, while an entry that is not a string costs one and still gives an
// empty name.
std::string pickRandomString(const json& value, CountedRng& rng) {
    if (!value.is_array() || value.empty()) return std::string();
    const uint32_t k = rng.below(static_cast<uint32_t>(value.size()));
    const json& e = value[k];
    return e.is_string() ? e.get<std::string>() : std::string();
}

std::vector<std::string> surnameGroup(const GameRules& rules, const std::string& group) {
    std::vector<std::string> out;
    const json& s = rules.surnames;
    if (!s.is_object()) return out;
    auto it = s.find(group);
    if (it == s.end() || !it->is_array()) return out;
    for (const json& e : *it) {
        if (e.is_string()) out.push_back(e.get<std::string>());
    }
    return out;
}

// One draw splits the groups: 50% single, 35% minority, 10% ancient, 5% double. When no single
// surname is left, its half goes to the minority group.
std::string surnameGenerate(const GameRules& rules, const std::string& excluded, CountedRng& rng) {
    std::vector<std::string> single = surnameGroup(rules, "single");
    std::vector<std::string> dbl = surnameGroup(rules, "double");
    std::vector<std::string> ancient = surnameGroup(rules, "ancient");
    std::vector<std::string> minority = surnameGroup(rules, "minority");
    for (auto* list : {&single, &dbl, &ancient, &minority}) {
        // Removal comes before weighting, so names after the excluded one move up a rank and gain
        // weight.
        list->erase(std::remove(list->begin(), list->end(), excluded), list->end());
    }
    if (single.empty() && dbl.empty() && ancient.empty() && minority.empty()) {
        return excluded.empty() ? std::string("王") : excluded;
    }
    const double u = rng.uniform();
    if (u < 0.5 && !single.empty()) return nameWeightedSingle(single, rng);
    const std::vector<std::string>& chosen = u < 0.85 ? minority : (u < 0.95 ? ancient : dbl);
    if (!chosen.empty()) return chosen[rng.below(static_cast<uint32_t>(chosen.size()))];
    // The drawn group was empty, so the first name of the first filled group is taken without
    // another draw.
    for (const auto* list : {&minority, &ancient, &dbl, &single}) {
        if (!list->empty()) return list->front();
    }
    return std::string("王");
}

// A gendered table wins over a neutral one of the same style. An unknown style gets a static empty
// object, which stays valid after the return and fails the caller's array check.
const json& nameList(const GameRules& rules, bool female, const std::string& style) {
    static const json kNone = json::object();
    const json& nd = rules.name_data;
    const json& gendered = nd.at(female ? "femaleNames" : "maleNames");
    if (gendered.is_object() && gendered.contains(style)) return gendered.at(style);
    const json& neutral = nd.at("neutralNames");
    if (neutral.is_object() && neutral.contains(style)) return neutral.at(style);
    if (style == "出生地") return nd.at("birthPlaces");
    return kNone;
}

// A word already in the name is drawn again, up to five times: "东" is refused for "东山". If the
// sixth pick still clashes, the name returns unchanged and the draw for front or back is skipped.
std::string addDirectionWord(const GameRules& rules, const std::string& name, CountedRng& rng) {
    const json& nd = rules.name_data;
    const double u = rng.uniform();
    const json& table = nd.at(u < 0.5 ? "fangwei" : "bagua");
    auto clashes = [&name](const std::string& w) {
        return !w.empty() && w.size() <= name.size() && name.find(w) != std::string::npos;
    };
    std::string w = pickRandomString(table, rng);
    for (int again = 0; again < 5 && clashes(w); ++again) w = pickRandomString(table, rng);
    if (w.empty() || clashes(w)) return name;
    const double v = rng.uniform();
    return v < 0.5 ? w + name : name + w;
}

std::string givenNameGenerate(const GameRules& rules, bool female, int birthRank, const std::string& style,
                              CountedRng& rng) {
    const json& nd = rules.name_data;
    if (style == "乳名") return nameMilk(nd, female, birthRank, rng);
    if (style == "时间") return nameBirthTime(nd, rng);
    const json& table = nameList(rules, female, style);
    if (!table.is_array() || table.empty()) return std::string();
    // Drawn before the name although it is used after it; moving it would shift the sequence. From
    // 0.7 up, two picks from the same table are joined, and these never get a direction word.
    const double n = rng.uniform();
    std::string name = pickRandomString(table, rng);
    if (n >= 0.7) return name + pickRandomString(table, rng);
    // Applies to the 70% of single picks, so a direction word is tried for 35% of names in the two
    // styles listed and 14% in the others.
    const double threshold = (style == "自然" || style == "出生地") ? 0.5 : 0.2;
    if (rng.uniform() < threshold) return addDirectionWord(rules, name, rng);
    return name;
}

PersonName personNameGenerate(const GameRules& rules, bool female, CountedRng& rng) {
    PersonName out;
    out.surname = surnameGenerate(rules, std::string(), rng);
    out.givenName = givenNameGenerate(rules, female, 0, female ? "温柔" : "刚强", rng);
    if (out.givenName.empty()) out.givenName = "文";
    return out;
}

}  // namespace core

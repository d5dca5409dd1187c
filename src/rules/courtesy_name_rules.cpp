/*
 * Decides whether a courtesy name is due and builds one candidate from the JSON tables. The
 * generator tries the birth rank first, then a character related to the given name, then a plain
 * prefix and suffix, and a random number decides whether each of the first two is taken. Both
 * helpers and branches count into one draw total that goes back with the name. The order of the
 * draws matters: the same random sequence gives the same name just as long as the calls keep their
 * places.
 */
#include "rules/courtesy_name_rules.h"

#include "data/game_rules.h"

#include <vector>

#include "data/numbers.h"

namespace core {

using nlohmann::json;

namespace {

// Splits a name into characters by the lead byte; a character cut off by the
// end of the text keeps the bytes that remain.
std::vector<std::string> courtesySplit(const std::string& text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Lead bytes from 0xF0 mean four bytes, from 0xE0 three, from 0xC0 two. Anything below
        // 0xC0 is taken alone, which covers ASCII and a stray continuation byte. 女 starts with
        // 0xE5, so it takes three bytes.
        std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c < 0xC0 ? 1 : 2;
        if (i + len > text.size()) len = text.size() - i;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

// One counted draw; the element at floor(size x u). An empty list gives an
// empty character (the validator keeps shipped lists non-empty).
std::string courtesyPick(const json& list, const RandomSource& random, int& draws) {
    // Counted and drawn before the size is known, so an empty list uses up a draw too and the
    // later draws keep their places.
    ++draws;
    const double u = random();
    // Asking for the array type makes a list that is not an array raise a type error; size() on
    // the json value would count a lone string as 1.
    const std::size_t n = list.get_ref<const json::array_t&>().size();
    if (n == 0) return std::string();
    return list.at(static_cast<std::size_t>(pickIndex(u, static_cast<int>(n)))).get<std::string>();
}

// Looks up c in the main table first and then in the supplement under the gender key g. An entry
// that is not a string counts as missing, so the supplement can still answer. The pointer leads
// into the JSON documents and must not outlive them; null means neither has the character.
const std::string* courtesyRelated(const json& related, const CourtesyRules& rules, const std::string& g,
                                   const std::string& c) {
    if (related.is_object()) {
        auto it = related.find(c);
        if (it != related.end() && it->is_string()) return &it->get_ref<const std::string&>();
    }
    if (documentPresent(rules.supplement) && rules.supplement->is_object()) {
        auto gi = rules.supplement->find(g);
        if (gi != rules.supplement->end() && gi->is_object()) {
            auto it = gi->find(c);
            if (it != gi->end() && it->is_string()) return &it->get_ref<const std::string&>();
        }
    }
    return nullptr;
}

}  // namespace

bool courtesyNameDue(const json& rules, const std::string& route, int age, bool female) {
    const json& schedule = rules.at("schedule");
    for (const json& r : schedule.at("skipRoutes")) {
        if (r.get_ref<const std::string&>() == route) return false;
    }
    // The limit itself counts: with a limit of 20, age 20 is due and 19 is not.
    return age >= jsonToInt(schedule.at(female ? "femaleAge" : "maleAge"));
}

// The first matching entry wins, so the order in the rules matters. An entry with "rank" is
// compared exactly and is never tried as a range; a range includes both ends, so 4 to 6 takes
// ranks 4, 5 and 6.
int courtesyRankIndex(const json& rules, int birthRank) {
    for (const json& e : rules.at("rankIndex")) {
        if (!e.is_object()) continue;
        if (e.contains("rank")) {
            if (jsonToInt(e.at("rank")) == birthRank) return jsonToInt(e.at("index"));
            continue;
        }
        if (e.contains("rankMin") && e.contains("rankMax")) {
            if (jsonToInt(e.at("rankMin")) <= birthRank && birthRank <= jsonToInt(e.at("rankMax")))
                return jsonToInt(e.at("index"));
        }
    }
    return jsonToInt(rules.at("rankIndexFallback"));
}

CourtesyNameResult courtesyNameGenerate(const CourtesyRules& rules, const std::string& givenName, bool allowRank,
                                        int birthRank, bool female, const RandomSource& random) {
    CourtesyNameResult out;
    out.method = "invalid";
    if (!documentPresent(rules.rules) || givenName.empty()) return out;
    const json& r = *rules.rules;
    const std::string g = female ? "女" : "男";
    const std::vector<std::string> chars = courtesySplit(givenName);
    const int charCount = static_cast<int>(chars.size());
    const json& prefixes = r.at("prefixes").at(g);
    const json& suffixes = r.at("suffixes").at(g);
    const json& related = r.at("nameRelated").at(g);
    int draws = 0;
    auto draw = [&] {
        ++draws;
        return random();
    };

    if (allowRank) {
        const double m = draw();
        if (m < r.at("chance").at("rank").get<double>()) {
            const int index = courtesyRankIndex(r, birthRank);
            const json& rankList = r.at("rankChars").at(g).at(static_cast<std::size_t>(index));
            // The rank character is drawn before the character of the given name; swapping the two
            // would change the names a given random sequence produces.
            const std::string s = courtesyPick(rankList, random, draws);
            // The given name is not empty here, so there is at least one character to choose from.
            const std::string& c = chars[static_cast<std::size_t>(pickIndex(draw(), charCount))];
            const std::string* t = courtesyRelated(related, rules, g, c);
            out.name = s + (t ? *t : c);
            out.method = "rank";
            out.draws = draws;
            return out;
        }
    }
    // A fresh number, not the one that failed the rank chance, so the two chances stay independent
    // settings.
    const double v = draw();
    if (v < r.at("chance").at("nameRelated").get<double>()) {
        // The first character with a related one wins, in the order of the name and without a
        // draw. This path therefore takes two draws after a skipped rank step, the fallback below
        // three.
        for (const std::string& c : chars) {
            if (const std::string* t = courtesyRelated(related, rules, g, c)) {
                out.name = courtesyPick(prefixes, random, draws) + *t;
                out.method = "nameRelated";
                out.draws = draws;
                return out;
            }
        }
        const std::string& c = chars[static_cast<std::size_t>(pickIndex(draw(), charCount))];
        out.name = courtesyPick(prefixes, random, draws) + c;
        out.method = "nameRelatedFallback";
        out.draws = draws;
        return out;
    }
    // Two statements fix the order of the draws; inside one sum C++ leaves open which operand is
    // evaluated first.
    const std::string p = courtesyPick(prefixes, random, draws);
    const std::string q = courtesyPick(suffixes, random, draws);
    out.name = p + q;
    out.method = "random";
    out.draws = draws;
    return out;
}

}  // namespace core

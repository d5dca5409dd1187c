/*
 * Builds one art name or nickname from JSON word tables and a random source. haoNameGenerate
 * chooses a strategy name, works out the position band and calls the matching builder, which
 * returns a name and a variant. One HaoDraw goes through the builder, and its count becomes the
 * reported number of draws. Builders leave strategy empty on success and set it to "invalid" on
 * failure, and the entry point relies on that before it fills in strategy and draws. For a given
 * random sequence the order of draws decides the name, so adding, dropping or moving a draw
 * changes results.
 */
#include "rules/hao_name_rules.h"

#include "data/game_rules.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/numbers.h"
#include "rules/name_text.h"

namespace core {

using nlohmann::json;

namespace {

// Draws taken before the failure are not reported: draws keeps its default of 0.
HaoNameResult haoInvalid(const char* reason) {
    HaoNameResult r;
    r.strategy = "invalid";
    r.variant = reason;
    return r;
}

// Keeps a reference to the random source, so it must not outlive it. Builders take their values
// through this object, because a direct call to random would be missing from count.
struct HaoDraw {
    const RandomSource& random;
    int count = 0;
    double operator()() {
        ++count;
        return random();
    }
    std::string pick(const json& list) {
        // The draw comes before the empty check, so an empty list still uses up one value.
        const double u = (*this)();
        const std::size_t n = list.get_ref<const json::array_t&>().size();
        if (n == 0) return std::string();
        return list.at(static_cast<std::size_t>(pickIndex(u, static_cast<int>(n)))).get<std::string>();
    }
};

// A count of characters; a negative one counts as none.
std::size_t haoCount(const json& v) { return static_cast<std::size_t>(std::max(0, jsonToInt(v))); }

// A table usable for the gender: an object whose gender entry is a non-empty array.
const json* haoUsable(const json& table, const std::string& gender) {
    if (!table.is_object()) return nullptr;
    auto it = table.find(gender);
    if (it == table.end() || !it->is_array() || it->empty()) return nullptr;
    // The pointer leads into the caller's document and is good only while that document stays
    // alive and unchanged.
    return &*it;
}

// Returns null where at() would throw, which lets builders answer a missing table with
// "invalid-tables". Members they read with at() have to be present.
const json* haoMember(const json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// Compares the position with fractions of the route length. With the defaults and a length of 10,
// position 8 is "high", 5 is "mid" and 2 is "low". A length of 0 with position 0 gives "high",
// since both sides are 0.
std::string haoBand(const json& rules, const HaoNameInput& in) {
    double high = 0.7, mid = 0.3;
    if (const json* band = haoMember(rules, "positionBand"); band && band->is_object()) {
        high = band->value("high", 0.7);
        mid = band->value("mid", 0.3);
    }
    const double pos = in.posIndex, len = in.routeLength;
    if (pos >= len * high) return "high";
    if (pos >= len * mid) return "mid";
    return "low";
}

bool haoFits(const std::string& a, const std::string& b, std::size_t maxTotal) {
    return nameCharCount(a) + nameCharCount(b) <= maxTotal;
}

// The gender selects a title type, and the type selects the word list. One draw then settles the
// target length before any word is picked.
HaoNameResult haoReligious(const json& s, const HaoNameInput& in, HaoDraw& draw) {
    const json* byGender = haoMember(s, "titleTypeByGender");
    const json* titles = haoMember(s, "titles");
    if (!byGender || !titles || !byGender->is_object() || !titles->is_object()) return haoInvalid("invalid-tables");
    auto typeIt = byGender->find(in.gender);
    if (typeIt == byGender->end() || !typeIt->is_string()) return haoInvalid("invalid-tables");
    const json* list = haoMember(*titles, typeIt->get_ref<const std::string&>().c_str());
    if (!list || !list->is_array() || list->empty()) return haoInvalid("invalid-tables");
    const json& length = s.at("length");
    const double u = draw();
    const std::size_t target = haoCount(length.at(u < length.at("longChance").get<double>() ? "short" : "long"));
    const std::size_t maxTotal = haoCount(length.at("maxTotal"));
    std::string name;
    int picks = 0;
    // An entry may hold several characters, so the name can pass target but not maxTotal: with
    // target 2 and maxTotal 3, one character plus a two-character entry gives 3 and ends the loop.
    // Entries that don't fit are dropped but still count as picks, which ends the loop when
    // nothing in the list can fit.
    while (nameCharCount(name) < target) {
        if (++picks > kHaoMaxPicks) return haoInvalid("invalid-tables");
        const std::string c = draw.pick(*list);
        if (haoFits(name, c, maxTotal)) name += c;
    }
    HaoNameResult r;
    r.name = name;
    r.variant = "religious";
    return r;
}

// Draws a type, then a name from that type's table, then decides on a position word. The type
// becomes the variant unless the fallback table is used.
HaoNameResult haoUnderworld(const json& s, const HaoNameInput& in, const std::string& band, HaoDraw& draw) {
    const json* order = haoMember(s, "typeOrder");
    const json* tables = haoMember(s, "tables");
    if (!order || !tables) return haoInvalid("invalid-tables");
    const json* types = haoUsable(*order, in.gender);
    if (!types) return haoInvalid("invalid-tables");
    const std::string type = draw.pick(*types);
    HaoNameResult r;
    r.variant = type;
    auto tableFor = [&](const std::string& t) -> const json* {
        const json* table = haoMember(*tables, t.c_str());
        return table ? haoUsable(*table, in.gender) : nullptr;
    };
    if (type == "huaming") {
        if (const json* list = tableFor("huaming")) {
            r.name = draw.pick(*list);
        } else {
            std::string fallback;
            if (const json* fb = haoMember(s, "typeFallback"); fb && fb->is_object() && fb->contains("huaming"))
                fallback = fb->at("huaming").get<std::string>();
            // The fallback is itself a type name, looked up in the same tables for the same
            // gender. The variant then records the detour instead of the drawn type.
            const json* list2 = fallback.empty() ? nullptr : tableFor(fallback);
            if (!list2) return haoInvalid("invalid-tables");
            r.name = draw.pick(*list2);
            r.variant = "huamingFallback";
        }
    } else {
        const json* list = tableFor(type);
        if (!list) return haoInvalid("invalid-tables");
        r.name = draw.pick(*list);
    }
    const json& modifier = s.at("modifier");
    // Drawn even when the name turns out too long for a modifier, so the number of draws up to
    // here doesn't depend on the name.
    const double u = draw();
    // The length limit is exclusive: a limit of 4 admits names of up to 3 characters.
    if (u < modifier.at("chance").get<double>() &&
        static_cast<double>(nameCharCount(r.name)) < modifier.at("maxTitleLengthBefore").get<double>()) {
        const json& words = s.at("positionModifiers").at(band);
        if (words.is_array() && !words.empty()) {
            const std::string d = draw.pick(words);
            // The side is drawn before the duplicate check, so a word the name already carries on
            // that side costs the same draws and changes nothing.
            const double z = draw();
            if (z < modifier.at("sideChance").get<double>()) {
                if (!textStartsWith(r.name, d)) r.name = d + r.name;
            } else if (!textEndsWith(r.name, d)) {
                r.name += d;
            }
        }
    }
    return r;
}

// Picks a nickname, may join a position word to it, and trims the result at the end. A failed
// modifier leaves the nickname as it was; only missing or unusable nicknames make the result
// invalid.
HaoNameResult haoLulin(const json& s, const HaoNameInput& in, const std::string& band, HaoDraw& draw) {
    const json* nickTable = haoMember(s, "nicknames");
    const json* nicks = nickTable ? haoUsable(*nickTable, in.gender) : nullptr;
    if (!nicks) return haoInvalid("invalid-tables");
    const std::size_t maxLength = haoCount(s.at("nicknameMaxLength"));
    std::string nick = draw.pick(*nicks);
    // picks counts the nicknames drawn so far, including the one before the loop.
    for (int picks = 1; nameCharCount(nick) > maxLength; ++picks) {
        if (picks >= kHaoMaxPicks) return haoInvalid("invalid-tables");
        nick = draw.pick(*nicks);
    }
    const json& modifier = s.at("modifier");
    const double u = draw();
    if (u < modifier.at("chance").get<double>()) {
        const json& weights = modifier.at("weights");
        std::vector<std::pair<std::string, double>> options = {
            {band, weights.at("base").get<double>()},
            {"prefix", weights.at("prefix").get<double>()},
            {"suffix", weights.at("suffix").get<double>()},
        };
        const json& gate = modifier.at("compoundGate");
        // The extra draw happens only in the gated band, so other bands use one value fewer here.
        // Compound goes in last and can win only when b lies above the sum of the other three
        // weights.
        if (gate.at("onlyBand").get_ref<const std::string&>() == band) {
            if (draw() < gate.at("chance").get<double>()) options.emplace_back("compound", weights.at("compound").get<double>());
        }
        const double b = draw();
        std::string chosen = band;
        double running = 0.0;
        // Takes the first option whose running sum reaches b. With weights 0.5, 0.25 and 0.25, b =
        // 0.6 passes over the band (0.5) and takes "prefix" (0.75). The weights are not
        // normalised; if their sum stays below b, the band remains chosen.
        for (const auto& [label, w] : options) {
            running += w;
            if (running >= b) {
                chosen = label;
                break;
            }
        }
        const json& pm = s.at("positionModifiers");
        const json* words = haoMember(pm, chosen.c_str());
        if (words && words->is_array() && !words->empty()) {
            const int attempts = std::min(jsonToInt(modifier.at("maxAttempts")), kMaxGenerateAttempts);
            const std::size_t maxTotal = haoCount(modifier.at("maxTotal"));
            std::string e;
            bool fits = false;
            // Draws again until a word fits beside the nickname. If none does within the attempts,
            // the nickname goes on without a modifier.
            for (int i = 0; i < attempts && !fits; ++i) {
                e = draw.pick(*words);
                fits = haoFits(e, nick, maxTotal);
            }
            if (fits) {
                if (chosen == "prefix") {
                    if (!textStartsWith(nick, e)) nick = e + nick;
                } else if (chosen == "suffix") {
                    if (!textEndsWith(nick, e)) nick += e;
                } else if (chosen == "compound") {
                    // A compound either replaces the whole nickname with the word or puts the word
                    // in front of it.
                    const double z = draw();
                    if (z < modifier.at("compoundReplaceChance").get<double>() && nameCharCount(e) <= maxTotal) {
                        nick = e;
                    } else if (haoFits(e, nick, maxTotal)) {
                        nick = e + nick;
                    }
                } else {
                    // Here chosen is the band itself, whose words have no fixed side, so one more
                    // draw selects front or back.
                    const double z = draw();
                    if (z < modifier.at("sideChance").get<double>()) {
                        if (!textStartsWith(nick, e) && haoFits(e, nick, maxTotal)) nick = e + nick;
                    } else if (!textEndsWith(nick, e) && haoFits(e, nick, maxTotal)) {
                        nick += e;
                    }
                }
            }
        }
    }
    // Applies to plain and modified nicknames alike, so it has to come after the joining above.
    const std::size_t trimTo = haoCount(modifier.at("trimTo"));
    if (nameCharCount(nick) > trimTo) nick = nameCharsPrefix(nick, trimTo);
    HaoNameResult r;
    r.name = nick;
    r.variant = "lulin";
    return r;
}

bool haoSharesChar(const std::string& s, const std::string& other) {
    // Searches for whole characters as split by nameChars, not for single bytes, because different
    // characters can share bytes in UTF-8.
    for (const std::string& c : nameChars(s)) {
        if (other.find(c) != std::string::npos) return true;
    }
    return false;
}

// Combines a prefix, a middle and a suffix, or, for some holders of a title, one title character
// and the suffix.
HaoNameResult haoStandard(const json& s, const HaoNameInput& in, HaoDraw& draw) {
    const json* prefixes = haoUsable(s.at("prefixes"), in.gender);
    const json* middles = haoUsable(s.at("middleChars"), in.gender);
    const json* suffixes = haoUsable(s.at("suffixes"), in.gender);
    if (!prefixes || !middles || !suffixes) return haoInvalid("invalid-tables");
    std::string p, m, x;
    // Each attempt redraws all three parts, even if only one clashes. The prefix and middle must
    // be non-empty and different, and the suffix may share no character with either. Tables that
    // can't meet this end as "invalid-tables" after kHaoMaxPicks attempts, which is three times as
    // many draws.
    for (int attempt = 0;; ++attempt) {
        if (attempt >= kHaoMaxPicks) return haoInvalid("invalid-tables");
        p = draw.pick(*prefixes);
        m = draw.pick(*middles);
        x = draw.pick(*suffixes);
        if (p == m || p.empty()) continue;
        if (x.find(p) != std::string::npos) continue;
        if (m.empty() || x.find(m) != std::string::npos) continue;
        if (haoSharesChar(x, p) || haoSharesChar(x, m)) continue;
        break;
    }
    const json& official = s.at("official");
    // Drawn even when the title is empty, so having a title doesn't shift this draw.
    const double u = draw();
    HaoNameResult r;
    if (u < official.at("chance").get<double>() && !in.title.empty()) {
        const json& strip = official.at("stripChars");
        std::vector<std::string> kept;
        for (const std::string& c : nameChars(in.title)) {
            bool stripped = false;
            // Compares each entry with a single title character, so an entry of several characters
            // strips nothing.
            for (const json& e : strip) stripped = stripped || e.get_ref<const std::string&>() == c;
            if (!stripped) kept.push_back(c);
        }
        // A title made up only of stripped characters falls through to the plain name. Otherwise
        // the prefix and middle are discarded, though their draws still count.
        if (!kept.empty()) {
            const double v = draw();
            r.name = kept[static_cast<std::size_t>(pickIndex(v, static_cast<int>(kept.size())))] + x;
            r.variant = "standardOfficial";
            return r;
        }
    }
    r.name = p + m + x;
    r.variant = "standardPlain";
    return r;
}

}  // namespace

HaoNameResult haoNameGenerate(const json* rules, const HaoNameInput& input, const RandomSource& random) {
    if (!documentPresent(rules) || !rules->is_object() || !rules->contains("strategies"))
        return haoInvalid("invalid-rules");
    const json& d = *rules;
    std::string name;
    if (d.contains("defaultStrategy")) name = d.at("defaultStrategy").get<std::string>();
    if (!input.route.empty()) {
        // A route listed here overrides the default strategy; an unlisted route keeps it.
        if (const json* rs = haoMember(d, "routeStrategy"); rs && rs->is_object() && rs->contains(input.route))
            name = rs->at(input.route).get<std::string>();
    }
    const json& strategies = d.at("strategies");
    // The name must be a key of strategies and also one of the four handled below. A key without a
    // builder ends as "invalid-strategy" too.
    if (!strategies.is_object() || !strategies.contains(name)) return haoInvalid("invalid-strategy");
    const json& s = strategies.at(name);
    const std::string band = haoBand(d, input);
    HaoDraw draw{random};
    HaoNameResult r;
    if (name == "religious") {
        r = haoReligious(s, input, draw);
    } else if (name == "underworld") {
        r = haoUnderworld(s, input, band, draw);
    } else if (name == "lulin") {
        r = haoLulin(s, input, band, draw);
    } else if (name == "standard") {
        r = haoStandard(s, input, draw);
    } else {
        return haoInvalid("invalid-strategy");
    }
    // Has to come before strategy is assigned, which would overwrite the failure mark.
    if (r.strategy == "invalid") return r;
    r.strategy = name;
    r.draws = draw.count;
    return r;
}

}  // namespace core

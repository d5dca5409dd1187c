// conferral_rules.json: noble titles for the women of the family.
#include "rules/conferral_rules.h"

#include <algorithm>
#include <cstdint>

#include "services/i18n.h"
#include "rules/career_rules_internal.h"

namespace core {

using nlohmann::json;
using namespace rules_detail;

namespace {

// Carries a woman's noble title through its whole life: when conferral is open, which tier to
// offer, whether the court agrees, which prefix is added, when the title is revoked, and what is
// granted after death. The functions keep no state of their own; the caller passes in the
// documents and her circumstances and stores the outcome. Tiers are compared with official levels
// rounded down to even numbers. Ordinary refusals come back as a reason or an empty result,
// missing documents mostly as an error text, and many malformed entries as JSON exceptions.
// Randomness comes only from the source passed in, and results that use it carry a draw count.
const json* docOf(const json* p) { return (p && !p->is_null()) ? p : nullptr; }

// A reason drawn from the rejection texts; an empty list raises out-of-range.
std::string drawReason(const json& reasons, const RandomSource& src) {
    // The draw is taken before the size is looked at, so even an empty list uses one up before
    // at() raises.
    double r = src();
    const size_t n = reasons.size();
    size_t idx = n == 0 ? 0 : static_cast<size_t>(pickIndex(r, static_cast<int>(std::min<size_t>(n, INT32_MAX))));
    return reasons.at(idx).get<std::string>();
}

}  // namespace

// The fallback object is static, so the returned reference stays valid after the call. On success
// *err is left as it was, not cleared.
const json& conferralRulesOrEmpty(const json& conferralRules, std::string* err) {
    if (conferralRules.is_object()) return conferralRules;
    static const json kEmpty = json::object();
    if (err) *err = "conferral_rules.json not loaded";
    return kEmpty;
}

const json* conferralTitles(const json& conferralRules, std::string* err) {
    const json& doc = conferralRulesOrEmpty(conferralRules, err);
    auto it = doc.find("titles");
    if (it != doc.end() && it->is_array()) return &*it;
    // When the document itself was absent, *err already says so, and this test keeps the more
    // exact message from being overwritten.
    if (err && err->empty()) *err = "conferral_rules: missing 'titles'";
    return nullptr;
}

// A missing or malformed "routes" list admits nobody. An element that is not a string raises if it
// comes before the match.
bool conferralRouteAllowed(const json& rules, const std::string& route) {
    if (!rules.is_object()) return false;
    auto it = rules.find("routes");
    if (it == rules.end() || !it->is_array()) return false;
    for (const auto& el : *it) {
        if (el.get<std::string>() == route) return true;
    }
    return false;
}

bool conferralWindowOpen(const ConferralDocs& docs, const ConferralWindowContext& ctx) {
    int interval = 3;
    const json* doc = docOf(docs.conferralRules);
    if (doc && doc->is_object() && doc->contains("window")) interval = readInt((*doc)["window"], "eraInterval", 3);
    // A change of emperor opens the window whatever the interval is, even 0, so this test has to
    // precede the next one.
    if (ctx.emperorChanged) return true;
    // An interval of 0 never opens a window between accessions.
    if (interval == 0) return false;
    // Year 0 is ruled out explicitly because 0 % interval is 0 as well. With an interval of 3 the
    // window opens in years 3, 6, 9. The zero test above also keeps this from dividing by zero.
    return ctx.reignYears > 0 && static_cast<int64_t>(ctx.reignYears) % interval == 0;
}

// Pairs of levels share a tier: 7 and 6 both give 6. Level 1 gives 0, the same value as no level.
int conferralEvenLevel(int level) {
    if (level <= 0) return 0;
    return (level % 2 == 1) ? level - 1 : level;
}

// The checks run in a fixed order and the first that fails supplies the reason. A caller must look
// at `chosen`, since `tier` may also be filled in when the offer is refused.
ConferralChoiceResult conferralChooseTitle(const json& conferralRules, const ConferralChoiceContext& ctx) {
    ConferralChoiceResult res;
    if (!conferralRules.is_object()) {
        res.error = "conferral_rules.json not loaded";
        return res;
    }
    if (!ctx.female) {
        res.reason = "gender";
        return res;
    }
    if (!conferralRouteAllowed(conferralRules, ctx.route)) {
        res.reason = "route";
        return res;
    }
    const int even = conferralEvenLevel(ctx.level);
    const int minTier = readInt(conferralRules, "minTier", 4);
    if (even < minTier) {
        res.reason = "tier";
        return res;
    }
    // Without an earlier revocation she is offered the full tier of her level at once, whatever
    // lower tier she holds.
    int target = even;
    // After a revocation she climbs step by step. With tiers 4, 6 and 8 and level 9 (even level
    // 8), holding nothing she is offered 4, and holding 4 she is offered 6, where a woman never
    // revoked would get 8 directly.
    if (ctx.revokedBefore) {
        const json* titles = conferralTitles(conferralRules);
        if (!titles || titles->empty()) {
            res.error = "conferral_rules: missing 'titles'";
            return res;
        }
        bool startAtLowest = true;
        if (conferralRules.contains("reinstatement")) {
            startAtLowest = readBool(conferralRules["reinstatement"], "startAtLowest", true);
        }
        if (ctx.heldTier < minTier) {
            // Takes the first entry as the lowest, so "titles" must be listed in ascending order.
            // With "startAtLowest" false the target stays at the level's own tier.
            if (startAtLowest) target = readInt((*titles)[0], "tier", minTier);
        } else {
            target = conferralNextTier(conferralRules, ctx.heldTier);
        }
    }
    res.tier = target;
    // A target of 0 here usually means that conferralNextTier found nothing above the held tier,
    // hence "held".
    if (target <= 0) {
        res.reason = "held";
    } else if (target > even) {
        res.reason = "tier";
    } else if (ctx.heldTier < target) {
        res.chosen = true;
    } else {
        res.reason = "held";
    }
    return res;
}

// Scans the whole list and keeps the smallest tier above the held one, so this lookup does not
// depend on the order of the entries. An entry without "tier" counts as 0.
int conferralNextTier(const json& conferralRules, int heldTier) {
    const json* titles = conferralTitles(conferralRules);
    if (!titles) return 0;
    int best = 0;
    bool found = false;
    for (const auto& entry : *titles) {
        int t = readInt(entry, "tier", 0);
        if (t > heldTier && (!found || t < best)) {
            best = t;
            found = true;
        }
    }
    return found ? best : 0;
}

bool conferralTierReward(const json& conferralRules, int tier, ConferralTierEntry& out) {
    const json* titles = conferralTitles(conferralRules);
    if (!titles) return false;
    for (const auto& entry : *titles) {
        if (readInt(entry, "tier", 0) != tier) continue;
        // Filled as a local first, so that a field of the wrong type raises before `out` has been
        // changed.
        ConferralTierEntry e;
        e.tier = readInt(entry, "tier", 0);
        e.name = readString(entry, "name", "");
        e.reward = readInt(entry, "reward", 0);
        e.group = readString(entry, "group", "");
        out = std::move(e);
        return true;
    }
    return false;
}

ConferralApplyResult conferralApply(const json& conferralRules, const ConferralApplyContext& ctx,
                                    const ConferralRollFn& roll, const RandomSource& rng) {
    ConferralApplyResult res;
    if (!conferralRules.is_object()) {
        res.error = "conferral_rules.json not loaded";
        return res;
    }
    ConferralTierEntry entry;
    if (!conferralTierReward(conferralRules, ctx.tier, entry)) {
        res.error = "conferralApply: no title for tier " + std::to_string(ctx.tier);
        return res;
    }
    std::vector<std::string> faces;
    // The faces that grant this title, and the reasons and gate below, are read before any draw,
    // so a missing key raises without using up randomness.
    for (const auto& f : conferralRules.at("groups").at(entry.group)) faces.push_back(f.get<std::string>());
    const json& reasons = conferralRules.at("rejectReasons");
    const json& gate = conferralRules.at("gate");
    const int factor = readInt(gate, "negativeFactor", 2);

    // The gate's reason, the die and the refusal's reason all draw through this wrapper, which
    // keeps the count in res.draws.
    RandomSource counted = randomDrawCounted(rng, res.draws);
    const int64_t misdeeds = static_cast<int64_t>(ctx.statZang) + ctx.impeachCount + ctx.partyCount;
    // With factor 2 and one misdeed of each kind, 3 * 2 = 6 fails against 5 years and passes
    // against 6. The sum is held in 64 bits to keep the additions from overflowing.
    if (misdeeds * factor > ctx.yearsEnlisted) {
        res.gateFailed = true;
        res.reason = drawReason(reasons, counted);
        return res;
    }
    // Tested only after the gate, so a failed gate still gives its reason when no die was
    // supplied.
    if (!roll) {
        res.error = "conferralApply: no die roll";
        return res;
    }
    res.rolledFace = roll(counted);
    if (std::find(faces.begin(), faces.end(), res.rolledFace) != faces.end()) {
        res.granted = true;
    } else {
        res.reason = drawReason(reasons, counted);
    }
    return res;
}

// An empty list still costs one draw and then raises, so callers test for emptiness beforehand.
std::string conferralPickText(const json& list, const RandomSource& rng) {
    double r = rng();
    const size_t n = list.size();
    size_t idx = n == 0 ? 0 : static_cast<size_t>(pickIndex(r, static_cast<int>(std::min<size_t>(n, INT32_MAX))));
    return list.at(idx).get<std::string>();
}

ConferralPrefixResult conferralPrefix(const ConferralDocs& docs, const std::string& titleName,
                                      const RandomSource& rng) {
    ConferralPrefixResult res;
    const json* utils = docOf(docs.utilsData);
    if (!utils || !utils->is_object()) {
        res.error = "utils_data.json not loaded";
        return res;
    }
    // Each test guards the next: the const operator[] calls need the key to exist, and the
    // emptiness test keeps conferralPickText from raising.
    auto pit = utils->find("titlePrefixes");
    if (pit == utils->end() || !pit->is_object() || !pit->contains("女") || !(*pit)["女"].is_array() ||
        (*pit)["女"].empty()) {
        res.error = "conferralPrefix: utils_data.titlePrefixes.女 missing";
        return res;
    }
    const json& list = (*pit)["女"];
    RandomSource counted = randomDrawCounted(rng, res.draws);
    std::string prefix = conferralPickText(list, counted);
    // A prefix that already occurs in the title name is drawn again from those that do not. For
    // the name 淑人 and the list 淑, 慧, drawing 淑 leads to a second pick from 慧 alone. If every
    // prefix occurs in the name, the first one stays and only one draw is used.
    if (titleName.find(prefix) != std::string::npos) {
        json others = json::array();
        for (const auto& el : list) {
            const std::string& s = el.get_ref<const std::string&>();
            if (!s.empty() && titleName.find(s) == std::string::npos) others.push_back(s);
        }
        if (!others.empty()) prefix = conferralPickText(others, counted);
    }
    res.text = prefix;
    return res;
}

bool conferralShouldRevoke(const ConferralDocs& docs, int levelAtGrant, int currentLevel) {
    int tolerance = 6;
    const json* doc = docOf(docs.conferralRules);
    if (doc && doc->is_object()) tolerance = readInt(*doc, "demoteTolerance", 6);
    // The fall must exceed the tolerance. With 6, a title granted at level 12 survives at level 6
    // and is revoked at level 5.
    return static_cast<int64_t>(levelAtGrant) - currentLevel > tolerance;
}

// conferralPosthumous relies on -1 for "not found": adding 1 to it leads to the first entry.
int conferralTierIndex(const json& titles, int tier) {
    if (titles.is_null()) return -1;
    const auto& arr = titles.get_ref<const json::array_t&>();  // raises for other kinds
    for (size_t i = 0; i < arr.size(); ++i) {
        if (readInt(arr[i], "tier", 0) == tier) return static_cast<int>(i);
    }
    return -1;
}

std::string conferralGenealogyLines(const json& conferralRules, const std::vector<ConferralHistoryEntry>& history) {
    if (!conferralRules.is_object()) return "";
    auto git = conferralRules.find("genealogy");
    if (git == conferralRules.end() || !git->is_object()) return "";
    const json& G = *git;
    // A template that is present but not text makes the section malformed:
    // the record then simply gains no sentence.
    bool malformed = false;
    auto tpl = [&](const char* key, const char* def) -> std::string {
        auto it = G.find(key);
        if (it == G.end()) return def;
        if (!it->is_string()) {
            malformed = true;
            return "";
        }
        return it->get<std::string>();
    };
    // All the templates are read before the history, so one malformed template silences the record
    // even if no entry would have used it.
    const std::string firstGrant = tpl("firstGrant", "曾获封{p0}");
    const std::string reGrant = tpl("reGrant", "复封{p0}");
    const std::string advance = tpl("advance", "累晋{p0}");
    const std::string revoke = tpl("revoke", "后褫夺");
    const std::string sep = tpl("sep", "，");
    if (malformed) return "";

    std::vector<std::string> parts;
    bool first = true;
    for (const auto& e : history) {
        if (e.action == "revoke") {
            parts.push_back(ui::translate(revoke));
        } else if (e.action == "grant") {
            // The first grant takes the opening phrase even if it is flagged as a regrant, and a
            // revocation does not reset this. Grant A, revoke, regrant B reads 曾获封A，后褫夺，复封B with
            // the default templates left untranslated.
            const std::string& t = first ? firstGrant : (e.reGrant ? reGrant : advance);
            first = false;
            std::string text = ui::translate(t);
            const size_t at = text.find("{p0}");
            // 4 is the length of "{p0}". Only the first placeholder is filled, and a translation
            // without one is kept as it stands, with no title in it.
            if (text.size() >= 4 && at != std::string::npos) text.replace(at, 4, ui::translate(e.title));
            parts.push_back(std::move(text));
        }
    }
    // Entries with any other action add nothing, and without parts the result is empty, not a lone
    // full stop.
    if (parts.empty()) return "";
    const std::string joiner = ui::translate(sep);
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += joiner;
        out += parts[i];
    }
    out += ui::tr("ui.common.punct.full_stop");
    return out;
}

PosthumousConferralResult conferralPosthumous(const json& conferralRules, const PosthumousConferralContext& ctx,
                                              const ConferralRollFn& roll, const RandomSource& rng) {
    PosthumousConferralResult res;
    if (!conferralRules.is_object()) {
        res.error = "conferral_rules.json not loaded";
        return res;
    }
    // Ineligibility is not an error: the result comes back with an empty title, as it does for too
    // little favor below.
    if (!ctx.female || !conferralRouteAllowed(conferralRules, ctx.route)) return res;
    const json& P = conferralRules.at("posthumous");
    if (ctx.favor < readInt(P, "favorMin", 3)) return res;

    RandomSource counted = randomDrawCounted(rng, res.draws);
    const json& T = conferralRules.at("titles");
    // The better of her level's tier and her held tier, compared by place in the list, so this too
    // needs ascending order. If neither is found, k is -1.
    const int k = std::max(conferralTierIndex(T, ctx.levelTier), conferralTierIndex(T, ctx.heldTier));
    const int64_t n = static_cast<int64_t>(T.size());
    // Grants the title one step above. With tiers 4, 6 and 8, level tier 6 and held tier 4 give k
    // = 1 and so tier 8; k = -1 gives tier 4.
    if (k + 1 < n) {
        const json& entry = T.at(static_cast<size_t>(k + 1));
        res.title = readString(entry, "name", "");
        res.tier = readInt(entry, "tier", 0);
        return res;
    }
    // Reached when no entry lies above k. The supreme title needs both a natural death and the
    // last position but one; otherwise the last listed title is considered.
    if (ctx.naturalDeath && ctx.atPenultimate) {
        res.supreme = true;
        res.title = readString(conferralRules.at("supremeTitle"), "name", "国夫人");
        // The supreme title stands outside the tier list, so callers recognise it by `supreme` and
        // not by its tier.
        res.tier = 0;
        // The title is already filled in at this point, so a result with an error can still carry
        // one.
        if (!roll) {
            res.error = "conferralPosthumous: no die roll";
            return res;
        }
        const std::string face = roll(counted);
        res.rolled = true;
        // The face is only reported to the caller; the supreme title is given whatever the die
        // shows.
        res.rolledDe = face == "德";
        return res;
    }
    const json& last = T.at(static_cast<size_t>(n - 1));  // an empty list raises out-of-range
    const int lastTier = readInt(last, "tier", 0);
    // A woman who already holds the last tier gains nothing. One whose level reaches it while her
    // held title is lower receives the last title.
    if (ctx.heldTier >= lastTier) return res;
    res.title = readString(last, "name", "");
    res.tier = lastTier;
    return res;
}

}  // namespace core

// Posthumous titles (谥号): the guoshi route's ready-made titles, single
// characters, or a modifier joined with the main trait.
#include <string>

#include "data/game_rules.h"
#include "data/numbers.h"
#include "rules/death_rules.h"
#include "rules/health_rules.h"

namespace core {

using nlohmann::json;

namespace {

// floor(n u) mod n; an empty list gives nothing and takes no draw.
const json* posthumousPick(const json& list, const RandomSource& draw) {
    // get_ref throws when list is not an array, whereas json's own size() would report 1 for a
    // plain string or number.
    const std::size_t n = list.get_ref<const json::array_t&>().size();
    if (n == 0) return nullptr;
    // With four entries a draw of 0.6 gives floor(2.4), index 2. pickIndex also caps the result at
    // n - 1, so at() stays in range.
    return &list.at(static_cast<std::size_t>(pickIndex(draw(), static_cast<int>(n))));
}

// known separates a real score of 0 from a field name that is not handled, since both return 0.
int posthumousScore(const TraitScores& s, const std::string& field, bool& known) {
    known = true;
    if (field == "deScore") return s.de;
    if (field == "caiScore") return s.cai;
    if (field == "gongScore") return s.gong;
    if (field == "zangScore") return s.zang;
    known = false;
    return 0;
}

// Walks the branches in file order and lets the first one that applies settle the category, then
// picks a title from that category's list. Reordering the branches in the rules therefore changes
// results.
void posthumousGuoshi(const json& post, const json& titles, const TraitScores& s, const RandomSource& draw,
                      PosthumousOutcome& out) {
    const json& guoshi = post.at("guoshi");
    const double preferred = guoshi.at("preferredChance").get<double>();
    std::string category;
    bool chosen = false;
    for (const json& branch : guoshi.at("branches")) {
        // The kind of a branch is decided by the first of scoreField, totalAbove and categoryOrder
        // it holds; a branch with none of them is passed over.
        if (branch.contains("scoreField")) {
            const std::string field = branch.at("scoreField").get<std::string>();
            bool known = false;
            const int score = posthumousScore(s, field, known);
            if (!known) {
                out.error = "posthumousGenerate: unknown scoreField '" + field + "'";
                return;
            }
            // Both limits are inclusive and optional: with minScore 10 and maxScore 20, scores of
            // 10 and 20 pass while 9 and 21 move on to the next branch.
            if (branch.contains("minScore") && score < jsonToInt(branch.at("minScore"))) continue;
            if (branch.contains("maxScore") && score > jsonToInt(branch.at("maxScore"))) continue;
            if (branch.contains("secondary")) {
                // A draw is spent here only when the branch has a secondary, so adding one to the
                // rules shifts every later draw of the same sequence.
                category = branch.at(draw() < preferred ? "primary" : "secondary").get<std::string>();
            } else {
                category = branch.at("primary").get<std::string>();
            }
            chosen = true;
        } else if (branch.contains("totalAbove")) {
            // The limit is strict: a total equal to totalAbove does not match.
            if (!(s.total > jsonToInt(branch.at("totalAbove")))) continue;
            // An empty choices list leaves category empty but still ends the search, and the check
            // after the loop reports it.
            if (const json* c = posthumousPick(branch.at("choices"), draw)) category = c->get<std::string>();
            chosen = true;
        } else if (branch.contains("categoryOrder") && branch.at("categoryOrder").get<bool>()) {
            // On the branch categoryOrder is a boolean switch; the list to pick from is the one of
            // the same name on guoshi.
            if (const json* c = posthumousPick(guoshi.at("categoryOrder"), draw)) category = c->get<std::string>();
            chosen = true;
        }
        if (chosen) break;
    }
    const json& table = titles.at("guoshiTitles");
    if (category.empty() || !table.contains(category)) {
        out.error = "posthumousGenerate: guoshi category '" + category + "' missing";
        return;
    }
    const json& entry = table.at(category);
    // Refusing an empty list here is what allows the pick below to be dereferenced without a null
    // test.
    if (!entry.is_array() || entry.empty()) {
        out.error = "posthumousGenerate: empty guoshi category '" + category + "'";
        return;
    }
    out.title = posthumousPick(entry, draw)->get<std::string>();
    out.statTotal = s.total;
    out.category = category;
}

// The first draw decides between a single character and a two-part title; at most one more
// follows, to pick from a table or from a band's options.
void posthumousByTrait(const json& post, const json& titles, const PosthumousInput& in, const TraitScores& s,
                       const RandomSource& draw, PosthumousOutcome& out) {
    const json& single = post.at("singleChar");
    if (draw() < single.at("chance").get<double>()) {
        // The trait itself is the title unless it is the configured trait and its table has
        // entries.
        std::string title = s.trait;
        if (s.trait == single.at("trait").get_ref<const std::string&>()) {
            const json& tables = single.at("tables");
            const bool female = in.route == single.at("femaleRoute").get_ref<const std::string&>();
            const json& table = titles.at(tables.at(female ? "female" : "male").get<std::string>());
            if (table.is_array() && !table.empty()) title = posthumousPick(table, draw)->get<std::string>();
        }
        out.title = title;
        out.statTotal = s.total;
        return;
    }
    const json& modifier = post.at("modifier");
    // zang counts against the other three: de 5, cai 3, gong 4 and zang 2 give 10. This score
    // selects the band, while s.total is only reported.
    const int score = s.de + s.cai + s.gong - s.zang;
    std::string word;
    if (s.trait == modifier.at("negativeTrait").get_ref<const std::string&>()) {
        // A score outside the bands and a band with no options both end in the fallback word, and
        // neither spends a draw.
        const json* band = posthumousFindBand(titles.at(modifier.at("negativeTable").get<std::string>()), score);
        const json* option = band ? posthumousPick(band->at("options"), draw) : nullptr;
        word = option ? option->get<std::string>() : modifier.at("fallbackNegative").get<std::string>();
    } else {
        const json& tables = modifier.at("tables");
        const bool female = in.route == modifier.at("femaleRoute").get_ref<const std::string&>();
        const std::string tableName = tables.at(female ? "female" : "common").get<std::string>();
        const json& table = titles.at(tableName);
        // A trait without its own table is an error, unlike a score that no band covers, which
        // gets the fallback word below.
        if (!table.is_object() || !table.contains(s.trait) || !table.at(s.trait).is_array()) {
            out.error = "posthumousGenerate: modifier table " + tableName + "." + s.trait + " missing";
            return;
        }
        const json* band = posthumousFindBand(table.at(s.trait), score);
        const json* option = band ? posthumousPick(band->at("options"), draw) : nullptr;
        word = option ? option->get<std::string>() : modifier.at("fallback").get<std::string>();
    }
    const std::string& prefixTrait = modifier.at("prefixTrait").get_ref<const std::string&>();
    // The prefix trait stands before the word, other traits after it: trait A with word B gives AB
    // for the prefix trait and BA otherwise.
    out.title = s.trait == prefixTrait ? s.trait + word : word + s.trait;
    out.statTotal = s.total;
}

}  // namespace

// Returns the first band whose min and max enclose value, both ends included; with bands 0 to 9
// and 10 to 19, a value of 10 finds the second. Entries lacking a limit are skipped. The pointer
// refers into bands and lives no longer than it.
const json* posthumousFindBand(const json& bands, int value) {
    if (!bands.is_array()) return nullptr;
    for (const json& band : bands) {
        if (!band.is_object() || !band.contains("min") || !band.contains("max")) continue;
        if (jsonToInt(band.at("min")) <= value && value <= jsonToInt(band.at("max"))) return &band;
    }
    return nullptr;
}

PosthumousOutcome posthumousGenerate(const DeathRuleSet& rules, const PosthumousInput& in,
                                     const RandomSource& random) {
    PosthumousOutcome out;
    const json* d = rules.deathRules;
    if (!documentPresent(d) || !d->is_object() || !d->contains("posthumous") || !d->at("posthumous").is_object()) {
        out.error = "posthumousGenerate: death_rules.posthumous is missing";
        return out;
    }
    if (!documentPresent(rules.posthumousTitles) || !documentPresent(rules.attributeRules)) {
        out.error = "posthumousGenerate: posthumous_titles / attribute_rules missing";
        return out;
    }
    const json& post = d->at("posthumous");
    // A position below the minimum earns no title, which is not a failure: the outcome goes back
    // with no error and nothing drawn.
    if (in.pos < jsonToInt(post.at("minPos"))) return out;
    const TraitScores s = mainTraitCompute(rules.attributeRules, in.statDe, in.statCai, in.statGong, in.statZang);
    const json& titles = *rules.posthumousTitles;
    // The wrapper holds a reference to out.draws, so it must not be used after out is gone.
    const RandomSource draw = randomDrawCounted(random, out.draws);
    // The guoshi route falls back to the trait titles when the titles document has no
    // guoshiTitles.
    if (in.route == post.at("guoshi").at("routeKey").get_ref<const std::string&>() && titles.contains("guoshiTitles")) {
        posthumousGuoshi(post, titles, s, draw, out);
    } else {
        posthumousByTrait(post, titles, in, s, draw, out);
    }
    // A failed outcome carries no title, total or category, but draws is kept because those values
    // have already been taken from the source.
    if (!out.error.empty()) {
        out.title.clear();
        out.statTotal = 0;
        out.category.clear();
    }
    return out;
}

}  // namespace core

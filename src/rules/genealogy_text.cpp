// The paragraph of a family record and its special-position lines.
#include "rules/genealogy_rules.h"

#include <algorithm>

#include "data/game_rules.h"
#include "services/i18n.h"
#include "services/script_convert.h"
#include "services/text_format.h"

namespace core {

using nlohmann::json;

namespace {

// Points into the rules document. Null means there are no description rules, and both callers then
// return an empty result.
const json* genealogyDescription(const GenealogyRuleSet& rules) {
    const json* d = rules.genealogyData;
    if (!documentPresent(d) || !d->is_object() || !d->contains("description")) return nullptr;
    return &d->at("description");
}

std::string genealogyText(const json& obj, const char* key) { return obj.at(key).get<std::string>(); }

// Chooses the phrase for the highest position. The order of the cases matters: the white title
// comes before the missing level, and the level before the route, so a record with level 0 does
// not reach the route templates.
std::string genealogyPositionWording(const json& desc, const GenealogyRecord& rec, const GenealogyContext& ctx) {
    const json& w = desc.at("positionWording");
    const std::string p = ui::translate(rec.highestPosition);
    // Compared in the data's own wording, before translation, so the match does not depend on the
    // UI language. genealogyFill translates the template but not the values, which is why the
    // value is translated here.
    if (rec.highestPosition == desc.at("whiteTitle").get_ref<const std::string&>())
        return genealogyFill(genealogyText(w, "white"), ui::translate(genealogyText(desc, "whiteTitle")));
    if (ctx.titleLevel == 0) return ui::translate(genealogyText(w, "noLevel"));
    const std::string stripped =
        genealogyStripAlternatives(ctx.title, genealogyText(desc, "titleStripPattern"), std::string());
    const json& with = w.at("withTitle");
    const json& without = w.at("withoutTitle");
    const std::string& route = ctx.route;
    // These two routes have templates of their own, with and without an honour title, and keep the
    // position name whole.
    if (route == "guoshi" || route == "hougong") {
        if (!ctx.title.empty())
            return genealogyFill(with.at(route).get<std::string>(), {{"p0", ui::translateComposedName(stripped)}, {"p1", p}});
        return genealogyFill(without.at(route).get<std::string>(), p);
    }
    // These routes use their own template and leave the honour title out even when there is one.
    if (route == "nitu" || route == "yueqi" || route == "wenxue")
        return genealogyFill(without.at(route).get<std::string>(), p);
    // Both spellings of the route share the one template key.
    if (route == "xiajiuliu" || route == "xiajiuliv") return genealogyFill(genealogyText(without, "xiajiuliu"), p);
    if (!ctx.title.empty()) {
        // The patterns are applied to the stored name and the result is translated afterwards;
        // after translation they might no longer match.
        const std::string position = genealogyStripAlternatives(
            rec.highestPosition, genealogyText(desc, "positionStripPattern"), genealogyText(desc, "positionStripReplace"));
        return genealogyFill(genealogyText(with, "_default"),
                             {{"p0", ui::translateComposedName(stripped)}, {"p1", ui::translate(position)}});
    }
    return genealogyFill(genealogyText(without, "_default"), p);
}

// A special-position line ("苏州知府") as shown: the template looked up, the
// place converted as a place; a line no template explains is looked up whole.
std::string genealogySpecialPositionShown(const json& desc, const std::string& entry) {
    // Works backwards from a finished line to its place: with the template "{p0}知府", the line
    // "苏州知府" has an empty prefix and the suffix "知府", which leaves "苏州". A json object is walked
    // in key order, so if several templates fit, the first key wins.
    for (const auto& [key, tmpl] : desc.at("specialPositions").items()) {
        if (!tmpl.is_string()) continue;
        const std::string& t = tmpl.get_ref<const std::string&>();
        const std::size_t at = t.find("{p0}");
        if (at == std::string::npos) continue;
        const std::string pre = t.substr(0, at), post = t.substr(at + 4);
        // The length test must come first. It requires a place of at least one byte and keeps the
        // subtractions of sizes from wrapping below zero.
        if (entry.size() <= pre.size() + post.size() || entry.compare(0, pre.size(), pre) != 0 ||
            entry.compare(entry.size() - post.size(), post.size(), post) != 0)
            continue;
        // The template goes in untranslated because genealogyFill looks it up itself.
        return genealogyFill(t, ui::toTraditionalPlace(entry.substr(pre.size(), entry.size() - pre.size() - post.size())));
    }
    return ui::translate(ui::toTraditionalPlace(entry));
}

// "{pN}" replaced by its parameter; an unknown or malformed one stays.
std::string fillPlaceholders(const std::string& t, const GenealogyParams& params) {
    // Makes a single pass over the template. Only the template is scanned and `out` is just
    // appended to, so a value that contains "{p1}" is inserted as it is. Copying byte by byte
    // keeps UTF-8 text intact, as the bytes of a multi-byte character cannot equal '{'.
    std::string out;
    out.reserve(t.size());
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i] == '{' && i + 2 < t.size() && t[i + 1] == 'p') {
            std::size_t j = i + 2;
            while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
            // At least one digit and the closing brace are needed, so "{p}" and "{p1" fall
            // through. Then just the '{' is copied, and the scan goes on with the next character.
            if (j > i + 2 && j < t.size() && t[j] == '}') {
                const std::string name = t.substr(i + 1, j - i - 1);
                const GenealogyParams::value_type* hit = nullptr;
                for (const auto& pair : params) {
                    if (pair.first == name) {
                        hit = &pair;
                        break;
                    }
                }
                if (hit) {
                    out += hit->second;
                    i = j + 1;
                    continue;
                }
            }
        }
        out.push_back(t[i]);
        ++i;
    }
    return out;
}

}  // namespace

std::string genealogyFill(const std::string& tmpl, const GenealogyParams& params) {
    // English count words ("{p0:emperor|emperors}") agree with the numbers
    // first; the parameters named "p<n>" are the numbered arguments.
    std::vector<std::string> args;
    for (const auto& [name, value] : params) {
        // Leaves "p0" to "p99". The digit test keeps std::stoi from throwing, and the length limit
        // keeps the list at 100 entries or fewer.
        if (name.size() < 2 || name[0] != 'p' || name.find_first_not_of("0123456789", 1) != std::string::npos ||
            name.size() > 3)
            continue;
        const auto index = static_cast<std::size_t>(std::stoi(name.substr(1)));
        // Gaps are filled with empty strings: p0 and p2 alone give three entries, with the middle
        // one empty.
        if (args.size() <= index) args.resize(index + 1);
        args[index] = value;
    }
    // The order matters: the translation brings in the count words, these are chosen by the
    // arguments, and the values go in last so that their text is not taken for template syntax.
    return fillPlaceholders(ui::chooseCountWords(ui::translate(tmpl), args), params);
}

std::string genealogyFill(const std::string& tmpl, const std::string& p0) { return genealogyFill(tmpl, {{"p0", p0}}); }

std::string genealogyFill(const std::string& tmpl, int p0) { return genealogyFill(tmpl, {{"p0", std::to_string(p0)}}); }

// The pieces are applied one after another to the same text, so a later piece also sees what
// earlier ones left: "abcab" with the pattern "ab|c" and an empty replacement becomes "c" and then
// an empty string.
std::string genealogyStripAlternatives(const std::string& text, const std::string& pattern,
                                       const std::string& replacement) {
    if (pattern.empty()) return text;
    std::string out = text;
    std::size_t start = 0;
    // After the last piece `start` is one past the pattern's size, which ends the loop.
    while (start <= pattern.size()) {
        std::size_t bar = pattern.find('|', start);
        if (bar == std::string::npos) bar = pattern.size();
        const std::string piece = pattern.substr(start, bar - start);
        start = bar + 1;
        // An empty piece, as in "a||b", would be found at every position and the inner loop would
        // not end.
        if (piece.empty()) continue;
        std::size_t pos = 0;
        while ((pos = out.find(piece, pos)) != std::string::npos) {
            out.replace(pos, piece.size(), replacement);
            // Steps over the inserted text. Without this, a replacement that contains the piece
            // would be replaced again without end.
            pos += replacement.size();
        }
    }
    return out;
}

std::vector<std::string> genealogySpecialPositions(const GenealogyRuleSet& rules, const PostingPlaces& postings) {
    std::vector<std::string> out;
    const json* desc = genealogyDescription(rules);
    if (!desc) return out;
    // The order of this table is the order of the lines in the record. Each slot pairs a place
    // with its template key under "specialPositions".
    const std::pair<const std::string*, const char*> slots[] = {
        {&postings.countyname1, "county1"}, {&postings.countyname2, "county2"},   {&postings.countyname3, "county3"},
        {&postings.statename, "state"},     {&postings.cityname, "city"},         {&postings.cityname2, "city2"},
        {&postings.provincename, "province"}, {&postings.multiprovincename, "multiprovince"},
    };
    for (const auto& [place, key] : slots) {
        // An empty place means that slot gives no line.
        if (place->empty()) continue;
        // Kept in the data's own words, whatever the language: the record is
        // saved, the family record picks civil posts by their Chinese keywords
        // and translates a post only when it shows it.
        out.push_back(fillPlaceholders(desc->at("specialPositions").at(key).get<std::string>(), {{"p0", *place}}));
    }
    return out;
}

// Builds the parts first (introduction, civil posts, emperors served, position) and then puts them
// into either the victory paragraph or the main one. Names and values are converted before
// filling, as genealogyFill translates only the template.
std::string genealogyDescribe(const GenealogyRuleSet& rules, const GenealogyRecord& rec, const GenealogyContext& ctx) {
    const json* descPtr = genealogyDescription(rules);
    if (!descPtr) return std::string();
    const json& desc = *descPtr;
    const json& t = desc.at("templates");
    const GenealogyName& name = rec.name;
    const bool female = name.gender == "女";
    const std::string rank = ui::translate(ctx.hereditaryRankText);
    const std::string surname = ui::toTraditionalName(name.familyName, ui::kSurnamePart);
    const std::string given = ui::toTraditionalName(name.givenName, ui::kGivenNamePart);
    const std::string zi = ui::toTraditionalName(name.courtesyZi, ui::kGivenNamePart);
    const std::string hao = ui::toTraditionalName(name.courtesyHao, ui::kGivenNamePart);
    const std::string step = std::to_string(rec.step);
    const std::string generation = std::to_string(rec.generation);

    std::string intro;
    // On this route a person with a hao gets a single template holding all the names; the "Zi"
    // variant is chosen when there is also a zi. Everyone else gets the plain introduction, with
    // zi and hao added as separate pieces.
    if (ctx.route == "guoshi" && !name.courtesyHao.empty()) {
        const char* key = female ? (name.courtesyZi.empty() ? "guoshiFemale" : "guoshiFemaleZi")
                                 : (name.courtesyZi.empty() ? "guoshiMale" : "guoshiMaleZi");
        intro = genealogyFill(genealogyText(t, key), {{"p0", step}, {"p1", generation}, {"p2", rank}, {"p3", hao},
                                                     {"p4", surname}, {"p5", given}, {"p6", zi}});
    } else {
        intro = genealogyFill(genealogyText(t, female ? "female" : "male"),
                              {{"p0", step}, {"p1", generation}, {"p2", rank}, {"p3", surname}, {"p4", given}});
        if (!name.courtesyZi.empty()) intro += genealogyFill(genealogyText(t, "zi"), zi);
        if (!name.courtesyHao.empty()) intro += genealogyFill(genealogyText(t, "hao"), hao);
    }

    std::string list;
    // Keeps the entries that contain a civil keyword. The search runs on the stored wording, and
    // an entry is translated only when it is added to the list.
    for (const std::string& entry : rec.specialPositions) {
        bool civil = false;
        for (const json& keyword : desc.at("civilKeywords")) {
            if (entry.find(keyword.get_ref<const std::string&>()) != std::string::npos) {
                civil = true;
                break;
            }
        }
        if (!civil) continue;
        if (!list.empty()) list += ui::translate(genealogyText(t, "positionSep"));
        list += genealogySpecialPositionShown(desc, entry);
    }
    std::string positions;
    // The closing separator belongs to this part, so without civil posts both the phrase and its
    // separator disappear from the paragraph.
    if (!list.empty())
        positions = genealogyFill(genealogyText(t, "positions"), ui::translate(list)) +
                    ui::translate(genealogyText(t, "positionSep"));

    long long served = rec.servedEmperorsCount;
    // Takes off the previous generation's count but counts one emperor for both: 5 after 3 gives
    // 3, and 3 after 3 gives 1. A lower count is held at 0, which drops the phrase. The first
    // generation, or a previous count of -1, uses the record's count as it is.
    if (rec.generation > 1 && ctx.prevServedEmperors >= 0)
        served = std::max(0LL, served - ctx.prevServedEmperors + 1);
    const std::string emperors =
        served >= 1 ? genealogyFill(genealogyText(t, "servedEmperors"), std::to_string(served)) : std::string();
    const std::string wording = genealogyPositionWording(desc, rec, ctx);

    // A record without a victory has victoryGeneration 0, which no generation number takes.
    if (ctx.victoryGeneration >= 1 && rec.generation == ctx.victoryGeneration) {
        // The victory paragraph is complete in itself. It carries the age as a parameter and
        // returns before the posthumous title, wealth, items and evaluation are added.
        return genealogyFill(genealogyText(t, "victory"), {{"p0", intro}, {"p1", emperors}, {"p2", positions},
                                                          {"p3", std::to_string(rec.lifespanAge)}, {"p4", wording}});
    }
    // From here the text grows piece by piece, so the order of these statements is the order of
    // the sentences.
    std::string text = genealogyFill(genealogyText(t, "main"),
                                     {{"p0", intro}, {"p1", emperors}, {"p2", positions}, {"p3", wording}});
    text += genealogyFill(genealogyText(t, "age"), rec.lifespanAge);
    if (!rec.posthumousTitle.empty())
        text += genealogyFill(genealogyText(t, "posthumous"), ui::translateComposedName(rec.posthumousTitle));
    text += genealogyFill(genealogyText(t, "wealth"), ui::translate(rec.wealthCategory));
    // "无" is the stored word for no items, so the test uses the untranslated description.
    if (rec.inheritableItemsDescription != "无")
        text += genealogyFill(genealogyText(t, "treasure"), ui::translate(rec.inheritableItemsDescription));
    if (rec.nonInheritableItemsDescription != "无")
        text += genealogyFill(genealogyText(t, "living"), ui::translate(rec.nonInheritableItemsDescription));
    // Closes the run of pieces above, whichever of the optional ones were added, before the tail
    // with evaluation and funeral scale.
    text += ui::tr("ui.common.punct.full_stop");
    text += genealogyFill(genealogyText(t, "tail"),
                          {{"p0", ui::translate(rec.mainEvaluation)}, {"p1", ui::translate(rec.funeralScale)}});
    return text;
}

}  // namespace core

// career_rules.json, section "title", with the word tables of utils_data.json:
// when an honorific title (名号) is granted and how it is composed.
#include <cstdint>

#include "rules/career_rules.h"
#include "rules/career_rules_internal.h"

namespace core {

using nlohmann::json;
using namespace rules_detail;

namespace {

// Decides whether an honorific title may be granted now and, as a separate step, composes its text
// from word tables. The grant check uses no randomness; the composer does not repeat it, so
// callers have to ask first. Composition tries its cases in a fixed order: harem title,
// one-character king title, military title, then prefix, suffix and rank character. Words are
// picked by index from a random number, and the number of draws is returned with the title. Both
// steps match plain substrings of the position title.
bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

}  // namespace

// A null list matches nothing. An empty string in the list would match every text, and an element
// that is not a string raises if it is reached before a match.
bool textHasKeyword(const std::string& text, const json& list) {
    if (list.is_null()) return false;
    for (const auto& el : list) {
        if (text.find(el.get<std::string>()) != std::string::npos) return true;
    }
    return false;
}

// The result refers into `list`, so the list must outlive it. The size is capped because pickIndex
// takes an int.
const json& honorTitlePick(const json& list, double r) {
    const size_t n = list.size();
    if (n == 0) return list.at(0);  // raises: out of range (or type error for a scalar)
    return list.at(static_cast<size_t>(pickIndex(r, n > INT32_MAX ? INT32_MAX : static_cast<int>(n))));
}

bool honorTitleGrantAllowed(const json& careerRules, const HonorTitleCheckContext& ctx) {
    if (!careerRules.is_object() || !careerRules.contains("title")) return false;
    if (ctx.hasTitle) return false;
    const json& T = careerRules["title"];
    // Widened to 64 bits so that the subtraction cannot overflow. A wait exactly as long as the
    // cooldown is enough: last grant in 10, now 15 and a cooldown of 5 passes.
    const int64_t elapsed = static_cast<int64_t>(ctx.now) - ctx.lastGrant;
    if (elapsed < asInt(T.at("cooldownYears"))) return false;
    // Consorts of sufficient position qualify here without any look at their position title;
    // everyone else has to pass the keyword test.
    if (ctx.route == "hougong" && ctx.pos >= asInt(T.at("consortPosMin"))) return true;
    if (ctx.positionTitle.empty()) return false;
    // An excluded word outweighs a keyword found in the same title.
    return textHasKeyword(ctx.positionTitle, T.at("keywords")) &&
           !textHasKeyword(ctx.positionTitle, T.at("excludeKeywords"));
}

HonorTitleResult honorTitleGenerate(const HonorTitleDocs& docs, const HonorTitleContext& ctx, const RandomSource& rng) {
    HonorTitleResult res;
    const json* career = docs.careerRules;
    const json* utils = docs.utilsData;
    if (!career || !career->is_object() || !career->contains("title") || !utils || utils->is_null()) {
        res.error = "career_rules.title / utils_data 缺失";
        return res;
    }
    const json& T = (*career)["title"];
    const json& U = *utils;
    if (!U.is_object() || !U.contains("haremTitles") || !U.contains("titlePrefixes") ||
        !U.contains("titleSuffixes")) {
        res.error = "utils_data.json 缺少名号词表";
        return res;
    }
    // Every draw is counted before it is taken, right before its word is picked.
    auto draw = [&] {
        ++res.draws;
        return rng();
    };

    if (ctx.route == "hougong" && ctx.pos >= asInt(T.at("haremPosMin"))) {
        res.kind = "harem";
        res.title = honorTitlePick(U["haremTitles"], draw()).get<std::string>();
        return res;
    }

    // This rank character stays when the position title matches none of the cases below, including
    // a general ruled out by "militaryExclude".
    std::string key = "相";
    const json& S = U["titleSuffixes"];
    const std::string& title = ctx.positionTitle;

    bool king = contains(title, "王");
    // The exclusion list is optional. A title it rules out goes on to the other rank characters
    // and may still match one of them.
    if (king && U.contains("excludedKingTitles") && textHasKeyword(title, U["excludedKingTitles"])) king = false;
    if (king) {
        key = "王";
        // Only the last position of the route gets this chance. If the draw misses, it stays
        // counted and the title is composed in the standard way with 王: at probability 0.3, a draw
        // of 0.29 succeeds and 0.3 does not.
        if (static_cast<int64_t>(ctx.pos) == static_cast<int64_t>(ctx.routeLength) - 1) {
            double w = draw();
            if (w < T.at("oneCharKingProbability").get<double>()) {
                res.kind = "king-single";
                res.title = honorTitlePick(S.at("王"), draw()).get<std::string>() + "王";
                return res;
            }
        }
    } else {
        // The order settles titles that contain several of these characters: one with both 公 and 侯
        // is treated as 公.
        if (contains(title, "公")) {
            key = "公";
        } else if (contains(title, "侯")) {
            key = "侯";
        } else if (contains(title, "伯")) {
            key = "伯";
        } else if (contains(title, "将") && !textHasKeyword(title, T.at("militaryExclude"))) {
            res.kind = "military";
            const json& prefixes = U.at("militaryPrefixes");
            const json& directions = U.at("directionSuffixes");
            // Two statements fix the order of the draws; inside a single expression the compiler
            // could evaluate them either way round and change the result for a given seed.
            std::string a = honorTitlePick(prefixes, draw()).get<std::string>();
            std::string b = honorTitlePick(directions, draw()).get<std::string>();
            res.title = a + b + "将";
            return res;
        }
    }

    const char* genderKey = ctx.gender == "女" ? "女" : "男";
    std::string prefix = honorTitlePick(U["titlePrefixes"].at(genderKey), draw()).get<std::string>();
    const json& suffixes = S.at(key);
    std::string suffix = honorTitlePick(suffixes, draw()).get<std::string>();
    // Avoids a doubled word at the cost of one more draw. With prefix 安 and suffixes 安 and 定, the
    // second pick is made from 定 alone. If no other suffix exists, the doubled word is kept.
    if (suffix == prefix) {
        json others = json::array();
        for (const auto& el : suffixes) {
            if (el.is_string() && el.get_ref<const std::string&>() != prefix) others.push_back(el);
        }
        if (!others.empty()) suffix = honorTitlePick(others, draw()).get<std::string>();
    }
    res.kind = "standard";
    res.title = prefix + suffix + key;
    return res;
}

}  // namespace core

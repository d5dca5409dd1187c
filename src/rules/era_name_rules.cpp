/*
 * Draws era names from two word lists and writes the year of an era in words. The generator joins
 * a random prefix and suffix, tries again while the name is already in use, and finally settles
 * for an unchecked one. It does not record the name, so the caller has to add it to the list of
 * existing eras. The year text depends on the rules alone and takes no draws.
 */
#include "rules/era_name_rules.h"

#include <algorithm>

#include "data/game_rules.h"
#include "data/numbers.h"

namespace core {

using nlohmann::json;

// Gives the first position of the text, or the array's size when it is not there, so callers must
// rule that out before indexing.
std::size_t eraIndexOf(const json& array, const std::string& text) {
    std::size_t i = 0;
    for (const auto& e : array) {
        if (e.get<std::string>() == text) return i;
        ++i;
    }
    return array.size();
}

EraNameResult eraNameGenerate(const json& eraRules, const std::vector<std::string>& existingEras,
                              const RandomSource& random) {
    EraNameResult result;
    result.status = "invalid";
    if (!eraRules.is_object() || !eraRules.contains("generate")) return result;
    const json& gen = eraRules.at("generate");
    const json& prefixes = gen.at("prefixes");
    const json& suffixes = gen.at("suffixes");
    // The constant bounds the loop whatever the rules ask for. With 0 or fewer attempts the loop
    // is skipped and the fallback name is drawn at once.
    const int maxAttempts = std::min(jsonToInt(gen.at("maxAttempts")), kMaxGenerateAttempts);
    const long long shift = jsonToInt(gen.at("sameCharShift"));
    const int p = static_cast<int>(prefixes.size());
    const int s = static_cast<int>(suffixes.size());
    // Empty word lists leave nothing to draw from: report the rules as invalid.
    if (p == 0 || s == 0) return result;

    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        const std::string prefix = prefixes.at(static_cast<std::size_t>(pickIndex(random(), p))).get<std::string>();
        std::string suffix = suffixes.at(static_cast<std::size_t>(pickIndex(random(), s))).get<std::string>();
        if (prefix == suffix) {
            // Avoid doubled characters such as 元元 by moving along the suffixes.
            long long idx = static_cast<long long>(eraIndexOf(suffixes, suffix));
            // The second remainder brings a negative shift back into range, as % keeps the sign in
            // C++: with 5 suffixes, index 1 and shift -3, -2 becomes 3.
            long long shifted = ((idx + shift) % s + s) % s;
            suffix = suffixes.at(static_cast<std::size_t>(shifted)).get<std::string>();
        }
        std::string candidate = prefix + suffix;
        if (std::find(existingEras.begin(), existingEras.end(), candidate) == existingEras.end()) {
            result.name = std::move(candidate);
            result.status = "unique";
            return result;
        }
    }
    // Two more draws, not compared with existingEras, so a name always comes back even when the
    // combinations are used up. The status tells the caller that it may be a repeat.
    const std::string prefix = prefixes.at(static_cast<std::size_t>(pickIndex(random(), p))).get<std::string>();
    const std::string suffix = suffixes.at(static_cast<std::size_t>(pickIndex(random(), s))).get<std::string>();
    result.name = prefix + suffix;
    result.status = "fallback";
    return result;
}

std::string eraYearText(const json& eraRules, int year) {
    const json& y = eraRules.at("yearNumber");
    if (year <= 0) return y.at("nonPositive").get<std::string>();
    if (year == 1) return y.at("one").get<std::string>();
    // Special years are looked up before the number is put together, so an entry here overrides
    // the tables below.
    for (const auto& entry : y.at("special")) {
        if (jsonToInt(entry.at("num")) == year) return entry.at("text").get<std::string>();
    }
    const json& tenChars = y.at("tenChars");
    const json& unitChars = y.at("unitChars");
    const std::size_t tens = static_cast<std::size_t>(year / 10);
    const std::size_t unit = static_cast<std::size_t>(year % 10);
    std::string text;
    // The tables are indexed by the digit itself: year 23 takes tenChars[2] and then unitChars[3].
    // If tenChars has just 4 entries, year 45 becomes unitChars[4], the ten suffix and
    // unitChars[5].
    if (tens > 0 && tens < tenChars.size()) {
        text += tenChars.at(tens).get<std::string>();
    } else if (tens > 0 || tenChars.empty()) {
        // Tens beyond the tens table: the digit word (or the overflow prefix) and 十.
        if (tens < unitChars.size()) {
            text += unitChars.at(tens).get<std::string>();
        } else {
            text += y.at("overflowTenPrefix").get<std::string>();
        }
        text += y.at("tenSuffix").get<std::string>();
    }
    // A unit of 0 adds nothing, so round tens end with the tens word. Slot 0 of unitChars must
    // still exist to keep the digits aligned.
    if (unit > 0) text += unitChars.at(unit).get<std::string>();
    // Reached when the table words themselves are empty; the year is then shown in digits.
    if (text.empty()) return std::to_string(year);
    return text;
}

}  // namespace core

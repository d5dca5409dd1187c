/*
 * Converts names and places through tables read from two JSON files, and only while
 * settings().language is "zh_tw". The first use of a table set loads it into a function-local
 * static; the parse functions report the first fault but keep what they could read. convertScript
 * does the matching, bounded by the maxPhraseLen that the parse functions work out from the
 * tables. A full name is first split into surname and given name, so that each part goes through
 * its own tables. The surname set is fixed by the first call of multiCharSurnames, so the surnames
 * document has to be passed before a name is split with the default set.
 */
#include "services/script_convert.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <nlohmann/json.hpp>

#include "services/i18n.h"
#include "services/settings.h"
#include "data/bounded_json.h"
#include "data/data_file.h"
#include "data/paths.h"

namespace ui {
namespace {

using Json = nlohmann::json;

// The conversion tables are objects of objects of texts, a few kilobytes.
constexpr core::JsonLimits kConversionLimits{core::kScriptTableMaxBytes, 4};

// Length of the character whose lead byte is `b`.
size_t stepLength(unsigned char b) {
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    // Bytes 0x80 to 0xBF, which begin no character, end up here as well. Callers compare the
    // length with the bytes left before they step.
    return 4;
}

void fillTable(const Json& obj, ConversionTable& out) {
    // Entries that are not texts are skipped, so the numeric "version" of a version 1 file does
    // not become a table entry.
    if (!obj.is_object()) return;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (it->is_string()) out[it.key()] = it->get<std::string>();
}

}  // namespace

size_t utf8Length(const std::string& text) {
    size_t n = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t len = stepLength(static_cast<unsigned char>(text[pos]));
        // A character cut off at the end of the text is not counted.
        if (pos + len > text.size()) break;
        pos += len;
        ++n;
    }
    return n;
}

size_t utf8Advance(const std::string& text, size_t pos, size_t count) {
    // 0 doubles as the failure value: "ab" from byte 0 gives 2 for a count of 2, but 0 for a count
    // of 3.
    if (count == 0 || pos > text.size()) return 0;
    size_t p = pos;
    for (size_t i = 0; i < count; ++i) {
        if (p >= text.size()) return 0;
        size_t len = stepLength(static_cast<unsigned char>(text[p]));
        if (p + len > text.size()) return 0;
        p += len;
    }
    return p - pos;
}

std::string truncateUtf8(const std::string& text, size_t count, const std::string& suffix) {
    size_t pos = 0;
    for (size_t i = 0; i < count && pos < text.size(); ++i) {
        auto b = static_cast<unsigned char>(text[pos]);
        // A byte that starts no UTF-8 character counts as one character of one byte here, unlike
        // in stepLength.
        size_t len = 1;
        if (b >= 0x80) {
            if ((b & 0xE0) == 0xC0) len = 2;
            else if ((b & 0xF0) == 0xE0) len = 3;
            else if ((b & 0xF8) == 0xF0) len = 4;
        }
        pos = std::min(pos + len, text.size());
    }
    // Stopping short of the end means characters were left over: "abcd" with count 2 and suffix
    // ".." gives "ab..", while count 4 gives "abcd" back without the suffix.
    if (pos < text.size()) return text.substr(0, pos) + suffix;
    return text;
}

size_t maxKeyCharCount(const ConversionTable& table) {
    size_t best = 0;
    for (const auto& [key, value] : table) best = std::max(best, utf8Length(key));
    return best;
}

std::string convertScript(const std::string& text, const ConversionTable& chars, const ConversionTable& phrases,
                          size_t maxPhraseLen) {
    if (chars.empty() && phrases.empty()) return text;
    std::string out;
    out.reserve(text.size());
    std::string probe;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t len = stepLength(static_cast<unsigned char>(text[pos]));
        if (pos + len > text.size()) {
            out.append(text, pos, std::string::npos);  // incomplete sequence at the end
            break;
        }
        bool matched = false;
        if (!phrases.empty()) {
            // L is unsigned, so the loop has to stop at 0; a maxPhraseLen of 0 tries no phrase.
            // With the phrase "ab" to "X", the character "a" to "Y" and maxPhraseLen 2, "aba"
            // becomes "XY": "ab" matches at 0, then one character is left, no phrase fits it and
            // the character table answers.
            for (size_t L = maxPhraseLen; L >= 1 && !matched; --L) {
                size_t bytes = utf8Advance(text, pos, L);
                // Fewer than L whole characters are left, but a shorter phrase may still fit.
                if (bytes == 0) continue;
                probe.assign(text, pos, bytes);
                auto it = phrases.find(probe);
                if (it != phrases.end()) {
                    out += it->second;
                    pos += bytes;
                    matched = true;
                }
            }
        }
        if (matched) continue;
        probe.assign(text, pos, len);
        auto it = chars.find(probe);
        out += it != chars.end() ? it->second : probe;
        pos += len;
    }
    return out;
}

NameConversionTables parseNameConversionTables(const std::string& text, core::DataFault* fault) {
    NameConversionTables t;
    Json j;
    core::DataFault parseFault;
    if (!core::parseBoundedJson(text, kConversionLimits, "name_s2t.json", j, &parseFault)) {
        if (fault) *fault = parseFault;
        return t;
    }
    core::JsonFields f("name_s2t.json");
    // A table that is there but is no object is said (the first such); the
    // others still load, each checked on its own.
    const auto member = [&f](const Json& obj, const char* scope, const char* key) -> const Json* {
        core::JsonFields own("name_s2t.json");
        // Declared outside the if so that a scope, when one is given, is still open during the
        // lookup below.
        std::optional<core::JsonFields::Scope> in;
        if (*scope) in.emplace(own, scope);
        const Json* found = own.object(obj, key, 0, SIZE_MAX, false);
        // f keeps the first fault; faults of later tables do not replace it.
        if (!own.ok() && f.ok()) f.fail(own.fault().kind, own.fault().field, own.fault().detail);
        return found;
    };
    const auto table = [&member](const Json& obj, const char* scope, const char* key, ConversionTable& out) {
        if (const Json* found = member(obj, scope, key)) fillTable(*found, out);
    };
    if (!f.objectValue(j, "", 0, SIZE_MAX)) {
        if (fault) *fault = f.fault();
        return t;
    }
    // A file without "version" is read as version 1 and raises no fault; one that states a number
    // below 2 is read the same way but reported.
    if (j.contains("version")) {
        const Json& v = j["version"];
        if (!v.is_number()) {
            f.fail(core::DataFault::Kind::kWrongType, "version", "number");
            if (fault) *fault = f.fault();
            return t;  // malformed: leave the tables empty
        }
        if (v.get<double>() >= 2) {
            table(j, "", "surname", t.surnameChars);
            table(j, "", "given", t.givenChars);
            if (const Json* ph = member(j, "", "phrases")) {
                table(*ph, "phrases", "surname", t.surnamePhrases);
                table(*ph, "phrases", "given", t.givenPhrases);
            }
            // One bound serves both parts, so it has to be the larger: with longest keys of 2 and
            // 3 characters it is 3, and the part with the shorter keys merely tries one length
            // more.
            t.maxPhraseLen = std::max(maxKeyCharCount(t.surnamePhrases), maxKeyCharCount(t.givenPhrases));
            if (fault) *fault = f.fault();
            return t;
        }
        // An older file: its surname, given-name and phrase tables are not
        // read as such, so names would stay in simplified script unsaid.
        f.fail(core::DataFault::Kind::kOutOfRange, "version",
               core::clipForLog(v.dump()) + " is below 2: read as one character table");
    }
    // Version 1: one character table for both parts, no phrases.
    fillTable(j, t.givenChars);
    // The phrase tables stay empty and maxPhraseLen stays 0, so convertScript goes straight to the
    // characters for either part.
    t.surnameChars = t.givenChars;
    if (fault) *fault = f.fault();
    return t;
}

PlaceConversionTables parsePlaceConversionTables(const std::string& text, core::DataFault* fault) {
    PlaceConversionTables t;
    Json j;
    core::DataFault parseFault;
    if (!core::parseBoundedJson(text, kConversionLimits, "place_s2t.json", j, &parseFault)) {
        if (fault) *fault = parseFault;
        return t;
    }
    core::JsonFields f("place_s2t.json");
    if (f.objectValue(j, "", 0, SIZE_MAX)) {
        // Each table checked on its own, so one that is no object keeps the other.
        for (const auto& [key, out] : {std::pair<const char*, ConversionTable*>{"phrases", &t.phrases},
                                       std::pair<const char*, ConversionTable*>{"chars", &t.chars}}) {
            core::JsonFields own("place_s2t.json");
            if (const Json* table = own.object(j, key, 0, SIZE_MAX, false)) fillTable(*table, *out);
            if (!own.ok() && f.ok()) f.fail(own.fault().kind, key, own.fault().detail);
        }
    }
    // convertScript uses the bound for phrases alone; counting chars as well can only add tries
    // that find nothing.
    t.maxPhraseLen = std::max(maxKeyCharCount(t.phrases), maxKeyCharCount(t.chars));
    if (fault) *fault = f.fault();
    return t;
}

namespace {

// Reads and parses one table file, saying on standard error what is wrong.
template <class Tables>
Tables loadTables(const char* name, Tables (*parse)(const std::string&, core::DataFault*)) {
    std::string text;
    std::string why;
    if (!core::readDataFile(core::joinPath(core::findDataDir(), name), text, &why)) {
        std::fprintf(stderr, "[script] %s: cannot read%s%s\n", name, why.empty() ? "" : ": ", why.c_str());
        // Empty tables still work: convertScript then hands its text back unchanged.
        return {};
    }
    core::DataFault fault;
    Tables tables = parse(text, &fault);
    // A fault does not discard the tables: an older version or one malformed table is reported
    // while the rest stays in use.
    if (fault) std::fprintf(stderr, "[script] %s\n", fault.describe().c_str());
    return tables;
}

}  // namespace

// Loaded once per process, whichever thread asks first (the biography loader
// or the UI thread); a damaged file is said once.
const NameConversionTables& nameConversionTables() {
    // The empty result of a failed load is kept too, so a file repaired later takes effect only in
    // a new process.
    static const NameConversionTables tables =
        loadTables<NameConversionTables>("name_s2t.json", &parseNameConversionTables);
    return tables;
}

const PlaceConversionTables& placeConversionTables() {
    static const PlaceConversionTables tables =
        loadTables<PlaceConversionTables>("place_s2t.json", &parsePlaceConversionTables);
    return tables;
}

std::string toTraditionalName(const std::string& text, int part) {
    // Tested before the tables are fetched, so that a call in another language does not load the
    // file.
    if (settings().language != "zh_tw") return text;
    const NameConversionTables& t = nameConversionTables();
    if (part == kSurnamePart) return convertScript(text, t.surnameChars, t.surnamePhrases, t.maxPhraseLen);
    return convertScript(text, t.givenChars, t.givenPhrases, t.maxPhraseLen);
}

std::string toTraditionalPlace(const std::string& place) {
    if (settings().language != "zh_tw" || place.empty()) return place;
    const PlaceConversionTables& t = placeConversionTables();
    return convertScript(place, t.chars, t.phrases, t.maxPhraseLen);
}

std::string translateComposedName(const std::string& text) {
    std::string shown = translate(text);
    // An unchanged text counts as having no entry, so an entry equal to its key goes on to the
    // conversion too. translate follows languageOverride(), the conversion only the settings.
    if (shown != text) return shown;
    return toTraditionalName(text, kGivenNamePart);
}

SurnameSet multiCharSurnameSet(const nlohmann::json& surnames) {
    SurnameSet out;
    if (!surnames.is_object()) return out;
    for (const char* group : {"double", "ancient", "minority"}) {
        const auto it = surnames.find(group);
        if (it == surnames.end() || !it->is_array()) continue;
        for (const Json& e : *it) {
            if (!e.is_string()) continue;
            const std::string& s = e.get_ref<const std::string&>();
            // Nonzero only when s holds at least two whole characters; single-character surnames
            // need no entry, as toTraditionalFullName falls back to the first character.
            if (utf8Advance(s, 0, 2) != 0) out.insert(s);
        }
    }
    return out;
}

const SurnameSet& multiCharSurnames(const nlohmann::json* surnames) {
    // The argument matters on the first call alone. If that call passes null, the set stays empty
    // and each name is split after its first character.
    static const SurnameSet set = surnames ? multiCharSurnameSet(*surnames) : SurnameSet{};
    return set;
}

std::string toTraditionalFullName(const std::string& name, const SurnameSet& surnames) {
    if (name.empty() || settings().language != "zh_tw") return name;
    size_t surname = stepLength(static_cast<unsigned char>(name[0]));
    // The first character is cut off, so there is no whole surname to split away.
    if (name.size() < surname) return name;
    // Longest first, so that a listed surname wins over a shorter one it begins with. With "ab"
    // listed, "abc" fails at 4 (too short) and at 3 (not listed), then splits into "ab" and "c".
    // Listed surnames of more than four characters are not tried.
    for (size_t n = 4; n >= 2; --n) {
        const size_t p = utf8Advance(name, 0, n);
        if (p != 0 && surnames.count(name.substr(0, p))) {
            surname = p;
            break;
        }
    }
    return toTraditionalName(name.substr(0, surname), kSurnamePart) +
           toTraditionalName(name.substr(surname), kGivenNamePart);
}

// multiCharSurnames() runs before the language is tested, so even a call in another language fixes
// the set if it is the first.
std::string toTraditionalFullName(const std::string& name) { return toTraditionalFullName(name, multiCharSurnames()); }

}  // namespace ui

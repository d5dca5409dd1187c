#include "services/script_convert.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "services/i18n.h"
#include "services/settings.h"
#include "data/bounded_json.h"
#include "data/data_file.h"
#include "data/paths.h"

namespace ui {
namespace {

using Json = nlohmann::json;

// The conversion tables are objects of objects of texts, tens of kilobytes.
constexpr core::JsonLimits kConversionLimits{4u << 20, 4};

// Length of the character whose lead byte is `b`.
size_t stepLength(unsigned char b) {
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    return 4;
}

void fillTable(const Json& obj, ConversionTable& out) {
    if (!obj.is_object()) return;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (it->is_string()) out[it.key()] = it->get<std::string>();
}

bool readFile(const char* name, std::string& text) {
    return core::readDataFile(core::joinPath(core::findDataDir(), name), text);
}

}  // namespace

size_t utf8Length(const std::string& text) {
    size_t n = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t len = stepLength(static_cast<unsigned char>(text[pos]));
        if (pos + len > text.size()) break;
        pos += len;
        ++n;
    }
    return n;
}

size_t utf8Advance(const std::string& text, size_t pos, size_t count) {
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
        size_t len = 1;
        if (b >= 0x80) {
            if ((b & 0xE0) == 0xC0) len = 2;
            else if ((b & 0xF0) == 0xE0) len = 3;
            else if ((b & 0xF8) == 0xF0) len = 4;
        }
        pos = std::min(pos + len, text.size());
    }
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
            for (size_t L = maxPhraseLen; L >= 1 && !matched; --L) {
                size_t bytes = utf8Advance(text, pos, L);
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

NameConversionTables parseNameConversionTables(const std::string& text) {
    NameConversionTables t;
    Json j;
    if (!core::parseBoundedJson(text, kConversionLimits, "name_s2t.json", j, nullptr)) return t;
    if (j.is_object() && j.contains("version")) {
        const Json& v = j["version"];
        if (!v.is_number()) return t;  // malformed: leave the tables empty
        if (v.get<double>() >= 2) {
            if (j.contains("surname")) fillTable(j["surname"], t.surnameChars);
            if (j.contains("given")) fillTable(j["given"], t.givenChars);
            auto ph = j.find("phrases");
            if (ph != j.end() && ph->is_object()) {
                if (ph->contains("surname")) fillTable((*ph)["surname"], t.surnamePhrases);
                if (ph->contains("given")) fillTable((*ph)["given"], t.givenPhrases);
            }
            t.maxPhraseLen = std::max(maxKeyCharCount(t.surnamePhrases), maxKeyCharCount(t.givenPhrases));
            return t;
        }
    }
    // Version 1: one character table for both parts, no phrases.
    fillTable(j, t.givenChars);
    t.surnameChars = t.givenChars;
    return t;
}

PlaceConversionTables parsePlaceConversionTables(const std::string& text) {
    PlaceConversionTables t;
    Json j;
    if (!core::parseBoundedJson(text, kConversionLimits, "place_s2t.json", j, nullptr) || !j.is_object()) return t;
    if (j.contains("phrases")) fillTable(j["phrases"], t.phrases);
    if (j.contains("chars")) fillTable(j["chars"], t.chars);
    t.maxPhraseLen = std::max(maxKeyCharCount(t.phrases), maxKeyCharCount(t.chars));
    return t;
}

const NameConversionTables& nameConversionTables() {
    static NameConversionTables tables;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        std::string text;
        if (readFile("name_s2t.json", text)) tables = parseNameConversionTables(text);
    }
    return tables;
}

const PlaceConversionTables& placeConversionTables() {
    static PlaceConversionTables tables;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        std::string text;
        if (readFile("place_s2t.json", text)) tables = parsePlaceConversionTables(text);
    }
    return tables;
}

std::string toTraditionalName(const std::string& text, int part) {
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
            if (utf8Advance(s, 0, 2) != 0) out.insert(s);
        }
    }
    return out;
}

const SurnameSet& multiCharSurnames(const nlohmann::json* surnames) {
    static const SurnameSet set = surnames ? multiCharSurnameSet(*surnames) : SurnameSet{};
    return set;
}

std::string toTraditionalFullName(const std::string& name, const SurnameSet& surnames) {
    if (name.empty() || settings().language != "zh_tw") return name;
    size_t surname = stepLength(static_cast<unsigned char>(name[0]));
    if (name.size() < surname) return name;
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

std::string toTraditionalFullName(const std::string& name) { return toTraditionalFullName(name, multiCharSurnames()); }

}  // namespace ui

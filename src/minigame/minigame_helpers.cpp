/*
 * Reads values out of minigame data: colour texts, layout numbers, whole JSON documents, UTF-8
 * text and catalogue names. Bad input ends in a fallback, a false return or the plain id, so a
 * screen can carry on with partly wrong data. The functions keep no state between calls and need
 * no set order. A document loaded by readMiniGameJson can go to readLayoutInt or gameDisplayName
 * unchecked, since they test the shape before reading.
 */
#include "minigame/minigame_helpers.h"

#include <algorithm>
#include <limits>

#include "data/bounded_json.h"
#include "services/data_fault_text.h"
#include "services/i18n.h"

namespace ui {
namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit, which tryParseHexColor takes as a
// refusal.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool tryParseHexColor(const std::string& text, std::uint32_t& out) {
    // Checking the size first keeps text[0] and the six digit reads below in bounds.
    if (text.size() != 7 || text[0] != '#') return false;
    std::uint32_t rgb[3] = {0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        const int d = hexDigit(text[static_cast<size_t>(1 + i)]);
        if (d < 0) return false;
        // i / 2 sends digits 0-1 to red, 2-3 to green and 4-5 to blue, high digit first. "#1A2B3C"
        // gives 0x1A, 0x2B, 0x3C and packs to 0xFF3C2B1A.
        rgb[i / 2] = rgb[i / 2] * 16 + static_cast<std::uint32_t>(d);
    }
    out = 0xFF000000u | rgb[2] << 16 | rgb[1] << 8 | rgb[0];
    return true;
}

std::uint32_t parseHexColor(const std::string& text, std::uint32_t fallback) {
    // Starts as the fallback; a refused text leaves it alone, so the result of the call needs no
    // check.
    std::uint32_t colour = fallback;
    tryParseHexColor(text, colour);
    return colour;
}

int readLayoutInt(const nlohmann::json& object, const char* key, int fallback) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    // Tested before the signed case because is_number_integer is also true for unsigned values:
    // 18446744073709551615 read as int64 would become -1 and pass the range check.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v) : fallback;
    }
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? static_cast<int>(v)
                                                                                              : fallback;
    }
    return fallback;
}

bool readMiniGameJson(const std::string& path, nlohmann::json& out, std::string* error, const char* label) {
    // A null label counts as an empty one.
    const std::string prefix = label ? label : "";
    core::DataFault fault;
    const std::size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (core::readBoundedJson(path, core::JsonLimits{}, name, out, &fault)) return true;
    if (fault.kind != core::DataFault::Kind::kUnreadable) out = nlohmann::json(nlohmann::json::value_t::discarded);
    if (error) {
        // The unreadable fault's detail is the path, with why beyond "missing";
        // a syntax fault's is its line, column and reason.
        if (fault.kind == core::DataFault::Kind::kUnreadable)
            *error = prefix + tr("ui.river_crossing.error.cannot_read") + fault.detail;
        else if (fault.kind == core::DataFault::Kind::kSyntax)
            *error = prefix + "\xEF\xBC\x9A" + path + tr("ui.river_crossing.error.parse_fail") + " (" + fault.detail + ")";
        else
            *error = prefix + "\xEF\xBC\x9A" + dataFaultText(fault);
    }
    return false;
}

std::vector<std::string> splitUtf8Chars(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        size_t len = 1;
        // The top bits of the lead byte give the length: 110 means 2, 1110 means 3, 11110 means 4.
        // Continuation bytes match none of these and keep length 1.
        if ((b & 0xE0) == 0xC0)
            len = 2;
        else if ((b & 0xF0) == 0xE0)
            len = 3;
        else if ((b & 0xF8) == 0xF0)
            len = 4;
        // i is below the size here, so len stays at least 1 and the loop moves on.
        len = std::min(len, text.size() - i);
        out.emplace_back(text, i, len);
        i += len;
    }
    return out;
}

std::string gameDisplayName(const nlohmann::json& minigameRules, const std::string& id) {
    // Stays null unless each level down to the id is present, which leads to the id being
    // returned.
    const nlohmann::json* entry = nullptr;
    if (minigameRules.is_object()) {
        const auto games = minigameRules.find("games");
        if (games != minigameRules.end() && games->is_object()) {
            const auto catalog = games->find("catalog");
            if (catalog != games->end() && catalog->is_object()) {
                const auto it = catalog->find(id);
                if (it != catalog->end()) entry = &*it;
            }
        }
    }
    if (entry && entry->is_object()) {
        const auto name = entry->find("name");
        if (name != entry->end() && name->is_string()) return lookupText(name->get<std::string>());
    }
    return id;
}

}  // namespace ui

/*
 * Builds the shared list of tile faces, numbers which of them pair, and picks the character groups
 * a board may use. Faces are appended in a fixed order, mahjong, text, cards, and pokerBegin is
 * noted between the last two, so each family is an index range. finishCatalog has to run after the
 * last face is added, because it numbers the faces by position. The lookups share one catalogue
 * built on demand, while the picked groups sit in a second process-wide list that grows until it
 * is reset. The colour functions turn inks into distances and choose groups that stay apart.
 */
#include "games/arcade/lianliankan/lianliankan_faces.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "data/data_file.h"
#include "data/paths.h"
#include "games/cards/card_table.h"

namespace lianliankan {
namespace {

using Ink = std::array<std::uint8_t, 3>;

Ink inkOf(const std::string& text) {
    Ink ink{0, 0, 0};
    if (!parseHexRgb(text, ink[0], ink[1], ink[2])) ink = {0, 0, 0};
    return ink;
}

// Index -1 marks a face that is no catalogue entry. Being static, it can be returned by reference
// like a real one.
const Face& fallbackFace() {
    static const Face face{-1, "wan1", kWan, "wan1", "wan1", "一萬", "一萬", 0x1F007, {176, 48, 42}, 0};
    return face;
}

// UTF-8 pieces cut by their lead byte; a piece is cut short at the end.
std::vector<std::string> utf8Pieces(const std::string& s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // A byte that fits no lead pattern, such as a stray 0x80, is a piece of its own, so i
        // moves on in every round. 一 starts with 0xE4, and 0xE4 & 0xF0 is 0xE0, so it takes three
        // bytes.
        std::size_t len = 1;
        if ((c & 0xE0) == 0xC0) len = 2;
        else if ((c & 0xF0) == 0xE0) len = 3;
        else if ((c & 0xF8) == 0xF0) len = 4;
        len = std::min(len, s.size() - i);
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

// What a board can show: a face is one tile, a head two characters on it,
// and a stage never draws more groups than these.
constexpr std::size_t kMaxGroups = 64;
constexpr std::size_t kMaxGroupChars = 64;
constexpr std::size_t kMaxHeadChars = 4;
constexpr std::size_t kMaxIdChars = 32;

// The whole document must have the expected shape, with texts no longer than
// a tile can show; anything else is treated like a missing file.
bool wellShaped(const nlohmann::json& doc) {
    core::JsonFields f("lianliankan_text.json");
    const nlohmann::json* groups = f.array(doc, "groups", 0, kMaxGroups);
    if (!groups) return false;
    // The values read here are thrown away; the calls are made for their checks, and f.ok() gives
    // the verdict on them together. The fields passed with false may be missing, and addTextFaces
    // tests for those with contains.
    std::string text;
    for (const nlohmann::json& g : *groups) {
        f.text(g, "id", kMaxIdChars, text);
        f.text(g, "ink", kMaxIdChars, text);  // any other text than a colour gives black
        f.text(g, "chars", kMaxGroupChars, text);
        f.text(g, "trad", kMaxGroupChars, text, false);
        f.text(g, "head", kMaxHeadChars, text, false);
        f.text(g, "headTrad", kMaxHeadChars, text, false);
    }
    f.object(doc, "picker", 0, SIZE_MAX, false);
    return f.ok();
}

struct CatalogHolder {
    std::unique_ptr<FaceCatalog> catalog;
};

// Created on the first call, so it does not depend on the order in which statics of other sources
// are set up. The catalogue inside stays null until it is built or set.
CatalogHolder& holder() {
    static CatalogHolder h;
    return h;
}

std::vector<std::string>& picked() {
    static std::vector<std::string> list;
    return list;
}

bool startsWithHead(const std::string& id) { return id.rfind("head_", 0) == 0; }

}  // namespace

// Appends 27 suit tiles, 7 honours and 8 flowers to an empty catalogue. That makes 42, the default
// of textBegin, so a change in the number of faces must move textBegin too.
void buildMahjongFaces(FaceCatalog& catalog) {
    static const char* const numerals[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    struct Suit {
        const char* id;
        const char* name;
        int kind;
        int firstCode;
        Ink ink;
    };
    const Suit suits[3] = {{"wan", "萬", kWan, 0x1F007, {176, 48, 42}},
                           {"tong", "筒", kTong, 0x1F019, {31, 78, 121}},
                           {"tiao", "條", kTiao, 0x1F010, {46, 106, 60}}};
    for (const Suit& s : suits)
        for (int n = 0; n < 9; ++n) {
            Face f;
            f.id = s.id + std::to_string(n + 1);
            f.kind = s.kind;
            f.matchKey = f.id;
            f.label = std::string(numerals[n]) + s.name;
            f.labelTrad = f.label;
            f.codePoint = s.firstCode + n;
            f.ink = s.ink;
            catalog.faces.push_back(f);
        }
    static const char* const honours[7] = {"東", "南", "西", "北", "中", "發", "白"};
    for (int i = 0; i < 7; ++i) {
        Face f;
        f.id = std::string("zi") + honours[i];
        f.kind = kHonour;
        f.matchKey = f.id;
        f.label = honours[i];
        f.labelTrad = f.label;
        f.codePoint = 0x1F000 + i;
        f.ink = i == 4 ? Ink{176, 48, 42} : Ink{43, 42, 38};
        catalog.faces.push_back(f);
    }
    static const char* const seasons[4] = {"春", "夏", "秋", "冬"};
    static const char* const flowers[4] = {"梅", "兰", "竹", "菊"};
    for (int i = 0; i < 8; ++i) {
        Face f;
        f.label = i < 4 ? seasons[i] : flowers[i - 4];
        f.id = "hua" + f.label;
        f.kind = kFlower;
        // Four faces share a key here, so 春 pairs with 冬 but not with 梅. The tiles above pair with
        // their own copies alone.
        f.matchKey = i < 4 ? "huaSeason" : "huaFlower";
        f.labelTrad = f.label;
        // The seasons come first in this list but last among the code points: 夏 at i = 1 gets
        // 0x1F027, and 菊 at i = 7 gets 0x1F025.
        f.codePoint = i < 4 ? 0x1F026 + i : 0x1F022 + (i - 4);
        f.ink = {122, 74, 30};
        catalog.faces.push_back(f);
    }
}

void addTextFaces(FaceCatalog& catalog, const std::string& text) {
    nlohmann::json doc;
    // The whole document is checked before the first face is appended, so a refused text leaves
    // the catalogue as it was. The loop below relies on this: g is const, and operator[] on a
    // const object is undefined for a missing key.
    if (text.empty() || !core::parseBoundedJson(text, core::JsonLimits{}, "lianliankan_text.json", doc, nullptr) ||
        !wellShaped(doc))
        return;
    for (const nlohmann::json& g : doc["groups"]) {
        const std::string id = g["id"].get<std::string>();
        const Ink ink = inkOf(g["ink"].get<std::string>());
        const std::vector<std::string> chars = utf8Pieces(g["chars"].get<std::string>());
        const std::vector<std::string> trad =
            g.contains("trad") ? utf8Pieces(g["trad"].get<std::string>()) : chars;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            Face f;
            f.id = id + std::to_string(i);
            f.kind = kText;
            f.matchKey = f.id;
            f.group = id;
            f.label = chars[i];
            // Falls back character by character: with five chars and three trad pieces, the last
            // two keep their plain form.
            f.labelTrad = i < trad.size() ? trad[i] : chars[i];
            f.ink = ink;
            catalog.faces.push_back(f);
        }
        const std::string head = g.contains("head") ? g["head"].get<std::string>() : std::string();
        if (!head.empty()) {
            Face f;
            f.id = "head_" + id;
            f.kind = kText;
            f.matchKey = f.id;
            // The head is a group of its own, not part of the group it belongs to by name.
            // pickTextGroups recognises it by the id prefix and passes over it.
            f.group = f.id;
            f.label = head;
            f.labelTrad = g.contains("headTrad") ? g["headTrad"].get<std::string>() : head;
            f.ink = ink;
            catalog.faces.push_back(f);
        }
        // Set inside the loop, so an empty groups array leaves it false and the picker settings
        // below are not read.
        catalog.textLoaded = true;
    }
    if (!catalog.textLoaded) return;
    catalog.textGroupCount = static_cast<unsigned>(doc["groups"].size());
    const nlohmann::json picker = doc.contains("picker") ? doc["picker"] : nlohmann::json::object();
    if (picker.contains("minDeltaE") && picker["minDeltaE"].is_number())
        catalog.minDeltaE = picker["minDeltaE"].get<double>();
    if (picker.contains("maxRedraws") && picker["maxRedraws"].is_number()) {
        // Limited while still a double, since casting a value too large for int is undefined: 0
        // gives 1, 2.7 gives 2 and 5e9 gives 1000000. The lower bound ensures at least one redraw.
        const double v = picker["maxRedraws"].get<double>();
        catalog.maxRedraws = v < 2 ? 1 : v > 1e6 ? 1000000 : static_cast<int>(v);
    }
}

void loadTextFaces(FaceCatalog& catalog) {
    std::string text;
    if (!core::readDataFile(core::joinPath(core::findDataDir(), "minigame/lianliankan_text.json"), text)) return;
    addTextFaces(catalog, text);
}

void buildPokerFaces(FaceCatalog& catalog, const cards::CardTable& table) {
    std::vector<const cards::SuitInfo*> suits;
    for (const cards::SuitInfo& s : table.suits) suits.push_back(&s);
    // Pointers are sorted so that the table keeps its own order; entries with equal llkOrder stay
    // in table order.
    std::stable_sort(suits.begin(), suits.end(), [](auto* x, auto* y) { return x->llkOrder < y->llkOrder; });
    std::vector<const cards::RankInfo*> ranks;
    for (const cards::RankInfo& r : table.ranks) ranks.push_back(&r);
    std::stable_sort(ranks.begin(), ranks.end(), [](auto* x, auto* y) { return x->llkRank < y->llkRank; });
    for (const cards::SuitInfo* s : suits) {
        const int kind = s->key == "spade" ? kSpade : s->key == "heart" ? kHeart : s->key == "diamond" ? kDiamond
                         : s->key == "club" ? kClub : kSpade;
        for (const cards::RankInfo* r : ranks) {
            Face f;
            f.id = s->key + r->llkText;
            f.kind = kind;
            f.matchKey = f.id;
            f.label = "poker.llk." + f.id;
            f.labelTrad = f.label;
            f.codePoint = static_cast<int>(s->glyphBase) + r->glyphOffset;
            f.ink = inkOf(s->ink);
            f.rank = r->llkRank;
            catalog.faces.push_back(f);
        }
    }
    for (const cards::JokerInfo& j : table.jokers) {
        Face f;
        f.id = "joker_" + j.llkKey;
        f.kind = kJoker;
        // One key for the jokers, so two of different colour can be paired.
        f.matchKey = "joker";
        f.label = j.llkKey == "black" ? "poker.rank.jokerBlack" : "poker.rank.jokerWhite";
        f.labelTrad = f.label;
        f.codePoint = j.glyph;
        f.ink = inkOf(j.ink);
        catalog.faces.push_back(f);
    }
}

void finishCatalog(FaceCatalog& catalog) {
    std::map<std::string, int> ids;
    catalog.matchIds.clear();
    for (std::size_t i = 0; i < catalog.faces.size(); ++i) {
        Face& f = catalog.faces[i];
        f.index = static_cast<int>(i);
        // emplace leaves a known key alone and returns its entry, so a new key gets the next free
        // number and a repeated one its old number. The 42 mahjong faces get 36 numbers: 0 to 33
        // for suits and honours, 34 for the four seasons, 35 for the four flowers.
        const auto it = ids.emplace(f.matchKey, static_cast<int>(ids.size())).first;
        catalog.matchIds.push_back(it->second);
    }
    catalog.matchIdCount = static_cast<int>(ids.size());
}

FaceCatalog buildCatalog(const std::string& textJson, const cards::CardTable* table) {
    FaceCatalog c;
    buildMahjongFaces(c);
    addTextFaces(c, textJson);
    c.pokerBegin = static_cast<int>(c.faces.size());
    if (table) buildPokerFaces(c, *table);
    finishCatalog(c);
    return c;
}

const FaceCatalog& faceCatalog() {
    CatalogHolder& h = holder();
    if (!h.catalog) {
        auto c = std::make_unique<FaceCatalog>();
        buildMahjongFaces(*c);
        loadTextFaces(*c);
        c->pokerBegin = static_cast<int>(c->faces.size());
        std::string error;
        if (const cards::CardTable* table = cards::tryCardTable(error)) buildPokerFaces(*c, *table);
        finishCatalog(*c);
        // Stored once complete, so an exception during the build leaves the holder empty and the
        // next call starts again.
        h.catalog = std::move(c);
    }
    return *h.catalog;
}

void setFaceCatalogForTests(FaceCatalog catalog) {
    finishCatalog(catalog);
    // This destroys the former catalogue, so references obtained from faceCatalog or faceAt must
    // not be kept across it.
    holder().catalog = std::make_unique<FaceCatalog>(std::move(catalog));
}

void resetFaceCatalogForTests() { holder().catalog.reset(); }

const Face& faceAt(int index) {
    const FaceCatalog& c = faceCatalog();
    if (index < 0 || index >= static_cast<int>(c.faces.size())) return fallbackFace();
    return c.faces[static_cast<std::size_t>(index)];
}

int matchIdAt(int index) {
    const FaceCatalog& c = faceCatalog();
    // An outside index gets the number of the first face, which is wan1 in a built catalogue. An
    // empty cell, -1, would thus seem to match wan1, so callers have to rule out empty cells
    // first.
    if (index < 0 || index >= static_cast<int>(c.matchIds.size())) return c.matchIds.empty() ? 0 : c.matchIds[0];
    return c.matchIds[static_cast<std::size_t>(index)];
}

unsigned textGroupCount() { return faceCatalog().textGroupCount; }

int textFaceCount() {
    const FaceCatalog& c = faceCatalog();
    return c.pokerBegin - c.textBegin;
}

int pokerFaceCount() {
    const FaceCatalog& c = faceCatalog();
    return static_cast<int>(c.faces.size()) - c.pokerBegin;
}

// Takes exactly # and six hex digits, in either case. The outputs are written after the last digit
// has passed, so a failure leaves them unchanged. In #B0302A, B0 gives 11 * 16 + 0 = 176, 30 gives
// 48 and 2A gives 42.
bool parseHexRgb(const std::string& text, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
    if (text.size() != 7 || text[0] != '#') return false;
    int v[6];
    for (int i = 0; i < 6; ++i) {
        const char c = text[static_cast<std::size_t>(i) + 1];
        if (c >= '0' && c <= '9') v[i] = c - '0';
        else if (c >= 'a' && c <= 'f') v[i] = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v[i] = c - 'A' + 10;
        else return false;
    }
    r = static_cast<std::uint8_t>(v[0] * 16 + v[1]);
    g = static_cast<std::uint8_t>(v[2] * 16 + v[3]);
    b = static_cast<std::uint8_t>(v[4] * 16 + v[5]);
    return true;
}

// Undoes the sRGB gamma, goes to XYZ relative to the D65 white point and from there to CIE Lab,
// where distances follow perceived difference better than in RGB. White comes out at l = 100 and
// black at 0.
Lab rgbToLab(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8) {
    auto linear = [](std::uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double r = linear(r8), g = linear(g8), b = linear(b8);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return Lab{116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// Straight-line distance, on the scale of minDeltaE: (50, 0, 0) and (50, 12, 16) are 20 apart,
// which just meets the default.
double colourDistance(const Lab& x, const Lab& y) {
    const double dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

double minColourDistance(const std::vector<int>& selection, const std::vector<Lab>& labs) {
    // Stays at this value when there are fewer than two entries, so such a selection counts as far
    // apart.
    double best = 1e9;
    for (std::size_t i = 0; i < selection.size(); ++i)
        for (std::size_t j = i + 1; j < selection.size(); ++j)
            best = std::min(best, colourDistance(labs[static_cast<std::size_t>(selection[i])],
                                                 labs[static_cast<std::size_t>(selection[j])]));
    return best;
}

const std::vector<std::string>& pickedTextGroups() { return picked(); }

void resetTextGroups() { picked().clear(); }

// Tops the picked list up to the wanted number instead of choosing anew: with 2 picked and 5
// wanted, 3 are added, and with 5 picked and 3 wanted nothing is drawn. A wanted number below 1
// counts as 1, and one above the number of groups is cut to it.
void pickTextGroups(int wanted, core::CountedRng& rng) {
    const FaceCatalog& c = faceCatalog();
    std::vector<std::string> groups;
    for (int i = c.textBegin; i < c.pokerBegin; ++i) {
        const Face& f = c.faces[static_cast<std::size_t>(i)];
        if (startsWithHead(f.id)) continue;
        // Comparing with the last entry is enough because addTextFaces appends the characters of a
        // group in one run.
        if (!groups.empty() && groups.back() == f.group) continue;
        groups.push_back(f.group);
    }
    if (groups.empty()) return;
    const std::size_t target = std::min(groups.size(), static_cast<std::size_t>(std::max(1, wanted)));
    std::vector<std::string>& list = picked();
    while (list.size() < target) {
        std::vector<const std::string*> candidates;
        for (const std::string& g : groups)
            if (std::find(list.begin(), list.end(), g) == list.end()) candidates.push_back(&g);
        if (candidates.empty()) return;
        list.push_back(*candidates[draw(rng) % candidates.size()]);
    }
}

void shuffleInPlace(std::vector<int>& values, core::CountedRng& rng) {
    // The decrement happens after the test, so four values give i = 3, 2, 1 and an empty or single
    // list takes no draw. j may equal i, which leaves that value in place.
    for (std::size_t i = values.size(); i-- > 1;) {
        const std::size_t j = draw(rng) % (i + 1);
        std::swap(values[i], values[j]);
    }
}

std::vector<int> shuffledCopy(const std::vector<int>& values, core::CountedRng& rng) {
    std::vector<int> out = values;
    shuffleInPlace(out, rng);
    return out;
}

// Returns positions in colours, not group names. Random draws are tried first, and the first one
// whose closest pair reaches minDeltaE is taken; if none does, the full search below finds the
// widest spread without further draws.
std::vector<int> pickGroupsByColour(const std::vector<Lab>& colours, int k, const FaceCatalog& catalog,
                                    core::CountedRng& rng) {
    const int g = static_cast<int>(colours.size());
    std::vector<int> all(static_cast<std::size_t>(g));
    for (int i = 0; i < g; ++i) all[static_cast<std::size_t>(i)] = i;
    if (g == 0) return {};
    k = std::clamp(k, 1, g);
    if (k == g) return all;
    if (k == 1) return {shuffledCopy(all, rng).front()};
    std::vector<int> best;
    double bestScore = -1.0;
    for (int t = 0; t < catalog.maxRedraws; ++t) {
        // The first k entries of a shuffle are a random choice without repeats. Each try costs g -
        // 1 draws, so maxRedraws also affects where the generator stands afterwards.
        std::vector<int> drawn = shuffledCopy(all, rng);
        drawn.resize(static_cast<std::size_t>(k));
        const double score = minColourDistance(drawn, colours);
        if (score >= catalog.minDeltaE) return drawn;
        if (score > bestScore) {
            bestScore = score;
            best = drawn;
        }
    }
    // Every k-combination in lexicographic order; the first strictly best wins.
    std::vector<int> combo(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i) combo[static_cast<std::size_t>(i)] = i;
    std::vector<int> chosen;
    double chosenScore = -1.0;
    while (true) {
        const double score = minColourDistance(combo, colours);
        if (chosen.empty() || score > chosenScore) {
            chosen = combo;
            chosenScore = score;
        }
        // Finds the rightmost position that can still rise, raises it and resets those after it to
        // follow on. With g = 4 and k = 2, after 0 3 the last position is at its limit of 3, so
        // the first rises to 1 and the next combination is 1 2. At 2 3 both are at their limits, i
        // reaches -1 and the search ends.
        int i = k - 1;
        while (i >= 0 && combo[static_cast<std::size_t>(i)] == g - k + i) --i;
        if (i < 0) break;
        ++combo[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < k; ++j) combo[static_cast<std::size_t>(j)] = combo[static_cast<std::size_t>(j) - 1] + 1;
    }
    return chosen.empty() ? best : chosen;
}

}  // namespace lianliankan

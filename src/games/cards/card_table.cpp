/*
 * Loads the shared card data, checks it once and answers lookups on cards, suits and ranks from
 * it. Loading runs from file text through bounded JSON parsing to parseCardTable, which refuses a
 * document that breaks the id arithmetic, and cardTable() then publishes the result for the whole
 * process. The lookups go through cardTable(), so the first one may read the file and may throw;
 * tryCardTable is the entry that turns such a failure into text. Published tables are not changed
 * or freed, which is why lookups can hand out pointers and references.
 */
#include "games/cards/card_table.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/bounded_json.h"
#include "data/data_file.h"
#include "data/numbers.h"
#include "data/paths.h"
#include "services/i18n.h"

namespace cards {
namespace {

int readInt(const nlohmann::json& obj, const char* key) { return core::jsonToInt(obj.at(key)); }
// A negative number wraps to a large unsigned one and is then refused by the glyph check in
// parseCardTable: -1 becomes 4294967295, far above 0x10FFFF.
std::uint32_t readCodePoint(const nlohmann::json& obj, const char* key) {
    return static_cast<std::uint32_t>(readInt(obj, key));
}
std::string readText(const nlohmann::json& obj, const char* key) { return obj.at(key).get<std::string>(); }
// The tile game's optional fields: absent gives the default.
int optionalInt(const nlohmann::json& obj, const char* key) { return obj.contains(key) ? readInt(obj, key) : 0; }
// Only an absent key gives the default; a key that is present with the wrong kind of value still
// throws.
std::string optionalText(const nlohmann::json& obj, const char* key) {
    return obj.contains(key) ? readText(obj, key) : std::string();
}

void requireConsistent(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("poker_cards.json 不一致：") + what);
}

// A function-local static is built on first use, so the lock works even for a caller that runs
// during static initialisation.
std::mutex& tableMutex() {
    static std::mutex m;
    return m;
}
// Does not own its table; tableStore() does. Null means that no load has succeeded yet or that a
// test has reset it.
std::atomic<const CardTable*> gTable{nullptr};
// Every table ever loaded stays alive, so references handed out stay valid.
std::vector<std::unique_ptr<const CardTable>>& tableStore() {
    static std::vector<std::unique_ptr<const CardTable>> store;
    return store;
}

const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

// The pointer leads into the process-wide table, so it stays valid; null for any id that is not a
// joker.
const JokerInfo* jokerById(CardId id) {
    for (const JokerInfo& j : cardTable().jokers)
        if (j.id == id) return &j;
    return nullptr;
}

// Adds the rank's offset to the suit's first code point: a base of 0x1F0A0 with offset 1 gives
// 0x1F0A1. Meant for suited ids, as an unknown suit counts as base 0.
std::uint32_t suitedGlyph(CardId id) {
    return suitGlyphBase(suitOf(id)) + static_cast<std::uint32_t>(rankGlyphOffset(rankOf(id)));
}

}  // namespace

// Fills the whole table first and checks it afterwards, so a missing key is reported by the JSON
// library before any consistency rule is tried. The order of the checks matters too: later ones
// index and cast with values that earlier ones have bounded.
CardTable parseCardTable(const nlohmann::json& doc) {
    CardTable t;
    const nlohmann::json& deck = doc.at("deck");
    t.cardCount = readInt(deck, "cardCount");
    t.suitsPerDeck = readInt(deck, "suitsPerDeck");
    t.ranksPerSuit = readInt(deck, "ranksPerSuit");
    t.rankMin = readInt(deck, "rankMin");
    t.rankMax = readInt(deck, "rankMax");
    t.jokerSmallRank = readInt(deck, "jokerSmallRank");
    t.jokerBigRank = readInt(deck, "jokerBigRank");
    t.jokerSmallId = readInt(deck, "jokerSmallId");
    t.jokerBigId = readInt(deck, "jokerBigId");
    t.cardBackGlyph = readCodePoint(deck, "cardBackGlyph");

    for (const nlohmann::json& s : doc.at("suits")) {
        SuitInfo info;
        info.id = readInt(s, "id");
        info.key = readText(s, "key");
        info.zh = readText(s, "zh");
        info.symbol = readText(s, "symbol");
        info.ink = readText(s, "ink");
        info.glyphBase = readCodePoint(s, "glyphBase");
        info.power = readInt(s, "power");
        info.llkOrder = optionalInt(s, "llkOrder");
        t.suits.push_back(std::move(info));
    }
    for (const nlohmann::json& r : doc.at("ranks")) {
        RankInfo info;
        info.value = readInt(r, "value");
        info.text = readText(r, "text");
        info.glyphOffset = readInt(r, "glyphOffset");
        info.power = readInt(r, "power");
        info.score = readInt(r, "score");
        info.llkText = optionalText(r, "llkText");
        info.llkRank = optionalInt(r, "llkRank");
        t.ranks.push_back(std::move(info));
    }
    for (const nlohmann::json& j : doc.at("jokers")) {
        JokerInfo info;
        info.id = readInt(j, "id");
        info.rank = readInt(j, "rank");
        info.label = readText(j, "label");
        info.glyph = readInt(j, "glyph");
        info.ink = readText(j, "ink");
        info.power = readInt(j, "power");
        info.llkKey = optionalText(j, "llkKey");
        t.jokers.push_back(std::move(info));
    }

    // The id arithmetic divides by ranksPerSuit and treats every id below
    // jokerSmallId as suited; a table that breaks it would crash or misname
    // cards in every game.
    requireConsistent(t.ranksPerSuit >= 1, "ranksPerSuit < 1");
    requireConsistent(t.suitsPerDeck >= 1, "suitsPerDeck < 1");
    // The product is taken in long long because neither factor has an upper bound yet, and an int
    // product could overflow. The standard deck gives 4 x 13 = 52, the small joker's id.
    requireConsistent(static_cast<long long>(t.suitsPerDeck) * t.ranksPerSuit == t.jokerSmallId,
                      "jokerSmallId ≠ suitsPerDeck × ranksPerSuit");
    // Games with several decks reduce ids modulo cardCount, so both jokers must lie below it: 54 >
    // 53 holds, while a count of 53 would turn the big joker into id 0.
    requireConsistent(t.cardCount > t.jokerBigId, "cardCount ≤ jokerBigId");
    // Every id must name a card the games can draw: a suit and a rank entry
    // for each suited id, a joker entry for each joker id, short texts and
    // glyphs that exist.
    requireConsistent(t.suitsPerDeck <= 8 && t.ranksPerSuit <= 20, "suitsPerDeck > 8 or ranksPerSuit > 20");
    requireConsistent(t.suits.size() == static_cast<std::size_t>(t.suitsPerDeck), "suits ≠ suitsPerDeck");
    requireConsistent(t.ranks.size() == static_cast<std::size_t>(t.ranksPerSuit), "ranks ≠ ranksPerSuit");
    // The size is tested first, so the two indexed reads happen only when both entries exist. The
    // small joker must be listed before the big one.
    requireConsistent(t.jokers.size() == 2 && t.jokers[0].id == t.jokerSmallId && t.jokers[1].id == t.jokerBigId,
                      "jokers ≠ jokerSmallId, jokerBigId");
    requireConsistent(t.rankMin <= t.rankMax, "rankMin > rankMax");
    // Accepts 1 to 8 as utf8Length counts them, so an empty text is refused here and never reaches
    // a card face.
    const auto shortText = [](const std::string& text) {
        const long long n = core::utf8Length(text);
        return n >= 1 && n <= 8;
    };
    // Zero is refused because the lookups return 0 for a missing glyph; the upper bound is the
    // last Unicode code point.
    const auto glyph = [](long long cp) { return cp > 0 && cp <= 0x10FFFF; };
    requireConsistent(glyph(t.cardBackGlyph), "cardBackGlyph");
    // Suit ids are what suitOf gives (id / ranksPerSuit): each of
    // 0..suitsPerDeck-1 once, or a suit's cards would be drawn blank.
    std::vector<bool> suitSeen(static_cast<std::size_t>(t.suitsPerDeck), false);
    for (std::size_t i = 0; i < t.suits.size(); ++i) {
        const int id = t.suits[i].id;
        // The range tests come before the look into suitSeen, which an id outside the range would
        // overrun. A repeat fails as well: ids 0, 1, 1, 3 stop at the third entry. As there are
        // exactly suitsPerDeck entries, passing them all means that every suit is present.
        const bool inRange = id >= 0 && id < t.suitsPerDeck && !suitSeen[static_cast<std::size_t>(id)];
        if (inRange) suitSeen[static_cast<std::size_t>(id)] = true;
        const std::string field = "suits[" + std::to_string(i) + "].id = " + std::to_string(id) + " (0.." +
                                  std::to_string(t.suitsPerDeck - 1) + ", each once)";
        requireConsistent(inRange, field.c_str());
    }
    for (const SuitInfo& s : t.suits) {
        requireConsistent(shortText(s.key) && shortText(s.zh) && shortText(s.symbol) && shortText(s.ink),
                          "suits: key, zh, symbol, ink");
        requireConsistent(glyph(s.glyphBase), "suits: glyphBase");
    }
    for (const RankInfo& r : t.ranks) {
        requireConsistent(shortText(r.text), "ranks: text");
        // Keeps a suit's cards within sixteen code points from its base.
        requireConsistent(r.glyphOffset >= 0 && r.glyphOffset <= 15, "ranks: glyphOffset");
    }
    for (const JokerInfo& j : t.jokers) {
        requireConsistent(shortText(j.label) && shortText(j.ink), "jokers: label, ink");
        requireConsistent(glyph(j.glyph), "jokers: glyph");
    }
    return t;
}

// Touches no shared state, so a failure at any of its three stages leaves the process-wide table
// as it was.
CardTable loadCardTable() {
    const std::string path = core::joinPath(core::dataDir(), "minigame/poker_cards.json");
    std::string text;
    std::string why;
    if (!core::readDataFile(path, text, &why))
        throw std::runtime_error("poker_cards.json 不存在：" + path + (why.empty() ? "" : " (" + why + ")"));
    nlohmann::json doc;
    core::DataFault fault;
    if (!core::parseBoundedJson(text, core::JsonLimits{}, "poker_cards.json", doc, &fault))
        throw std::runtime_error(std::string("poker_cards.json 解析失败：") + fault.describe());
    return parseCardTable(doc);
}

// Double-checked loading: once a table is published, callers take only the atomic load and no
// lock. The acquire here pairs with the release store below, so a thread that sees the pointer
// also sees the finished table.
const CardTable& cardTable() {
    if (const CardTable* t = gTable.load(std::memory_order_acquire)) return *t;
    std::lock_guard<std::mutex> lock(tableMutex());
    // A second look under the lock, since another thread may have loaded the table while this one
    // waited. Relaxed order is enough because the mutex already orders the two threads.
    if (const CardTable* t = gTable.load(std::memory_order_relaxed)) return *t;
    auto loaded = std::make_unique<const CardTable>(loadCardTable());
    const CardTable* t = loaded.get();
    // The store takes ownership before the pointer is published. If push_back throws, gTable is
    // still null and the next access loads again.
    tableStore().push_back(std::move(loaded));
    gTable.store(t, std::memory_order_release);
    return *t;
}

// The JSON handler has to come first: the library's exceptions derive from std::exception, and the
// general handler would catch them without the file name. `error` is left alone on success.
const CardTable* tryCardTable(std::string& error) {
    try {
        return &cardTable();
    } catch (const nlohmann::json::exception& e) {
        // The library's words name no file: the table's goes first, as in
        // every other refusal of a data file.
        error = std::string("poker_cards.json") + ui::tr("ui.common.punct.colon") + e.what();
        return nullptr;
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

// Holds the loading mutex so that a reset cannot fall in the middle of a load. The store is not
// emptied, as older references still point into it.
void resetCardTableForTests() {
    std::lock_guard<std::mutex> lock(tableMutex());
    gTable.store(nullptr, std::memory_order_release);
}

// Jokers are answered first because the formula would misname them: 52 % 13 + 3 is 3. For a suited
// card, id 25 gives 25 % 13 + 3 = 15, a two. There is no range check, so id 54 gives 5 unless the
// caller has reduced it.
int rankOf(CardId id) {
    const CardTable& t = cardTable();
    if (id == t.jokerSmallId) return t.jokerSmallRank;
    if (id == t.jokerBigId) return t.jokerBigRank;
    return id % t.ranksPerSuit + t.rankMin;
}

int suitOf(CardId id) {
    const CardTable& t = cardTable();
    if (id < 0 || id >= t.jokerSmallId) return -1;
    // With thirteen ranks, ids 0..12 are suit 0 and id 25 is suit 1.
    return id / t.ranksPerSuit;
}

// Searches by the entry's id and not by its position, so the order of suits in the data file is
// free. Null when no suit matches, for example for the -1 that suitOf gives a joker.
const SuitInfo* suitInfo(int suit) {
    for (const SuitInfo& s : cardTable().suits)
        if (s.id == suit) return &s;
    return nullptr;
}

// Takes a rank value such as 14 for the ace, not an index into the list; null for the joker ranks
// unless the file lists them.
const RankInfo* rankInfo(int rank) {
    for (const RankInfo& r : cardTable().ranks)
        if (r.value == rank) return &r;
    return nullptr;
}

int suitPower(int suit) {
    const SuitInfo* s = suitInfo(suit);
    return s ? s->power : -1;
}

// The rank list is asked first and the jokers only after it, so a rank listed in both takes its
// power from the rank list.
int rankPower(int rank) {
    if (const RankInfo* r = rankInfo(rank)) return r->power;
    for (const JokerInfo& j : cardTable().jokers)
        if (j.rank == rank) return j.power;
    return 0;
}

int rankPoints(int rank) {
    const RankInfo* r = rankInfo(rank);
    return r ? r->score : 0;
}

// Counts a repeated id each time it occurs and gives 0 for an empty list. The sum stops at the int
// limit instead of overflowing.
int sumRankPoints(const std::vector<CardId>& ids) {
    int sum = 0;
    for (CardId id : ids) sum = core::addSaturating(sum, rankPoints(rankOf(id)));
    return sum;
}

int rankGlyphOffset(int rank) {
    const RankInfo* r = rankInfo(rank);
    return r ? r->glyphOffset : 0;
}

std::uint32_t suitGlyphBase(int suit) {
    const SuitInfo* s = suitInfo(suit);
    return s ? s->glyphBase : 0;
}

int jokerGlyph(CardId id) {
    const JokerInfo* j = jokerById(id);
    return j ? j->glyph : 0;
}

// An unknown rank gives the shared empty string, so callers can bind the reference without a null
// test.
const std::string& rankText(int rank) {
    const RankInfo* r = rankInfo(rank);
    return r ? r->text : emptyText();
}

const std::string& suitSymbol(int suit) {
    const SuitInfo* s = suitInfo(suit);
    return s ? s->symbol : emptyText();
}

const std::string& jokerLabel(CardId id) {
    const JokerInfo* j = jokerById(id);
    return j ? j->label : emptyText();
}

// Returns string literals, which live as long as the program, so the pointer may be kept.
const char* jokerRankKey(CardId id) {
    const CardTable& t = cardTable();
    if (id == t.jokerSmallId) return "poker.rank.jokerSmall";
    if (id == t.jokerBigId) return "poker.rank.jokerBig";
    return "";
}

// Matches the whole text exactly and returns the first hit. Joker labels are not searched, and 0
// stands for no match.
int rankFromText(const std::string& text) {
    for (const RankInfo& r : cardTable().ranks)
        if (r.text == text) return r.value;
    return 0;
}


// Picks one to four bytes by the size of the code point; each byte after the first carries six
// bits under the mark 0x80. The card back 0x1F0A0 takes the last branch and becomes F0 9F 82 A0.
std::string codePointToUtf8(std::uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0xFFFF) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | ((cp >> 18) & 0x07));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string cardGlyph(CardId id) {
    const CardTable& t = cardTable();
    if (id == t.jokerSmallId || id == t.jokerBigId)
        return codePointToUtf8(static_cast<std::uint32_t>(jokerGlyph(id)));
    // The cast folds two tests into one: a negative id turns into a huge unsigned number, so -1
    // lands above 53 and shows the back.
    if (static_cast<unsigned>(id) > 53u) return codePointToUtf8(t.cardBackGlyph);
    return codePointToUtf8(suitedGlyph(id));
}

std::string cardGlyphOrBack(CardId id) {
    // Ids 52 and 53 take the back here, so suitedGlyph is asked only about 0..51.
    if (static_cast<unsigned>(id) > 51u) return codePointToUtf8(cardTable().cardBackGlyph);
    return codePointToUtf8(suitedGlyph(id));
}

std::string seatName(int seat) {
    if (seat == 0) return ui::lookupText("seat.0");
    if (seat == 1) return ui::lookupText("seat.1");
    return ui::lookupText("seat.3");
}

}  // namespace cards

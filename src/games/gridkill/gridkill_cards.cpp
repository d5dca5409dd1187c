// The deck, the equipment catalogue, the record helpers, set-up and the draw
// pile, the table queries, and the whole-state text and audit.
#include <algorithm>
#include <array>

#include "games/engine.h"
#include "games/gridkill/gridkill_game.h"

namespace gridkill {
namespace {

// The deck in id order: each group is one kind and its cards as suit letter
// (S, H, C, D) and number.
struct DeckGroup {
    // Compared as text with the kinds used across the rules, so the spelling has to match exactly.
    const char* kind;
    const char* cards;
};

// The order fixes the ids: the 30 sha cards are 0 to 29, so the first shan is 30 and the first tao
// 45. Adding a card in the middle renumbers all later ones and changes the deal of a given seed.
// The groups hold 108 cards together, and kDeckSize has to agree, since deckCard and audit index
// the deck up to it.
constexpr DeckGroup kDeckGroups[] = {
    {"sha", "S7 S8 S8 S9 S9 S10 S10 H10 H10 H11 C2 C3 C4 C5 C6 C7 C8 C8 C9 C9 C10 C10 C11 C11 D6 D7 D8 D9 D10 D13"},
    {"shan", "H2 H2 H13 D2 D2 D3 D4 D5 D6 D7 D8 D9 D10 D11 D11"},
    {"tao", "H3 H4 H6 H7 H8 H9 H12 D12"},
    {"juedou", "S1 C1 D1"},
    {"guohe", "S3 S4 S12 H12 C3 C4"},
    {"shunshou", "S3 S4 S11 D3 D4"},
    {"wuzhong", "H7 H8 H9 H11"},
    {"jiedao", "C12 C13"},
    {"nanman", "S7 S13 C7"},
    {"wanjian", "H1"},
    {"taoyuan", "H1"},
    {"wugu", "H3 H4"},
    {"wuxie", "S11 C12 C13 D12"},
    {"le", "S6 H6 C6"},
    {"shandian", "S1 H12"},
    {"crossbow", "C1 D1"},
    {"qinggang", "S6"},
    {"hanbing", "S2"},
    {"cixiong", "S2"},
    {"guanshi", "D5"},
    {"qinglong", "S5"},
    {"zhangba", "S12"},
    {"fangtian", "D12"},
    {"qilin", "H5"},
    {"bagua", "S2 C2"},
    {"renwang", "C2"},
    {"horsePlus", "H13 C5 S5"},
    {"horseMinus", "D13 S13 H5"},
};

struct CatalogueRow {
    const char* kind;
    EquipInfo info;
};

// Same numbering as suitSymbol and isRedSuit. D has no case of its own: whatever is not S, H or C
// becomes 3.
int suitOfLetter(char c) {
    switch (c) {
        case 'S': return 0;
        case 'H': return 1;
        case 'C': return 2;
        default: return 3;
    }
}

const std::vector<Card>& deck() {
    // Built once, on the first call, and shared afterwards as a constant; a battle works on its
    // own copy.
    static const std::vector<Card> cards = [] {
        std::vector<Card> out;
        out.reserve(kDeckSize);
        for (const DeckGroup& group : kDeckGroups) {
            const char* p = group.cards;
            while (*p) {
                Card c;
                // The id is the card's position in the list, which is what lets deckCard and audit
                // use an id directly as an index.
                c.id = static_cast<int>(out.size());
                c.kind = group.kind;
                // "H13" is read as suit 1, then the digits build the number: 0 * 10 + 1 = 1, then
                // 1 * 10 + 3 = 13.
                c.suit = suitOfLetter(*p++);
                while (*p >= '0' && *p <= '9') c.num = c.num * 10 + (*p++ - '0');
                // Equipment cards carry their catalogue values with them, so hasEffect and the
                // computer players read the card without a lookup.
                if (const EquipInfo* info = equipmentInfo(c.kind)) {
                    c.slot = info->slot;
                    c.range = info->range;
                    c.effect = info->effect;
                }
                out.push_back(std::move(c));
                while (*p == ' ') ++p;
            }
        }
        return out;
    }();
    return cards;
}

// logEvent does not check its key against this list, so a new event needs its key added here by
// hand.
const std::vector<std::string> kLogKeys = {
    "start",    "reshuffle", "turn",     "draw",       "skipPlay", "judge",  "leHit",  "shandianHit", "shandianMove",
    "bagua",    "equip",     "trick",    "sha",        "zhangba",  "shaDone", "shanDone", "noShan",     "noSha",
    "renwang",  "wuxie",     "wuxieDone", "le",        "shandian", "guohe",  "shunshou", "jiedaoTake", "damage",
    "qilin",    "heal",      "dying",    "death",      "reward",   "punish", "discard", "win",
};

template <typename T>
void shuffleList(std::vector<T>& items, core::CountedRng& rng) {
    // Walks down from the last index to 1: a list of four visits 3, 2 and 1. Lists of none or one
    // skip the loop.
    for (std::size_t i = items.size(); i-- > 1;) {
        // The remainder brings the draw into 0 to i, so an item may stay in place. The number is
        // drawn before the comparison, so n items cost n - 1 calls whether or not they swap.
        const std::size_t j = rng.below(0) % (i + 1);
        if (i != j) std::swap(items[i], items[j]);
    }
}

void appendCardText(std::string& out, const Card& c) {
    // A deck card is told by its id alone, say "17"; a virtual sha becomes "vsha" and an empty
    // slot "-".
    if (c.id >= 0)
        out += std::to_string(c.id);
    else
        out += c.kind.empty() ? "-" : "v" + c.kind;
}

void appendCards(std::string& out, const char* name, const std::vector<Card>& cards) {
    out += name;
    out += '=';
    // Cards keep their order, so cards 3 and 17 in a hand give "hand=3,17;" and an empty hand
    // gives "hand=;".
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i) out += ',';
        appendCardText(out, cards[i]);
    }
    out += ';';
}

void appendText(std::string& out, const char* name, const std::string& value) {
    out += name;
    out += '=';
    out += value;
    out += ';';
}

void appendOp(std::string& out, const Op& o) {
    // The braces keep one op apart from the next and from the prompt that may hold one. A field
    // added to Op has to be written here too, or two battles differing in it alone would read the
    // same.
    out += "{";
    appendText(out, "k", o.kind);
    games::appendValue(out, "ac", o.actor);
    games::appendValue(out, "t", o.target);
    games::appendValue(out, "tt", o.trickTarget);
    games::appendValue(out, "v", o.victim);
    games::appendValue(out, "st", o.step);
    games::appendValue(out, "am", o.amount);
    games::appendValue(out, "su", o.subject);
    games::appendValue(out, "so", o.source);
    games::appendValue(out, "dt", o.duelTarget);
    games::appendValue(out, "du", o.duelUser);
    appendCards(out, "c", {o.card});
    games::appendList(out, "se", o.seats);
    games::appendList(out, "as", o.asked);
    games::appendValue(out, "ca", o.cancelled);
    games::appendValue(out, "tu", o.targetTurn);
    games::appendValue(out, "vs", o.virtualSha);
    // Written only when a pick was made, so an op without one differs from an op with blank
    // values.
    if (o.pick) appendText(out, "pk", o.pick->area + "/" + o.pick->slot + "/" + std::to_string(o.pick->index));
    out += "}";
}

}  // namespace

// ---- records ----

Game::Game(std::uint32_t seed) : rng(seed) {}

bool Player::hasEffect(const std::string& name) const {
    // Several weapons have an empty effect text, so without this an empty name would match them.
    if (name.empty()) return false;
    // The id is checked first because an empty slot is a blank card. Horses have no effect and are
    // not asked.
    if (weapon.id >= 0 && weapon.effect == name) return true;
    return armor.id >= 0 && armor.effect == name;
}

// Overwrites the slots without keeping the cards. A caller must have moved them elsewhere first,
// or audit finds them missing.
void Player::clearEquipment() { weapon = armor = horsePlus = horseMinus = Card{}; }

Card deckCard(int id) {
    // An id outside the deck gives a blank card, which the other helpers recognise by its negative
    // id.
    if (id < 0 || id >= kDeckSize) return Card{};
    return deck()[static_cast<std::size_t>(id)];
}

const EquipInfo* equipmentInfo(const std::string& kind) {
    // The rows last as long as the program, so callers may keep the pointer. Null means "not
    // equipment", which useCard and aiScore rely on to tell the card types apart.
    static const std::array<CatalogueRow, 13> catalogue{{
        {"crossbow", {"weapon", 1, "unlimitedSha"}},
        {"qinggang", {"weapon", 2, "ignoreArmor"}},
        {"hanbing", {"weapon", 2, ""}},
        {"cixiong", {"weapon", 2, ""}},
        {"guanshi", {"weapon", 3, ""}},
        {"qinglong", {"weapon", 3, ""}},
        {"zhangba", {"weapon", 3, ""}},
        {"fangtian", {"weapon", 4, ""}},
        {"qilin", {"weapon", 5, "qilin"}},
        {"bagua", {"armor", 0, "bagua"}},
        {"renwang", {"armor", 0, "renwang"}},
        {"horsePlus", {"horsePlus", 0, ""}},
        {"horseMinus", {"horseMinus", 0, ""}},
    }};
    for (const CatalogueRow& row : catalogue)
        if (kind == row.kind) return &row.info;
    return nullptr;
}

std::vector<Card> allCards(const Player& p) {
    // Copies only: hand first, then filled equipment slots, then the judge area. Nothing leaves
    // the player.
    std::vector<Card> out = p.hand;
    for (const Card* slot : {&p.weapon, &p.armor, &p.horsePlus, &p.horseMinus})
        if (slot->id >= 0) out.push_back(*slot);
    out.insert(out.end(), p.judge.begin(), p.judge.end());
    return out;
}

std::vector<Card> cardsOfKind(const Game& g, int seat, const std::string& kind) {
    std::vector<Card> out;
    // A number that is no seat gives an empty list and no access outside the array.
    if (seat < 0 || seat >= kSeats) return out;
    for (const Card& c : g.players[seat].hand)
        if (c.kind == kind) out.push_back(c);
    return out;
}

int nextAlive(const Game& g, int seat) {
    for (int i = 1; i <= kSeats; ++i) {
        // The second addition keeps the result in range for a negative seat: with five seats, -3
        // and i = 1 give -2, then 3. The last round comes back to the seat itself, so a lone
        // survivor is its own successor.
        const int s = ((seat + i) % kSeats + kSeats) % kSeats;
        if (!g.players[s].dead) return s;
    }
    return seat;
}

bool removeCard(std::vector<Card>& cards, int id, Card* out) {
    const auto it = std::find_if(cards.begin(), cards.end(), [id](const Card& c) { return c.id == id; });
    if (it == cards.end()) return false;
    // Copied out before the erase destroys it. When the id is not found, *out keeps its old value,
    // so callers have to look at the result.
    if (out) *out = *it;
    cards.erase(it);
    return true;
}

void takeFromTable(Game& g, const Card& card) {
    // Virtual cards have no deck id and do not lie on the table.
    if (card.id >= 0) removeCard(g.table, card.id);
}

void discardCard(Game& g, const Card& card) {
    // Not being on the table is no obstacle: the card is added to the discard pile anyway. It must
    // therefore not lie in another zone at the time, and a second call for the same card would add
    // it twice.
    takeFromTable(g, card);
    if (card.id >= 0) g.discardPile.push_back(card);
}

void logEvent(Game& g, const std::string& key, int a, int b) {
    g.log.push_back(LogEvent{key, a, b});
    // One entry goes in per call, so dropping the single oldest one is enough to hold the limit.
    if (g.log.size() > static_cast<std::size_t>(kLogLimit)) g.log.erase(g.log.begin());
}

void pushOp(Game& g, const Op& op) { g.ops.push_back(op); }

void setPending(Game& g, const Prompt& prompt) {
    // Replaces whatever prompt was there, so an open one must be dealt with first.
    g.pending = prompt;
    g.hasPending = true;
}

std::string wantedKind(const std::string& promptKind) {
    if (promptKind == "sha" || promptKind == "tao" || promptKind == "wuxie") return promptKind;
    // The fallback covers "shan" itself but also "play" and "discard", so callers must sort those
    // out beforehand.
    return "shan";
}

const std::vector<std::string>& logKeys() { return kLogKeys; }

Card virtualSha() {
    Card c;
    // The id stays negative. That is the mark by which takeFromTable, discardCard and the text
    // view know there is no real card behind it.
    c.kind = "sha";
    return c;
}

Op damageOp(int source, int target, int cause, const Card& card, int amount) {
    Op d;
    d.kind = "damage";
    d.actor = source;
    d.target = target;
    d.amount = amount;
    // An op has no field named for the cause; a damage op keeps it in subject, and the seat
    // dealing the damage in actor.
    d.subject = cause;
    d.card = card;
    return d;
}

// ---- set-up and the draw pile ----

Game newGame(std::uint32_t seed) {
    Game g(seed);
    g.drawPile = deck();
    // The pile, the roles and any reshuffle draw from the same generator, so swapping these steps
    // would give a seed a different battle.
    shufflePile(g.drawPile, g);
    std::vector<std::string> roles{"loyal", "rebel", "rebel", "spy"};
    shuffleList(roles, g.rng);
    g.identity[0] = "lord";
    for (int s = 1; s < kSeats; ++s) g.identity[s] = roles[static_cast<std::size_t>(s - 1)];
    // Only seat 0 is raised to 5 health; the others keep the defaults of Player.
    g.players[0].hp = g.players[0].maxHp = 5;
    // Each seat takes four cards in a row from the end of the shuffled pile. The deal is silent,
    // so "start" is the first entry in the log.
    for (int s = 0; s < kSeats; ++s) drawCards(g, s, 4, true);
    logEvent(g, "start", 0, 0);
    return g;
}

Card drawCard(Game& g) {
    // The discard pile is shuffled back only when a card is wanted and the draw pile is empty.
    // Cards in hands, in play or on the table stay where they are.
    if (g.drawPile.empty() && !g.discardPile.empty()) {
        g.drawPile.insert(g.drawPile.end(), g.discardPile.begin(), g.discardPile.end());
        g.discardPile.clear();
        shufflePile(g.drawPile, g);
        logEvent(g, "reshuffle", 0, 0);
    }
    // Both piles are empty: the blank card tells drawCards to stop.
    if (g.drawPile.empty()) return Card{};
    // The top of the pile is the end of the vector, so drawing moves no other card.
    Card top = std::move(g.drawPile.back());
    g.drawPile.pop_back();
    return top;
}

void drawCards(Game& g, int seat, int n, bool silent) {
    int drawn = 0;
    for (int i = 0; i < n; ++i) {
        Card c = drawCard(g);
        if (c.id < 0) break;
        g.players[seat].hand.push_back(std::move(c));
        ++drawn;
    }
    // Logs what was really drawn: a request for 2 with one card left logs 1, and with none left
    // nothing.
    if (!silent && drawn > 0) logEvent(g, "draw", seat, drawn);
}

// ---- table queries and identity marks ----

std::string identityOf(const Game& g, int seat) {
    // Gives the true identity, dead or alive, and is what the computer players decide by; text
    // meant for the player comes from shownIdentity.
    if (seat == 0) return "lord";
    if (seat < 0 || seat >= kSeats) return "";
    return g.identity[seat];
}

std::string shownIdentity(const Game& g, int seat) {
    if (seat == 0) return "lord";
    if (seat < 0 || seat >= kSeats) return "";
    // A living seat shows the mark set by cycleMark or markAttacker, which may be wrong or empty.
    // Death reveals the truth.
    return g.players[seat].dead ? g.identity[seat] : g.marks[seat];
}

bool cycleMark(Game& g, int seat) {
    if (seat < 0 || seat >= kSeats) return true;
    std::string& mark = g.marks[seat];
    // Steps from no mark through rebel, loyal and spy back to none. isEnemy does not read marks,
    // so changing one does not alter whom the computers attack.
    if (mark.empty())
        mark = "rebel";
    else if (mark == "rebel")
        mark = "loyal";
    else if (mark == "loyal")
        mark = "spy";
    else
        mark.clear();
    return true;
}

std::vector<PickOption> pickList(const Game& g, int seat) {
    std::vector<PickOption> out;
    if (seat < 0 || seat >= kSeats) return out;
    const Player& p = g.players[seat];
    for (std::size_t i = 0; i < p.judge.size(); ++i) {
        PickOption o;
        o.area = "judge";
        // The position in the judge area at this moment; it no longer fits once a card there is
        // added or removed.
        o.index = static_cast<int>(i);
        o.card = p.judge[i];
        out.push_back(std::move(o));
    }
    const std::array<std::pair<const char*, const Card*>, 4> slots{
        {{"weapon", &p.weapon}, {"armor", &p.armor}, {"horsePlus", &p.horsePlus}, {"horseMinus", &p.horseMinus}}};
    for (const auto& [name, card] : slots) {
        if (card->id < 0) continue;
        PickOption o;
        o.area = "equip";
        o.slot = name;
        o.card = *card;
        out.push_back(std::move(o));
    }
    if (!p.hand.empty()) {
        // The whole hand is one option with a count and no card, so the list does not give away
        // what the seat holds.
        PickOption o;
        o.area = "hand";
        o.handCount = static_cast<int>(p.hand.size());
        out.push_back(std::move(o));
    }
    return out;
}

const Card* findCard(const Game& g, int id) {
    // Returns a pointer into the battle itself. It goes stale as soon as that card or its list
    // changes, so copy the card before acting on it, as aiPlayTurn does.
    const auto in = [id](const std::vector<Card>& cards) -> const Card* {
        for (const Card& c : cards)
            if (c.id == id) return &c;
        return nullptr;
    };
    for (const Player& p : g.players) {
        if (const Card* c = in(p.hand)) return c;
        // Empty slots are passed over by their id; otherwise a search for -1 would return a blank
        // slot as a found card.
        for (const Card* slot : {&p.weapon, &p.armor, &p.horsePlus, &p.horseMinus})
            if (slot->id >= 0 && slot->id == id) return slot;
        if (const Card* c = in(p.judge)) return c;
    }
    // Cards held in ops and prompts are not searched, since those are copies of cards that lie in
    // one of the zones.
    for (const std::vector<Card>* pile : {&g.drawPile, &g.discardPile, &g.table})
        if (const Card* c = in(*pile)) return c;
    return nullptr;
}

std::string suitSymbol(int suit) {
    // Spade, heart, club and diamond, in the numbering of suitOfLetter.
    switch (suit) {
        case 0: return "\u2660";
        case 1: return "\u2665";
        case 2: return "\u2663";
        case 3: return "\u2666";
        default: return "";
    }
}

bool isRedSuit(int suit) { return suit == 1 || suit == 3; }

std::string numberText(int num) {
    switch (num) {
        case 1: return "A";
        case 11: return "J";
        case 12: return "Q";
        case 13: return "K";
        default: return std::to_string(num);
    }
}

// Takes the battle only for its generator, so each shuffle counts towards the draws that describe
// reports.
void shufflePile(std::vector<Card>& cards, Game& g) { shuffleList(cards, g.rng); }

int keepValue(const Card& card) {
    static const std::array<std::pair<const char*, int>, 15> values{{
        {"tao", 100},
        {"shan", 70},
        {"sha", 60},
        {"wuxie", 55},
        {"wuzhong", 50},
        {"juedou", 45},
        {"shunshou", 42},
        {"guohe", 40},
        {"le", 38},
        {"nanman", 35},
        {"wanjian", 33},
        {"jiedao", 30},
        {"wugu", 28},
        {"taoyuan", 26},
        {"shandian", 10},
    }};
    for (const auto& [kind, value] : values)
        if (card.kind == kind) return value;
    // Equipment is not listed and gets 20, so it is parted with before anything but a shandian.
    return 20;
}

std::vector<int> lowestCards(const std::vector<Card>& hand, int n) {
    std::vector<Card> order = hand;
    // Works on a copy, and stable, so cards of equal value keep their order in the hand and the
    // choice is repeatable. From a tao, a crossbow and a sha, two cards are the crossbow (20) and
    // the sha (60).
    std::stable_sort(order.begin(), order.end(),
                     [](const Card& a, const Card& b) { return keepValue(a) < keepValue(b); });
    std::vector<int> ids;
    // A hand smaller than n gives all its cards, so the result may be shorter than asked.
    for (std::size_t i = 0; i < order.size() && static_cast<int>(i) < n; ++i) ids.push_back(order[i].id);
    return ids;
}

// ---- whole-state views ----

std::string describe(const Game& g) {
    std::string out;
    out.reserve(2048);
    // Seed and number of draws together fix where the generator stands, so battles that look alike
    // but would shuffle differently get different texts.
    games::appendValue(out, "seed", g.rng.seed());
    games::appendValue(out, "draws", static_cast<long long>(g.rng.count()));
    games::appendValue(out, "turn", g.turn);
    appendText(out, "phase", g.phase);
    games::appendValue(out, "turnNo", g.turnNo);
    games::appendValue(out, "over", g.over);
    appendText(out, "winner", g.winner);
    // The pile is written in order, so the text also gives away the coming draws; it is no view
    // for a player.
    appendCards(out, "pile", g.drawPile);
    appendCards(out, "discard", g.discardPile);
    appendCards(out, "table", g.table);
    for (int s = 0; s < kSeats; ++s) {
        const Player& p = g.players[s];
        out += "|p" + std::to_string(s) + ":";
        appendText(out, "id", g.identity[s]);
        appendText(out, "mark", g.marks[s]);
        games::appendValue(out, "hp", p.hp);
        games::appendValue(out, "max", p.maxHp);
        games::appendValue(out, "dead", p.dead);
        games::appendValue(out, "shaUsed", p.shaUsed);
        games::appendValue(out, "skip", p.skipPlay);
        appendCards(out, "hand", p.hand);
        appendCards(out, "judge", p.judge);
        // All four slots are written in a fixed order, empty ones as "-", so a card's position
        // tells its slot.
        appendCards(out, "equip", {p.weapon, p.armor, p.horsePlus, p.horseMinus});
    }
    const Prompt& q = g.pending;
    out += "|pending:";
    // The record is written even when no prompt is open. Leftovers of a closed prompt are
    // therefore part of the text, and "open" tells whether they matter.
    games::appendValue(out, "open", g.hasPending);
    appendText(out, "k", q.kind);
    games::appendValue(out, "ac", q.actor);
    games::appendValue(out, "so", q.source);
    games::appendValue(out, "tt", q.trickTarget);
    games::appendValue(out, "dy", q.dyingSeat);
    games::appendValue(out, "n", q.count);
    appendCards(out, "c", {q.card});
    games::appendValue(out, "fs", q.forSha);
    games::appendValue(out, "du", q.duel);
    games::appendValue(out, "jd", q.jiedao);
    games::appendValue(out, "v", q.victim);
    games::appendValue(out, "ju", q.jiedaoUser);
    games::appendValue(out, "cause", q.cause);
    games::appendValue(out, "bg", q.canBagua);
    games::appendValue(out, "zb", q.canZhangba);
    games::appendValue(out, "re", q.resume);
    if (q.op) appendOp(out, *q.op);
    out += "|ops:";
    // From the oldest op to the one queued last, since the order decides what happens next.
    for (const Op& o : g.ops) appendOp(out, o);
    out += "|log:";
    for (const LogEvent& e : g.log) out += e.key + "," + std::to_string(e.a) + "," + std::to_string(e.b) + ";";
    return out;
}

std::string audit(const Game& g) {
    // Cheap while sound: texts are only built for the first problem found.
    std::array<int, kDeckSize> seen{};
    std::string problem;
    const auto note = [&problem](const std::string& what) {
        if (problem.empty()) problem = what;
    };
    const auto zoneName = [](const char* zone, int seat) {
        // Seat -1 stands for the shared zones, which are named without a seat: "table", but "seat
        // 2 hand".
        return seat < 0 ? std::string(zone) : "seat " + std::to_string(seat) + " " + zone;
    };
    const auto count = [&](const Card& c, const char* zone, int seat) {
        // Has to come before the tally, which uses the id as an index. Virtual cards fail here
        // too: they have no place in a zone.
        if (c.id < 0 || c.id >= kDeckSize) {
            note(zoneName(zone, seat) + " holds card " + std::to_string(c.id));
            return;
        }
        ++seen[static_cast<std::size_t>(c.id)];
        // Compares the whole card with the deck's own, so a changed suit, number or effect is
        // noticed even when the id is right.
        if (!(c == deck()[static_cast<std::size_t>(c.id)]))
            note(zoneName(zone, seat) + " holds an altered card " + std::to_string(c.id));
    };
    const auto countAll = [&](const std::vector<Card>& cards, const char* zone, int seat) {
        for (const Card& c : cards) count(c, zone, seat);
    };
    countAll(g.drawPile, "draw pile", -1);
    countAll(g.discardPile, "discard pile", -1);
    countAll(g.table, "table", -1);
    for (int s = 0; s < kSeats; ++s) {
        const Player& p = g.players[s];
        countAll(p.hand, "hand", s);
        countAll(p.judge, "judge area", s);
        const std::array<std::pair<const char*, const Card*>, 4> slots{
            {{"weapon", &p.weapon}, {"armor", &p.armor}, {"horsePlus", &p.horsePlus}, {"horseMinus", &p.horseMinus}}};
        bool equipped = false;
        for (const auto& [name, card] : slots) {
            if (card->id < 0) continue;
            equipped = true;
            count(*card, name, s);
            const EquipInfo* info = equipmentInfo(card->kind);
            // A genuine card can still sit in the wrong place, such as a bagua in the weapon slot.
            if (!info || info->slot != name) note(zoneName(name, s) + " holds " + card->kind);
        }
        for (const Card& c : p.judge)
            if (c.kind != "le" && c.kind != "shandian") note(zoneName("judge area", s) + " holds " + c.kind);
        // A dead seat must have given up its hand, equipment and judge area. zoneName is borrowed
        // here to build the sentence "seat 3 is dead but holds cards".
        if (p.dead && (equipped || !p.hand.empty() || !p.judge.empty()))
            note(zoneName("is dead but holds cards", s));
        if (!p.dead && p.hp > p.maxHp)
            note(zoneName("has", s) + " " + std::to_string(p.hp) + " of " + std::to_string(p.maxHp) + " health");
    }
    // Makes sense only after all zones are tallied: 0 means a card was lost, 2 that it was copied
    // without being removed. A card that an op is working on must therefore still lie in a zone.
    for (int id = 0; id < kDeckSize; ++id)
        if (seen[static_cast<std::size_t>(id)] != 1)
            note("card " + std::to_string(id) + " occurs " + std::to_string(seen[static_cast<std::size_t>(id)]) +
                 " times");
    if (g.log.size() > static_cast<std::size_t>(kLogLimit)) note("the log holds " + std::to_string(g.log.size()));
    // The table is for cards in use. With no op queued and no prompt open, nothing would come to
    // clear it.
    if (!g.hasPending && g.ops.empty() && !g.table.empty()) note("cards left on the table");
    // An empty text means that no problem was found.
    return problem;
}

}  // namespace gridkill

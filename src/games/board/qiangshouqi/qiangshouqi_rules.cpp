/*
 * Runs a turn-based property game on a GameState that callers own and pass in. A turn starts with
 * roll, which moves the token and marks a landing as pending; resolveMove must then be called
 * until nothing is pending, and the last call opens the act phase, where one buy or build is
 * allowed before endTurn. Items sit outside this order: useItem asks only that the seat is
 * current, living and able to use an item it holds. Charges from landings go through pay, the one
 * place where a seat goes bankrupt and the game ends.
 */
#include "games/board/qiangshouqi/qiangshouqi_rules.h"

#include <algorithm>
#include <cstdlib>

#include "data/numbers.h"

namespace qiangshouqi {
namespace {

// newGame picks one row for all seats. kGenders runs parallel, row after row, so the name at
// [2][1] goes with letter 2 * kSeats + 1. A row added here needs its letters there and a change to
// the 6 in newGame.
const char* const kNames[6][kSeats] = {
    {"郎", "伊", "知", "诚"}, {"伊", "郎", "怀", "信"}, {"汝", "姝", "承", "言"},
    {"侬", "郎", "清", "和"}, {"砚", "禾", "舒", "珩"}, {"卿", "君", "知", "意"},
};
const char kGenders[] = "mffmfmmfffmmfmfmmffmfmfm";

// The order must match the kind numbers, because itemName and itemIndex use the position as the
// kind. Cards and the computer's answers find items by these texts.
const char* const kItemNames[kItemKinds] = {"houseUp1",   "houseUp2", "houseUp3", "houseDown1",
                                            "houseDown2", "houseDown3", "pardon", "equalize",
                                            "rob",        "grab",       "buyLand", "spy"};

// Drops the oldest events so that the newest kEventLimit stay. The iterator end() - kEventLimit is
// formed only when the list is longer than that.
void addEvent(GameState& s, std::string kind, int count, int a = 0, int b = 0, int c = 0) {
    s.events.push_back(Event{std::move(kind), a, b, c, 0, count});
    if (s.events.size() > static_cast<std::size_t>(kEventLimit))
        s.events.erase(s.events.begin(), s.events.end() - kEventLimit);
}

// The seat to move pays `amount` for what it did on `tile` (`what`, as logged).
void payForTile(GameState& s, int tile, std::int32_t amount, const char* what) {
    // The callers have already compared the cash with the amount, so no bankruptcy step is needed
    // here, unlike in pay.
    s.cash[static_cast<std::size_t>(s.current)] -= amount;
    s.acted = true;
    addEvent(s, what, 3, s.current, tile, amount);
}

// One generator step; the high half carries the randomness (the low bits of
// this generator alternate).
std::uint32_t nextRandom(GameState& s, std::uint32_t n) {
    s.rng = s.rng * 1664525u + 1013904223u;
    return (s.rng >> 16) % n;
}

const Tile& tileAt(const GameState& s, int tile) { return s.board->tiles[static_cast<std::size_t>(tile)]; }

bool buyable(TileType t) { return t == kProperty || t == kStation || t == kUtility; }

// Additions stop at the type's limit instead of wrapping into a negative balance, which would read
// as debt.
void credit(GameState& s, int seat, std::int32_t amount) {
    s.cash[static_cast<std::size_t>(seat)] = core::addSaturating(s.cash[static_cast<std::size_t>(seat)], amount);
}

void passStart(GameState& s, int seat) {
    credit(s, seat, s.board->passStart);
    addEvent(s, "passstart", 2, seat, s.board->passStart);
}

// Hands the turn to the next living seat: from seat 3, with seat 0 bankrupt, it stops at 1. Jailed
// seats are not passed over; roll uses up their turn. The loop takes at most kSeats steps, so it
// ends even when nobody is living.
void moveTurnOn(GameState& s) {
    s.lastDice = 0;
    s.phase = kPhaseRoll;
    s.acted = false;
    for (int k = 0; k < kSeats; ++k) {
        s.current = (s.current + 1) % kSeats;
        if (s.alive[static_cast<std::size_t>(s.current)]) break;
    }
}

// A held pardon is spent at once and no turns are set. Otherwise the seat gets the board's count,
// which roll lowers by one per skipped turn: with 2, two rolls are skipped and the third moves.
void jailStep(GameState& s, int seat) {
    auto& pardons = s.items[static_cast<std::size_t>(seat)][kPardon];
    if (pardons > 0) {
        --pardons;
        addEvent(s, "pardon", 1, seat);
    } else {
        s.jailTurns[static_cast<std::size_t>(seat)] = s.board->jailTurns;
        addEvent(s, "jail", 1, seat);
    }
}

void applyCard(GameState& s, int seat, const Card& card) {
    const auto me = static_cast<std::size_t>(seat);
    if (card.kind == "money") {
        if (card.amount < 0) {
            // Negating INT32_MIN doesn't fit in 32 bits, so that one value is charged as
            // INT32_MAX.
            pay(s, seat, -1, card.amount == INT32_MIN ? INT32_MAX : -card.amount, "loss");
        } else {
            credit(s, seat, card.amount);
            addEvent(s, "gain", 2, seat, card.amount);
        }
    } else if (card.kind == "birthday") {
        std::int32_t total = 0;
        for (int other = 0; other < kSeats; ++other) {
            const auto o = static_cast<std::size_t>(other);
            if (other == seat || !s.alive[o]) continue;
            // Givers pay what they have and can't go bankrupt here: for a card of 50, seats
            // holding 20, 400 and 50 give 20, 50 and 50, so 120 arrives. The max keeps a negative
            // card amount from reversing the gift.
            const std::int32_t part = std::max(0, std::min(s.cash[o], card.amount));
            s.cash[o] -= part;
            total = core::addSaturating(total, part);
        }
        credit(s, seat, total);
        addEvent(s, "birthday", 2, seat, total);
    } else if (card.kind == "repair" || card.kind == "tax") {
        long long houses = 0, hotels = 0;
        for (int t = 0; t < kTileCount; ++t) {
            if (s.owner[static_cast<std::size_t>(t)] != seat) continue;
            // A tile at the top level counts as one hotel; below that, each level counts as a
            // house, so tiles at levels 1 and 2 make 3 houses.
            const int lv = s.level[static_cast<std::size_t>(t)];
            if (lv >= kMaxLevel) ++hotels;
            else if (lv > 0) houses += lv;
        }
        const int charge = core::saturateInt(hotels * card.hotel + houses * card.house);
        if (charge > 0) pay(s, seat, -1, charge, card.kind);
    } else if (card.kind == "move") {
        // A target behind the token means the way led over the start. No landing is raised for the
        // new tile, so its rent or card doesn't apply, yet canBuy and canBuild will look at it.
        if (card.to < s.pos[me]) passStart(s, seat);
        s.pos[me] = card.to;
        s.moveKind = 2;
    } else if (card.kind == "item") {
        const int kind = itemIndex(card.item);
        if (kind >= 0) gainItem(s, seat, kind, 1);
    } else if (card.kind == "jail") {
        jailStep(s, seat);
    }
}

// Luck draws from the item cards and chance from the others; if that side is empty, the whole deck
// serves. The pool's size and order decide which card a random number picks, so changing the deck
// changes how a seed plays out.
void drawCard(GameState& s, int seat, bool luck) {
    const auto& deck = s.board->cards;
    std::vector<const Card*> pool;
    for (const Card& c : deck)
        if ((c.kind == "item") == luck) pool.push_back(&c);
    if (pool.empty())
        for (const Card& c : deck) pool.push_back(&c);
    if (pool.empty()) return;  // the loader never leaves the deck empty
    const Card& card = *pool[nextRandom(s, static_cast<std::uint32_t>(pool.size()))];
    s.cardId = card.id;
    s.cardText = card.text;
    addEvent(s, luck ? "luck" : "chance", 1, seat);
    applyCard(s, seat, card);
}

void chargeRent(GameState& s, int seat, int tile) {
    const int owner = s.owner[static_cast<std::size_t>(tile)];
    if (owner < 0 || owner == seat) return;
    const Tile& t = tileAt(s, tile);
    const std::int32_t rent = t.type == kProperty
                                  ? t.rent[static_cast<std::size_t>(std::min(s.level[static_cast<std::size_t>(tile)], kMaxLevel))]
                                  : kStationRent;
    // A spying visitor turns the rent round: the owner pays the visitor, and can go bankrupt by
    // it.
    if (s.spy[static_cast<std::size_t>(seat)])
        pay(s, owner, seat, rent, "spyrent");
    else
        pay(s, seat, owner, rent, "rent");
}

void land(GameState& s) {
    const int seat = s.current;
    const int tile = s.pos[static_cast<std::size_t>(seat)];
    const Tile& t = tileAt(s, tile);
    switch (t.type) {
        case kLuck: drawCard(s, seat, true); break;
        case kChance: drawCard(s, seat, false); break;
        case kSpyTile: gainItem(s, seat, kSpyItem, 1); break;
        case kTax: pay(s, seat, -1, t.price, "tax"); break;
        case kStation:
            // The first landing of a roll on a station moves on to the next station; hopped makes
            // the second landing charge rent instead of hopping again.
            if (!s.hopped) {
                int target = tile;
                // Searches forward round the ring. From a station at 30 to one at 5 the target is
                // the smaller number, so the start was passed and pays. With no other station the
                // target stays the tile itself, and the second landing settles there.
                for (int k = 1; k <= kTileCount; ++k) {
                    const int next = (tile + k) % kTileCount;
                    if (next != tile && tileAt(s, next).type == kStation) {
                        target = next;
                        break;
                    }
                }
                if (target < tile) passStart(s, seat);
                s.pos[static_cast<std::size_t>(seat)] = target;
                s.hopped = true;
                s.moveKind = 1;
                addEvent(s, "stationHop", 3, seat, tile, target);
                s.pendingLanding = true;
                break;
            }
            chargeRent(s, seat, tile);
            break;
        case kProperty:
        case kUtility: chargeRent(s, seat, tile); break;
        case kGoJail:
            // The token goes to the jail tile even when a pardon spares the turns, and no start
            // money is paid on the way.
            s.pos[static_cast<std::size_t>(seat)] = kJailTile;
            jailStep(s, seat);
            break;
        default: break;
    }
}

// acted limits a turn to one purchase or build. The living test matters because a seat bankrupted
// by its landing is still current in the act phase.
bool turnSeatMayAct(const GameState& s) {
    return s.board && s.phase == kPhaseAct && !s.over && !s.acted && s.alive[static_cast<std::size_t>(s.current)];
}

// The shorter way round: tiles 1 and kTileCount - 1 differ by kTileCount - 2, yet lie 2 apart.
int ringDistance(int a, int b) {
    const int d = std::abs(a - b);
    return std::min(d, kTileCount - d);
}

bool holdsOtherThanGrab(const GameState& s, int seat) {
    for (int k = 0; k < kItemKinds; ++k)
        if (k != kGrab && s.items[static_cast<std::size_t>(seat)][static_cast<std::size_t>(k)] > 0) return true;
    return false;
}

}  // namespace

GameState newGame(const Board& board, std::uint32_t seed) {
    GameState s;
    // Only the address is kept, so the board must outlive the state unless the pointer is set
    // anew.
    s.board = &board;
    const std::uint32_t seedUsed = seed == 0 ? 1u : seed;
    const std::uint32_t row = seedUsed % 6u;
    for (int i = 0; i < kSeats; ++i) {
        const auto k = static_cast<std::size_t>(i);
        s.names[k] = kNames[row][i];
        s.genders[k] = kGenders[row * kSeats + static_cast<std::uint32_t>(i)];
        s.cash[k] = board.startCash;
        s.alive[k] = true;
    }
    s.owner.fill(-1);
    s.rng = seedUsed;
    addEvent(s, "start", 1, board.startCash);
    return s;
}

// Moves the token only. The phase stays kPhaseRoll until resolveMove has settled the landing, and
// a second roll before that is refused without changing the state.
RollResult roll(GameState& s) {
    RollResult r;
    if (!s.board || s.over || s.phase != kPhaseRoll || s.pendingLanding) return r;
    s.cardId = 0;
    s.cardText.clear();
    s.acted = false;
    s.hopped = false;
    s.moveKind = 0;
    const int seat = s.current;
    const auto me = static_cast<std::size_t>(seat);
    r.ok = true;
    // A jailed seat spends its whole turn here: the counter drops, the turn passes and no landing
    // is raised, so endTurn isn't called for it.
    if (s.jailTurns[me] > 0) {
        --s.jailTurns[me];
        addEvent(s, "skip", 1, seat);
        moveTurnOn(s);
        r.skipped = true;
        r.from = r.to = s.pos[me];
        return r;
    }
    // The fallback to 6 also keeps nextRandom from dividing by zero.
    const int faces = s.board->diceFaces > 0 ? s.board->diceFaces : 6;
    const int dice = static_cast<int>(nextRandom(s, static_cast<std::uint32_t>(faces))) + 1;
    s.lastDice = dice;
    const int from = s.pos[me];
    int to = from + dice;
    // From kTileCount - 2, a throw of 5 gives kTileCount + 3, so the token wraps to tile 3 and
    // collects the start money.
    if (to >= kTileCount) {
        passStart(s, seat);
        r.bonus = s.board->passStart;
        to -= kTileCount;
    }
    s.pos[me] = to;
    // A wrapped token ends at or before the tile it left, and that is when spying stops. Hops and
    // card moves over the start don't end it.
    if (s.spy[me] && from >= to) {
        s.spy[me] = false;
        addEvent(s, "spyend", 1, seat);
    }
    addEvent(s, "roll", 2, seat, dice);
    s.pendingLanding = true;
    r.dice = dice;
    r.from = from;
    r.to = to;
    return r;
}

bool resolveMove(GameState& s) {
    if (!s.pendingLanding) return false;
    // Cleared before land, because land raises it again for a station hop; clearing it afterwards
    // would lose the second landing.
    s.pendingLanding = false;
    if (s.over) return true;
    land(s);
    if (s.pendingLanding) return true;
    // If a payment ended the game, pay has already set kPhaseOver, which must not be overwritten.
    if (!s.over) s.phase = kPhaseAct;
    return true;
}

bool canBuy(const GameState& s) {
    if (!turnSeatMayAct(s)) return false;
    const int tile = s.pos[static_cast<std::size_t>(s.current)];
    if (!buyable(tileAt(s, tile).type) || s.owner[static_cast<std::size_t>(tile)] >= 0) return false;
    return s.cash[static_cast<std::size_t>(s.current)] >= tilePrice(*s.board, tile);
}

bool buy(GameState& s) {
    if (!canBuy(s)) return false;
    const int tile = s.pos[static_cast<std::size_t>(s.current)];
    s.owner[static_cast<std::size_t>(tile)] = s.current;
    // House items can raise a property nobody owns, so this makes the new owner start from bare
    // land.
    s.level[static_cast<std::size_t>(tile)] = 0;
    payForTile(s, tile, tilePrice(*s.board, tile), "buy");
    return true;
}

bool canBuild(const GameState& s) {
    if (!turnSeatMayAct(s)) return false;
    const int tile = s.pos[static_cast<std::size_t>(s.current)];
    if (tileAt(s, tile).type != kProperty || s.owner[static_cast<std::size_t>(tile)] != s.current) return false;
    if (s.level[static_cast<std::size_t>(tile)] >= kMaxLevel) return false;
    return s.cash[static_cast<std::size_t>(s.current)] >= houseCost(*s.board, tile);
}

bool build(GameState& s) {
    if (!canBuild(s)) return false;
    const int tile = s.pos[static_cast<std::size_t>(s.current)];
    const std::int32_t cost = houseCost(*s.board, tile);
    const int lv = ++s.level[static_cast<std::size_t>(tile)];
    payForTile(s, tile, cost, lv == kMaxLevel ? "hotel" : "build");
    return true;
}

bool endTurn(GameState& s) {
    if (s.over || s.phase != kPhaseAct) return false;
    moveTurnOn(s);
    return true;
}

// Moves money and deals with what follows. The receiver gets the full amount even if the payer
// lacks it: a seat with 30 that owes 100 credits 100, falls to -70, then is out with its cash set
// to 0. A to of -1 means nobody receives it. Zero or negative amounts do nothing and log nothing.
void pay(GameState& s, int from, int to, std::int32_t amount, const std::string& kind) {
    if (amount <= 0 || from < 0 || from >= kSeats) return;
    const auto payer = static_cast<std::size_t>(from);
    s.cash[payer] = core::saturateInt(static_cast<long long>(s.cash[payer]) - amount);
    if (to >= 0 && to < kSeats) credit(s, to, amount);
    addEvent(s, kind, 3, from, to, amount);
    if (!s.alive[payer] || s.cash[payer] >= 0) return;
    s.alive[payer] = false;
    s.cash[payer] = 0;
    // The tiles become unowned and unbuilt, so other seats can buy them again.
    for (int t = 0; t < kTileCount; ++t) {
        if (s.owner[static_cast<std::size_t>(t)] != from) continue;
        s.owner[static_cast<std::size_t>(t)] = -1;
        s.level[static_cast<std::size_t>(t)] = 0;
    }
    addEvent(s, "bankrupt", 1, from);
    int living = 0, last = -1;
    for (int k = 0; k < kSeats; ++k)
        if (s.alive[static_cast<std::size_t>(k)]) {
            ++living;
            last = k;
        }
    // over, phase and winner have to change together, since the engine's invariant compares them.
    if (living <= 1) {
        s.over = true;
        s.phase = kPhaseOver;
        s.winner = last;
        addEvent(s, "gameover", 1, last);
    }
}

std::int32_t tilePrice(const Board& board, int tile) {
    if (tile < 0 || tile >= static_cast<int>(board.tiles.size())) return 0;
    const Tile& t = board.tiles[static_cast<std::size_t>(tile)];
    return (t.type == kStation || t.type == kUtility) ? kStationPrice : t.price;
}

std::int32_t houseCost(const Board& board, int tile) {
    if (tile < 0 || tile >= static_cast<int>(board.tiles.size())) return 0;
    const Tile& t = board.tiles[static_cast<std::size_t>(tile)];
    return t.type == kProperty ? t.houseCost : 0;
}

// Adds the price and the cost of the levels: price 200, house cost 50 and level 3 give 350. The
// sum runs in 64 bits and is capped at the end.
std::int32_t propertyWorth(const GameState& s, int seat) {
    long long worth = 0;
    if (!s.board) return 0;
    for (int t = 0; t < kTileCount; ++t) {
        if (s.owner[static_cast<std::size_t>(t)] != seat) continue;
        worth += tilePrice(*s.board, t) + static_cast<long long>(houseCost(*s.board, t)) * s.level[static_cast<std::size_t>(t)];
    }
    return core::saturateInt(worth);
}

std::array<std::int32_t, kSeats> rankSeats(const GameState& s) {
    std::array<std::int32_t, kSeats> order{0, 1, 2, 3};
    const auto total = [&s](int seat) {
        return static_cast<long long>(s.cash[static_cast<std::size_t>(seat)]) + propertyWorth(s, seat);
    };
    const auto before = [&](int a, int b) {  // a strictly ahead of b
        const bool aa = s.alive[static_cast<std::size_t>(a)], ab = s.alive[static_cast<std::size_t>(b)];
        if (aa != ab) return aa;
        return total(a) > total(b);
    };
    // Insertion sort with a strict comparison, so equal seats keep their seat order: totals of
    // 500, 900, 900 and 100 among living seats give 1, 2, 0, 3. Bankrupt seats come after the
    // living.
    for (int i = 1; i < kSeats; ++i) {
        const int seat = order[static_cast<std::size_t>(i)];
        int j = i - 1;
        while (j >= 0 && before(seat, order[static_cast<std::size_t>(j)])) {
            order[static_cast<std::size_t>(j + 1)] = order[static_cast<std::size_t>(j)];
            --j;
        }
        order[static_cast<std::size_t>(j + 1)] = seat;
    }
    return order;
}

std::string itemName(int kind) { return kind >= 0 && kind < kItemKinds ? kItemNames[kind] : ""; }

int itemIndex(const std::string& name) {
    for (int k = 0; k < kItemKinds; ++k)
        if (name == kItemNames[k]) return k;
    return -1;
}

void gainItem(GameState& s, int seat, int kind, int count) {
    if (kind < 0 || kind >= kItemKinds || seat < 0 || seat >= kSeats) return;
    auto& held = s.items[static_cast<std::size_t>(seat)][static_cast<std::size_t>(kind)];
    held = core::addSaturating(held, count);
    addEvent(s, "item", 3, seat, kind, count);
}

// Fills out with the tiles the item would change and returns how many. The range test relies on
// the house kinds being numbered in one run. Owners are not looked at, so another seat's property
// counts too.
int houseItemTargets(const GameState& s, int seat, int kind, int out[3]) {
    if (kind < kHouseUp1 || kind > kHouseDown3 || !s.board || seat < 0 || seat >= kSeats) return 0;
    const int pos = s.pos[static_cast<std::size_t>(seat)];
    int candidates[3];
    int n = 0;
    if (kind == kHouseUp3 || kind == kHouseDown3) {
        for (int d = -1; d <= 1; ++d) {
            // Adding kTileCount keeps the tile before 0 from going negative: it becomes the last
            // tile.
            const int t = (pos + d + kTileCount) % kTileCount;
            if (std::find(candidates, candidates + n, t) == candidates + n) candidates[n++] = t;
        }
    } else {
        candidates[n++] = pos;
    }
    int found = 0;
    for (int k = 0; k < n; ++k) {
        const int t = candidates[k];
        if (tileAt(s, t).type != kProperty) continue;
        const int lv = s.level[static_cast<std::size_t>(t)];
        bool fits = false;
        switch (kind) {
            case kHouseUp1: fits = lv == 0; break;
            case kHouseUp2:
            case kHouseUp3: fits = lv >= 1 && lv <= 3; break;
            default: fits = lv >= 1; break;
        }
        if (fits) out[found++] = t;
    }
    return found;
}

int robGrabTargets(const GameState& s, int seat, int kind, int out[4]) {
    if ((kind != kRob && kind != kGrab) || seat < 0 || seat >= kSeats) return 0;
    int found = 0;
    for (int other = 0; other < kSeats; ++other) {
        const auto o = static_cast<std::size_t>(other);
        if (other == seat || !s.alive[o]) continue;
        if (ringDistance(s.pos[o], s.pos[static_cast<std::size_t>(seat)]) > kItemRange) continue;
        if (kind == kRob ? s.cash[o] > 0 : holdsOtherThanGrab(s, other)) out[found++] = other;
    }
    return found;
}

// Each refusal comes before the first change, so false means the item is still held and the state
// is untouched. The phase and acted are neither checked nor set, so several items can be played in
// one turn.
bool useItem(GameState& s, int seat, int kind, int target) {
    // A bankrupt seat's items stay with it but are never played.
    if (!s.board || s.over || seat != s.current || kind < 0 || kind >= kItemKinds) return false;
    const auto me = static_cast<std::size_t>(seat);
    if (!s.alive[me]) return false;
    auto& held = s.items[me];
    if (held[static_cast<std::size_t>(kind)] < 1) return false;

    if (kind <= kHouseDown3) {
        int tiles[3];
        const int n = houseItemTargets(s, seat, kind, tiles);
        if (n == 0) return false;
        --held[static_cast<std::size_t>(kind)];
        const bool up = kind <= kHouseUp3;
        // Up items add one level; houseDown2 takes two and the other down items one. The max below
        // stops at 0, so a tile at level 1 loses just that one.
        const int drop = kind == kHouseDown2 ? 2 : 1;
        for (int k = 0; k < n; ++k) {
            auto& lv = s.level[static_cast<std::size_t>(tiles[k])];
            lv = up ? std::min(lv + 1, kMaxLevel) : std::max(lv - drop, 0);
            addEvent(s, up ? "itemUp" : "itemDown", 3, seat, tiles[k], lv);
        }
        return true;
    }
    switch (kind) {
        case kEqualize: {
            long long total = 0;
            int n = 0;
            // Bankrupt seats are left out and keep their 0. Living seats with 100, 250 and 0 get
            // 350 / 3 = 116 each, and the remainder of 2 is lost.
            for (int k = 0; k < kSeats; ++k)
                if (s.alive[static_cast<std::size_t>(k)]) {
                    total += s.cash[static_cast<std::size_t>(k)];
                    ++n;
                }
            const int average = core::saturateInt(total / (n < 2 ? 1 : n));
            for (int k = 0; k < kSeats; ++k)
                if (s.alive[static_cast<std::size_t>(k)]) s.cash[static_cast<std::size_t>(k)] = average;
            --held[kEqualize];
            addEvent(s, "itemEqual", 2, seat, average);
            return true;
        }
        case kRob:
        case kGrab: {
            int candidates[4];
            const int n = robGrabTargets(s, seat, kind, candidates);
            if (n == 0) return false;
            int victim = -1;
            // Without a named seat the item works only when exactly one victim is in reach; with
            // two, the choice would be open.
            if (target == -1) {
                if (n != 1) return false;
                victim = candidates[0];
            } else if (std::find(candidates, candidates + n, target) != candidates + n) {
                victim = target;
            } else {
                return false;
            }
            const auto v = static_cast<std::size_t>(victim);
            if (kind == kRob) {
                const std::int32_t amount = std::min(s.cash[v], kRobLimit);
                if (amount < 1) return false;
                --held[kRob];
                s.cash[v] -= amount;
                credit(s, seat, amount);
                addEvent(s, "itemRob", 3, seat, victim, amount);
                return true;
            }
            // Takes one piece of the lowest-numbered kind the victim holds. Grab itself is
            // skipped, matching holdsOtherThanGrab, by which robGrabTargets chose the victims.
            for (int k = 0; k < kItemKinds; ++k) {
                if (k == kGrab || s.items[v][static_cast<std::size_t>(k)] < 1) continue;
                --held[kGrab];
                --s.items[v][static_cast<std::size_t>(k)];
                ++held[static_cast<std::size_t>(k)];
                addEvent(s, "itemGrab", 3, seat, victim, k);
                return true;
            }
            return false;
        }
        case kBuyLand: {
            const int tile = s.pos[me];
            const int previous = s.owner[static_cast<std::size_t>(tile)];
            if (!buyable(tileAt(s, tile).type) || previous < 0 || previous == seat) return false;
            --held[kBuyLand];
            // Only the owner changes: the houses stay and the previous owner gets no money.
            s.owner[static_cast<std::size_t>(tile)] = seat;
            addEvent(s, "itemSeize", 3, seat, previous, tile);
            return true;
        }
        case kSpyItem:
            --held[kSpyItem];
            // Stays on until roll takes the seat round past the start. Playing another one
            // meanwhile still spends it.
            s.spy[me] = true;
            addEvent(s, "itemSpy", 1, seat);
            return true;
        default: return false;  // a pardon is spent by the jail, not by hand
    }
}

// Gives the lowest-numbered living seat, or -1 when there is none.
int firstAliveSeat(const GameState& s) {
    for (int k = 0; k < kSeats; ++k)
        if (s.alive[static_cast<std::size_t>(k)]) return k;
    return -1;
}

}  // namespace qiangshouqi

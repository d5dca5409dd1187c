/*
 * Takes one deal from a seed or a preset up to the first lead by moving card ids between the draw
 * pile, the four hands and the kitty of a RoundState that the caller owns. newRound builds that
 * state, normally in Drawing; drawCard and declareTrump then alternate as the caller likes until
 * finishDrawing settles trump and dealer and hands over the kitty, and buryKitty opens play. Every
 * step tests st.phase first and finishes its checks before it writes, so the calls only work in
 * that order. The rules for countering a declaration sit in one helper, which declareTrump and
 * canDeclare share, so the options offered and the declarations accepted agree.
 */
#include "games/cards/tractor/tractor_deal.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "games/cards/tractor/tractor_cards.h"

namespace tractor {

using cards::refusal;

// Sorts a copy so that equal ids become neighbours; the caller's order is kept. The two copies of
// a face in a double deck have different ids, so a genuine pair counts as distinct.
bool allDistinct(const Cards& ids) {
    Cards sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

bool handHolds(const Cards& hand, CardId id) { return std::find(hand.begin(), hand.end(), id) != hand.end(); }

std::string heldCardsProblem(const Cards& hand, const Cards& shown) {
    // The repeat test runs first, so a card listed twice is reported as "dup" even when the hand
    // lacks it.
    if (!allDistinct(shown)) return "dup";
    for (CardId id : shown)
        if (!handHolds(hand, id)) return "cards";
    return "";
}

namespace {

bool inPack(CardId id, int cardCount) { return id >= 0 && id < cardCount; }

// Keeps the ids that lie in the pack and were not seen before.
Cards keepUsable(const Cards& ids, int cardCount, std::vector<bool>& seen) {
    Cards out;
    for (CardId id : ids) {
        // The range test has to come first, because the id is then used as an index into seen.
        if (!inPack(id, cardCount) || seen[static_cast<std::size_t>(id)]) continue;
        seen[static_cast<std::size_t>(id)] = true;
        out.push_back(id);
    }
    return out;
}

// "" when the seat may declare `decl` now, else the refusal.
std::string declareRefusal(const RoundState& st, int seat, const Declaration& decl) {
    // With nothing declared yet, strength, suit and team do not matter.
    if (!st.hasDeclaration) return "";
    const Declaration& cur = st.declaration;
    // An equal strength is refused too: a second single level card (1) cannot replace the first,
    // while a pair of them (2) can.
    if (decl.strength <= cur.strength) return "weak";
    const bool ownTeam = teamOf(seat) >= 0 && teamOf(seat) == teamOf(cur.seat);
    // Over a suit declaration, the same suit may only be strengthened by the declaring team, and a
    // different suit or no-trump may only come from the other team.
    if (cur.noTrump == 0) {
        if (decl.noTrump == 0 && decl.suit == cur.suit) return ownTeam ? "" : "sameSuit";
        return ownTeam ? "team" : "";
    }
    // Over a no-trump declaration only the declaring team may go higher, as from small jokers (3)
    // to big jokers (4).
    return ownTeam ? "" : "team";
}

}  // namespace

std::string presetDealProblem(const RoundOptions& options) {
    if (options.presetHands.size() > static_cast<std::size_t>(kSeats)) return "seats";
    const int cardCount = options.mode == 1 ? 54 : 108;
    // One table serves all the scans, so a card that lies in a hand and again in the kitty or draw
    // pile is found as "dup".
    std::vector<bool> seen(static_cast<std::size_t>(cardCount), false);
    auto scan = [&](const Cards& ids) -> std::string {
        for (CardId id : ids) {
            if (!inPack(id, cardCount)) return "cards";
            if (seen[static_cast<std::size_t>(id)]) return "dup";
            seen[static_cast<std::size_t>(id)] = true;
        }
        return "";
    };
    for (const Cards& h : options.presetHands)
        if (std::string r = scan(h); !r.empty()) return r;
    if (std::string r = scan(options.presetKitty); !r.empty()) return r;
    return scan(options.presetDrawPile);
}

Cards shuffledPack(std::uint32_t seed, int cardCount) {
    Cards pack(static_cast<std::size_t>(std::max(cardCount, 0)));
    std::iota(pack.begin(), pack.end(), 0);
    std::mt19937 gen(seed);
    for (int i = cardCount - 1; i >= 1; --i) {
        // The raw generator output is reduced by hand because std::uniform_int_distribution may
        // give different numbers in different standard libraries, and a seed must give the same
        // pack everywhere. With i = 107 the swap partner is output mod 108, so a card can also
        // stay where it is.
        const auto j = static_cast<int>(gen() % static_cast<std::uint32_t>(i + 1));
        std::swap(pack[static_cast<std::size_t>(i)], pack[static_cast<std::size_t>(j)]);
    }
    return pack;
}

RoundState newRound(std::uint32_t seed, const RoundOptions& options) {
    RoundState st;
    const bool oneDeck = options.mode == 1;
    st.decks = oneDeck ? 1 : 2;
    st.cardCount = 54 * st.decks;
    // The sizes must use up the pack: 4 * 12 + 6 = 54 cards with one deck, 4 * 25 + 8 = 108 with
    // two.
    st.handSize = oneDeck ? 12 : 25;
    st.kittySize = oneDeck ? 6 : 8;
    st.dealCount = 4 * st.handSize;
    st.totalPoints = 100 * st.decks;
    // Two fifths of the points: 40 of 100 with one deck, 80 of 200 with two.
    st.attackerTarget = st.totalPoints * 2 / 5;

    st.levelRank = options.hasLevelRank ? options.levelRank : (oneDeck ? 3 : 15);
    st.levelIndex = levelIndexOf(st.levelRank);
    st.fixedLevel = options.fixedLevel;
    st.requestLevel = options.requestLevel;

    const int startPhase = std::clamp(options.startPhase, 0, static_cast<int>(Playing));
    if (options.presetDeal) {
        // Shared by the hands, the kitty and the draw pile in that order, so the first place that
        // names a card keeps it.
        std::vector<bool> seen(static_cast<std::size_t>(st.cardCount), false);
        for (int s = 0; s < kSeats && s < static_cast<int>(options.presetHands.size()); ++s)
            st.hands[static_cast<std::size_t>(s)] =
                keepUsable(options.presetHands[static_cast<std::size_t>(s)], st.cardCount, seen);
        st.kitty = keepUsable(options.presetKitty, st.cardCount, seen);
        st.drawPile = keepUsable(options.presetDrawPile, st.cardCount, seen);
    } else {
        const Cards pack = shuffledPack(seed, st.cardCount);
        // A deal that starts in Drawing keeps its cards in the pile for drawCard; a later start
        // gives each seat one unbroken slice, seat 1 of a double deck getting positions 25 to 49.
        // The kitty is the tail of the pack in both cases.
        if (startPhase == Drawing) {
            st.drawPile.assign(pack.begin(), pack.begin() + st.dealCount);
        } else {
            for (int s = 0; s < kSeats; ++s)
                st.hands[static_cast<std::size_t>(s)].assign(pack.begin() + s * st.handSize,
                                                             pack.begin() + (s + 1) * st.handSize);
        }
        st.kitty.assign(pack.begin() + st.dealCount, pack.end());
    }

    const bool dealerGiven = !options.noDealer && validSeat(options.dealer);
    // Without an explicit count a preset deal counts as fully drawn, even in Drawing. To have
    // drawCard deal from a preset pile, the options must also give a drawnCount below dealCount.
    if (options.hasDrawnCount)
        st.drawnCount = std::clamp(options.drawnCount, 0, st.dealCount);
    else
        st.drawnCount = (options.presetDeal || startPhase != Drawing) ? st.dealCount : 0;
    if (options.hasDrawSeat && validSeat(options.drawSeat))
        st.drawSeat = options.drawSeat;
    else
        st.drawSeat = dealerGiven ? options.dealer : 0;

    st.trumpSuit = options.hasTrumpSuit && options.trumpSuit >= 0 && options.trumpSuit < 4 ? options.trumpSuit : -1;
    st.noTrump = options.noTrump;
    st.twosTrump = options.twosTrump || st.decks == 1;

    if (dealerGiven) {
        st.dealer = options.dealer;
        st.dealerOpen = false;
        st.dealerTeam = teamOf(st.dealer);
        st.attackerTeam = 1 - st.dealerTeam;
    } else {
        // An open dealer is settled later by finishDrawing, from the seat that declared.
        st.dealer = -1;
        st.dealerOpen = true;
    }
    if (options.hasTeamPoints) st.teamPoints = options.teamPoints;
    st.phase = startPhase;
    st.turn = st.leader = dealerGiven ? st.dealer : 0;

    // A start after Drawing skips finishDrawing, so the dealer, both teams and a trump suit have
    // to be filled in here.
    if (startPhase != Drawing) {
        if (!dealerGiven) {
            st.dealer = 0;
            st.dealerOpen = false;
            st.dealerTeam = 0;
            st.attackerTeam = 1;
        }
        if (!options.hasTrumpSuit && !options.noTrump) st.trumpSuit = 2;
        st.turn = options.hasTurn && validSeat(options.turn) ? options.turn : st.dealer;
        st.leader = options.hasLeader && validSeat(options.leader) ? options.leader : st.dealer;
    }

    // Comes last because it needs the dealer's team: the level played is that team's own, or team
    // 0's while the dealer is open. It replaces the level rank chosen above.
    if (!options.fixedLevel && options.hasTeamLevels) {
        st.teamLevel = {clampLevel(options.teamLevel[0]), clampLevel(options.teamLevel[1])};
        st.hasTeamLevels = true;
        st.levelIndex = st.teamLevel[static_cast<std::size_t>(st.dealerTeam >= 0 ? st.dealerTeam : 0)];
        st.levelRank = levelRankAt(st.levelIndex);
    }
    return st;
}

int startLevelRank(int level, int mode) {
    if (level <= 0) return mode == 1 ? 3 : 15;
    // Two levels share one step: levels 1 and 2 give index 0, levels 3 and 4 index 1. One deck
    // starts a step higher, and the index stops at the ace.
    int index = (std::max(level, 1) - 1) / 2 + (mode == 1 ? 1 : 0);
    return levelRankAt(std::min(index, kAceLevel));
}

DrawResult drawCard(RoundState& st) {
    if (st.phase != Drawing) return refusal<DrawResult>("phase");
    DrawResult r;
    if (st.drawnCount < st.dealCount && !st.drawPile.empty() && validSeat(st.drawSeat)) {
        const CardId card = st.drawPile.front();
        st.drawPile.erase(st.drawPile.begin());
        r.seat = st.drawSeat;
        st.hands[static_cast<std::size_t>(st.drawSeat)].push_back(card);
        ++st.drawnCount;
        st.drawSeat = (st.drawSeat + 1) % kSeats;
        st.turn = st.drawSeat;
        r.ok = true;
        r.card = card;
        r.drawnCount = st.drawnCount;
        // Already true on the result that delivers the last card, so the caller need not draw once
        // more to learn that the pile is done.
        r.finished = st.drawnCount >= st.dealCount || st.drawPile.empty();
        return r;
    }
    r.reason = "done";
    r.drawnCount = st.drawnCount;
    r.finished = true;
    return r;
}

// Sets out's suit, strength, pair flag and cards, and leaves it untouched when it returns false.
// Whether the seat holds the cards is for declareTrump to check, which also fills in the seat and
// the history.
bool analyzeDeclaration(const RoundState& st, const Cards& shown, Declaration& out) {
    if (shown.empty() || shown.size() > 2 || !allDistinct(shown)) return false;
    const CardId a = shown.front();
    if (shown.size() == 1) {
        // A lone joker never declares; jokers count only as a pair of the same kind.
        if (isJoker(a) || rankClass(a) != st.levelRank) return false;
        out.noTrump = 0;
        out.suit = suitOf(a);
        out.isPair = false;
        out.strength = 1;
        out.cards = shown;
        return true;
    }
    const CardId b = shown[1];
    if (!sameFace(a, b)) return false;
    const int rc = rankClass(a);
    if (rc == 16 || rc == 17) {
        out.noTrump = 1;
        out.suit = -1;
        out.strength = rc == 16 ? 3 : 4;
    } else if (rc == st.levelRank) {
        out.noTrump = 0;
        out.suit = suitOf(a);
        out.strength = 2;
    } else {
        return false;
    }
    out.isPair = true;
    out.cards = shown;
    return true;
}

// Looks at the seat and the standing declaration only, not at the phase or the hand.
bool canDeclare(const RoundState& st, int seat, const Declaration& decl) {
    return validSeat(seat) && declareRefusal(st, seat, decl).empty();
}

DeclareResult declareTrump(RoundState& st, int seat, const Cards& shown) {
    if (st.phase != Drawing) return refusal<DeclareResult>("phase");
    if (!validSeat(seat)) return refusal<DeclareResult>("seat");
    if (shown.empty()) return refusal<DeclareResult>("cards");
    if (std::string problem = heldCardsProblem(st.hands[static_cast<std::size_t>(seat)], shown); !problem.empty())
        return refusal<DeclareResult>(std::move(problem));
    Declaration decl;
    if (!analyzeDeclaration(st, shown, decl)) return refusal<DeclareResult>("pattern");
    if (std::string why = declareRefusal(st, seat, decl); !why.empty()) return refusal<DeclareResult>(std::move(why));
    DeclareResult r;
    decl.seat = seat;
    decl.fromKitty = false;
    // Read before st.declaration is overwritten below; afterwards the flag would always be true.
    decl.overrides = decl.hasPrevious = st.hasDeclaration;
    if (st.hasDeclaration) {
        decl.previousSeat = st.declaration.seat;
        decl.previousNoTrump = st.declaration.noTrump;
        decl.previousSuit = st.declaration.suit;
    }
    decl.drawnAt = st.drawnCount;
    st.declaration = decl;
    st.hasDeclaration = true;
    st.declarations.push_back(decl);
    st.declinedDeclare[static_cast<std::size_t>(seat)] = false;
    // Trumps change at once, while cards are still being drawn, so whatever reads the state
    // already follows the new declaration.
    st.trumpSuit = decl.noTrump ? -1 : decl.suit;
    st.noTrump = decl.noTrump != 0;
    r.ok = true;
    r.overrides = decl.overrides;
    r.declared = true;
    r.declaration = decl;
    return r;
}

std::vector<Declaration> declarationOptions(const RoundState& st, int seat) {
    std::vector<Declaration> out;
    if (st.phase != Drawing || !validSeat(seat)) return out;
    std::array<Cards, 4> bySuit;
    Cards small, big;
    for (CardId id : st.hands[static_cast<std::size_t>(seat)]) {
        const int rc = rankClass(id);
        if (rc == 16)
            small.push_back(id);
        else if (rc == 17)
            big.push_back(id);
        else if (rc == st.levelRank)
            bySuit[static_cast<std::size_t>(suitOf(id))].push_back(id);
    }
    std::vector<Declaration> all;
    // The order of the options is fixed: suits 2, 1, 3, 0, in each the pair before the single,
    // then the small and the big jokers.
    for (int suit : {2, 1, 3, 0}) {
        const Cards& g = bySuit[static_cast<std::size_t>(suit)];
        if (g.size() >= 2) {
            Declaration d;
            d.suit = suit;
            d.isPair = true;
            d.strength = 2;
            d.cards = {g[0], g[1]};
            all.push_back(d);
        }
        if (!g.empty()) {
            Declaration d;
            d.suit = suit;
            d.strength = 1;
            d.cards = {g[0]};
            all.push_back(d);
        }
    }
    for (const Cards* jokers : {&small, &big}) {
        if (jokers->size() < 2) continue;
        Declaration d;
        d.noTrump = 1;
        d.isPair = true;
        d.strength = jokers == &small ? 3 : 4;
        d.cards = {(*jokers)[0], (*jokers)[1]};
        all.push_back(d);
    }
    for (const Declaration& d : all)
        if (canDeclare(st, seat, d)) out.push_back(d);
    return out;
}

// Only records the pass. The seat may still declare later, and declareTrump then clears the mark.
bool passDeclare(RoundState& st, int seat) {
    if (st.phase != Drawing || !validSeat(seat)) return false;
    st.declinedDeclare[static_cast<std::size_t>(seat)] = true;
    return true;
}

FinishDrawingResult finishDrawing(RoundState& st) {
    if (st.phase != Drawing) return refusal<FinishDrawingResult>("phase");
    if (st.drawnCount < st.dealCount) return refusal<FinishDrawingResult>("drawing");
    FinishDrawingResult r;
    if (!st.hasDeclaration) {
        // Refused before anything changes, as there is no card to turn up.
        if (st.kitty.empty()) return refusal<FinishDrawingResult>("kitty");
        CardId turned = st.kitty.front();
        // One deck looks through the kitty for a joker first, then for a level card, and takes the
        // front card only if it has neither. Two decks always turn the front card.
        if (st.decks == 1) {
            auto joker = std::find_if(st.kitty.begin(), st.kitty.end(), [](CardId id) { return isJoker(id); });
            auto level = std::find_if(st.kitty.begin(), st.kitty.end(),
                                      [&](CardId id) { return !isJoker(id) && rankClass(id) == st.levelRank; });
            if (joker != st.kitty.end())
                turned = *joker;
            else if (level != st.kitty.end())
                turned = *level;
        }
        Declaration d;
        // Seat -1 marks a trump that no player declared; it is not added to st.declarations.
        d.seat = -1;
        d.noTrump = isJoker(turned) ? 1 : 0;
        d.suit = isJoker(turned) ? -1 : suitOf(turned);
        d.strength = 1;
        d.cards = {turned};
        d.fromKitty = true;
        d.drawnAt = st.drawnCount;
        st.declaration = d;
        st.hasDeclaration = true;
    }
    st.trumpSuit = st.declaration.noTrump ? -1 : st.declaration.suit;
    st.noTrump = st.declaration.noTrump != 0;
    // A dealer already given keeps the deal whoever declared. An open one goes to the declarer, or
    // to seat 0, flagged as default, when the kitty decided.
    if (st.dealerOpen || !validSeat(st.dealer)) {
        st.dealer = validSeat(st.declaration.seat) ? st.declaration.seat : 0;
        st.dealerOpen = false;
        st.dealerTeam = teamOf(st.dealer);
        st.attackerTeam = 1 - st.dealerTeam;
        st.dealerByDefault = st.declaration.seat == -1;
    }
    Cards& hand = st.hands[static_cast<std::size_t>(st.dealer)];
    // The dealer now holds 33 cards (18 with one deck) until buryKitty takes the surplus out
    // again.
    hand.insert(hand.end(), st.kitty.begin(), st.kitty.end());
    st.kitty.clear();
    st.phase = Burying;
    st.turn = st.leader = st.dealer;
    r.ok = true;
    r.trumpFixed = true;
    r.declaration = st.declaration;
    return r;
}

bool buryKitty(RoundState& st, const Cards& buried) {
    if (st.phase != Burying || !validSeat(st.dealer)) return false;
    // Size, repeats and ownership are all checked before the hand is touched, so removing the
    // buried ids takes exactly kittySize cards away.
    if (static_cast<int>(buried.size()) != st.kittySize || !allDistinct(buried)) return false;
    Cards& hand = st.hands[static_cast<std::size_t>(st.dealer)];
    for (CardId id : buried)
        if (!handHolds(hand, id)) return false;
    hand.erase(std::remove_if(hand.begin(), hand.end(), [&](CardId id) { return handHolds(buried, id); }),
               hand.end());
    st.kitty = buried;
    st.phase = Playing;
    st.turn = st.leader = st.dealer;
    return true;
}

Cards aiChooseKitty(const RoundState& st) {
    const int seat = validSeat(st.dealer) ? st.dealer : 0;
    Cards hand = st.hands[static_cast<std::size_t>(seat)];
    // Counted once over the whole hand, as the comparison needs to know which faces are held
    // twice.
    const FaceCounts counts = faceCounts(hand);
    // The stable sort leaves cards that compare equal in hand order, so the same hand gives the
    // same kitty.
    std::stable_sort(hand.begin(), hand.end(),
                     [&](CardId a, CardId b) { return buryingLess(st, counts, a, b); });
    if (static_cast<int>(hand.size()) > st.kittySize) hand.resize(static_cast<std::size_t>(std::max(0, st.kittySize)));
    return hand;
}

}  // namespace tractor

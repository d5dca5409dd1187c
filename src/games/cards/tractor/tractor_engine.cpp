/*
 * Wraps the round functions of the Tractor card game in a games::EngineState, so that a kitty, a
 * lead or a follow is built by picking one card at a time. Picks gather in the engine while the
 * cards stay in the hand; the round itself changes only when a full set is buried or played, or
 * when a seat answers a chance to declare. Listing, applying and computer play all read the same
 * round state and picks, and an accepted move drops the cached move list. Beside the engine stand
 * the follow rule used for listing and the functions that start an engine from a seed, a fixed
 * test deal or a given round.
 */
#include "games/cards/tractor/tractor_engine.h"

#include <algorithm>
#include <map>
#include <optional>

#include "games/cards/card_moves.h"

namespace tractor {
namespace {

using cards::CardList;

bool contains(const Cards& ids, CardId id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Tests membership only, not how often a card occurs: {5, 5} counts as contained in {5}, so
// callers that need distinct cards must check that themselves. An empty wanted list is contained
// in anything.
bool containsAll(const Cards& ids, const Cards& wanted) {
    return std::all_of(wanted.begin(), wanted.end(), [&](CardId id) { return contains(ids, id); });
}

// Takes the first list by value and appends to that copy, so the caller's list, often picks_,
// stays as it was.
Cards joined(Cards a, const Cards& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class TractorEngine final : public games::EngineState {
public:
    // Drawing starts at once: by the time the engine is built, either a seat has a declaration to
    // decide on or the drawing is closed. A round that is already past Drawing passes through
    // settle() unchanged.
    explicit TractorEngine(RoundState round) : st_(std::move(round)) { settle(); }

    // The copy constructor takes over picks, tallies and the cached list as they are; settle()
    // does not run again, so no further card is drawn.
    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<TractorEngine>(*this); }
    int seatCount() const override { return kSeats; }

    // Gives -1 when nobody is to act; listMoves, applyMove and probeMoves test for that before
    // they index the hands with the seat.
    int currentSeat() const override {
        switch (st_.phase) {
            case Drawing: return decider_;
            case Burying: return st_.dealer;
            case Playing: return st_.turn;
            default: return -1;
        }
    }

    // The list is built on first request and kept until a move is accepted. A follow may walk
    // through many card choices, so repeated calls should not pay for it again.
    std::vector<games::Move> legalMoves() const override {
        if (!listed_) listed_ = listMoves();
        return *listed_;
    }

    games::ApplyResult apply(const games::Move& move) override {
        games::ApplyResult r = applyMove(move);
        // Any accepted move, even a single pick, changes what may come next, so the cache must go.
        // Code that changes st_ or picks_ by another path has to reset it too.
        if (r.ok) listed_.reset();
        return r;
    }

    // Plans the whole kitty or play anew on each call and returns just one step of it. With a plan
    // of A, B, C and A already picked, the answer is the pick of B.
    games::Move computerMove(int strength) const override {
        const int seat = currentSeat();
        if (st_.phase == Drawing) {
            Declaration choice;
            if (aiChooseDeclaration(st_, seat, choice))
                return games::Move::of(kMoveDeclare, games::sortedValues(choice.cards));
            return games::Move::pass();
        }
        Cards plan;
        if (st_.phase == Burying) {
            plan = aiChooseKitty(st_);
        } else if (st_.phase == Playing) {
            plan = aiChoosePlay(st_, seat, std::clamp(strength, 1, 4));
            // An empty choice falls back to legalPlay, so that there are cards to pick from.
            if (plan.empty()) plan = legalPlay(st_, seat);
        }
        if (containsAll(plan, picks_)) {
            for (CardId id : plan)
                if (!contains(picks_, id)) return games::Move::of(kMovePick, {id});
            // Only a lead needs a closing move, because its size is open. A kitty or a follow
            // completes itself with the last pick.
            if (st_.phase == Playing && st_.trick.empty() && !picks_.empty()) return games::Move::of(kMoveLead);
        }
        // Cards picked by someone else's plan: finish them as the rules allow.
        const std::vector<games::Move> legal = legalMoves();
        return legal.empty() ? games::Move::pass() : legal.front();
    }

    bool over() const override { return st_.phase == Over; }

    games::Outcome outcome() const override {
        games::Outcome o;
        // Scores are per seat, so both partners of a team show the same points.
        for (int s = 0; s < kSeats; ++s) o.scores.push_back(st_.teamPoints[static_cast<std::size_t>(teamOf(s))]);
        if (st_.hasResult) {
            for (int s = 0; s < kSeats; ++s)
                if (teamOf(s) == st_.result.winnerTeam) o.winners.push_back(s);
            o.playerWon = st_.result.playerTeamWon;
        }
        return o;
    }

    // Returns an empty string when the state adds up, otherwise a description of the first
    // mismatch found.
    std::string invariant() const override {
        Cards onTable;
        for (const TrickPlay& p : st_.trick) onTable.insert(onTable.end(), p.cards.begin(), p.cards.end());
        // Picked cards are not a part of their own: they still lie in the hand and would be
        // counted twice.
        std::vector<const CardList*> parts{&st_.kitty, &st_.drawPile, &onTable, &closed_};
        for (const Cards& hand : st_.hands) parts.push_back(&hand);
        std::string broken = cards::checkConservation(parts, st_.cardCount);
        if (!broken.empty()) return broken;
        // Outside Burying and Playing the hand is replaced by an empty list, so this also demands
        // that no picks are left over in those phases.
        if (!containsAll(st_.phase == Burying || st_.phase == Playing
                             ? st_.hands[static_cast<std::size_t>(currentSeat())]
                             : Cards{},
                         picks_))
            return "a picked card left the hand";
        // The >= comparisons here and below rely on the order of the phase values: Playing must
        // come after Drawing and Burying.
        if (st_.phase >= Playing && static_cast<int>(st_.kitty.size()) != st_.kittySize)
            return "a kitty of " + std::to_string(st_.kitty.size()) + " cards";
        // Only the attackers' points are kept: their tricks, then the kitty.
        const int attackers = 1 - teamOf(validSeat(st_.dealer) ? st_.dealer : 0);
        // attackerTaken_ is summed trick by trick in play(), apart from st_.teamPoints, which is
        // what makes the comparison meaningful. With 35 points from tricks and a scored kitty
        // bonus of 20, the team must hold 55.
        const int expected = attackerTaken_ + (st_.kittyScored ? st_.kittyBonus : 0);
        if (st_.phase >= Playing && st_.teamPoints[static_cast<std::size_t>(attackers)] != expected)
            return "the attackers hold " + std::to_string(st_.teamPoints[static_cast<std::size_t>(attackers)]) +
                   " points, their tricks " + std::to_string(expected);
        if (st_.phase >= Playing && st_.teamPoints[static_cast<std::size_t>(1 - attackers)] != 0)
            return "points counted for the defenders";
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendValue(out, "phase", st_.phase);
        games::appendValue(out, "turn", st_.turn);
        games::appendValue(out, "decider", decider_);
        games::appendValue(out, "dealer", st_.dealer);
        games::appendValue(out, "trump", st_.noTrump ? 9 : st_.trumpSuit);
        // Seat and strength share one number: seat 2 with strength 3 prints as 23. -99 stands for
        // no declaration, as 0 could be a real value.
        games::appendValue(out, "declared", st_.hasDeclaration ? st_.declaration.seat * 10 + st_.declaration.strength : -99);
        games::appendValue(out, "tricks", st_.tricksPlayed);
        games::appendList(out, "points", {st_.teamPoints[0], st_.teamPoints[1]});
        for (const Cards& hand : st_.hands) games::appendList(out, "hand", hand);
        games::appendList(out, "kitty", st_.kitty);
        games::appendList(out, "pile", st_.drawPile);
        for (const TrickPlay& p : st_.trick) games::appendList(out, "play", joined({p.seat}, p.cards));
        games::appendList(out, "picked", picks_);
        games::appendValue(out, "closed", static_cast<long long>(closed_.size()));
        return out;
    }

    games::Move canonical(const games::Move& move) const override {
        // Listed declarations carry sorted values, so a declaration is sorted here to compare
        // equal whatever order its cards came in. The other kinds hold at most one card in the
        // moves this engine lists.
        return move.kind == kMoveDeclare ? games::sortedMove(move) : move;
    }

    // Offers a mix of moves without regard to whether they are legal: cards not held, a card
    // already picked, declarations and leads in the wrong phase. The local state starts from salt,
    // so the same salt and position give the same moves.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::vector<games::Move> out;
        const int seat = currentSeat();
        if (seat < 0) return out;
        std::uint32_t state = salt;
        const Cards& hand = st_.hands[static_cast<std::size_t>(seat)];
        const auto anyCard = [&]() { return static_cast<int>(games::probeNext(state) % static_cast<std::uint32_t>(st_.cardCount)); };
        const auto heldCard = [&]() {
            return hand.empty() ? anyCard() : hand[games::probeNext(state) % static_cast<std::uint32_t>(hand.size())];
        };
        for (int k = 0; k < 6; ++k) out.push_back(games::Move::of(kMovePick, {heldCard()}));
        // When following, every held card of the led class is tried, since the random picks above
        // could miss the ones that matter.
        if (st_.phase == Playing && !st_.trick.empty())
            for (CardId id : cardsOfClass(st_, hand, st_.trick.front().unit.suitClass))
                out.push_back(games::Move::of(kMovePick, {id}));
        out.push_back(games::Move::of(kMovePick, {anyCard()}));
        if (!picks_.empty()) out.push_back(games::Move::of(kMovePick, {picks_.front()}));
        for (int k = 0; k < 3; ++k) out.push_back(games::Move::of(kMoveDeclare, {heldCard()}));
        // Both draws may hit the same card, so the pair can be one id given twice.
        out.push_back(games::Move::of(kMoveDeclare, {heldCard(), heldCard()}));
        out.push_back(games::Move::of(kMoveLead));
        out.push_back(games::Move::pass());
        return out;
    }

private:
    // Draws on until a seat may declare, and closes the drawing at its end.
    void settle() {
        // Runs only while decider_ is negative. Whoever handles a declaration or a pass must clear
        // decider_ first, or the drawing stands still.
        while (st_.phase == Drawing && decider_ < 0) {
            if (st_.drawnCount >= st_.dealCount || st_.drawPile.empty()) {
                finishDrawing(st_);
                return;
            }
            const DrawResult d = drawCard(st_);
            if (!d.ok) {
                finishDrawing(st_);
                return;
            }
            // Seats without an option are passed over silently; the loop stops only at a card that
            // gives its drawer something to declare.
            if (!declarationOptions(st_, d.seat).empty()) decider_ = d.seat;
        }
    }

    std::vector<games::Move> listMoves() const {
        std::vector<games::Move> out;
        const int seat = currentSeat();
        if (seat < 0) return out;
        const Cards& hand = st_.hands[static_cast<std::size_t>(seat)];
        if (st_.phase == Drawing) {
            // Pass comes first, so it is also the move that computerMove would take from the front
            // of this list.
            out.push_back(games::Move::pass());
            cards::CardSetList shown;
            for (int k = 1; k <= 2; ++k) {
                cards::forEachChoice(hand, k, [&](const Cards& c) {
                    Declaration d;
                    // shown.add comes last in the chain, so only card sets that passed both tests
                    // are recorded.
                    if (analyzeDeclaration(st_, c, d) && canDeclare(st_, seat, d) && shown.add(c))
                        out.push_back(games::Move::of(kMoveDeclare, games::sortedValues(c)));
                });
            }
            return out;
        }
        if (st_.phase == Burying) {
            for (CardId id : hand)
                if (!contains(picks_, id)) out.push_back(games::Move::of(kMovePick, {id}));
            return out;
        }
        if (st_.trick.empty()) {
            // A lead is any set of cards of one class.
            for (CardId id : hand)
                if (!contains(picks_, id) && (picks_.empty() || suitClass(st_, id) == suitClass(st_, picks_.front())))
                    out.push_back(games::Move::of(kMovePick, {id}));
            if (!picks_.empty()) out.push_back(games::Move::of(kMoveLead));
            return out;
        }
        const PlayUnit& lead = st_.trick.front().unit;
        const int k = lead.count;
        // From here on the seat follows. held counts the cards of the led class in the whole hand,
        // picked ones included, because picks have not left it.
        const Cards held = cardsOfClass(st_, hand, lead.suitClass);
        Cards pickedInClass;
        int pickedOutside = 0;
        for (CardId id : picks_) {
            if (suitClass(st_, id) == lead.suitClass)
                pickedInClass.push_back(id);
            else
                ++pickedOutside;
        }
        if (static_cast<int>(held.size()) < k) {
            // Every card of the class, then any others up to the count.
            for (CardId id : hand) {
                if (contains(picks_, id)) continue;
                // With 3 cards of the class against a lead of 5, all 3 must go and 2 others may
                // join them: an outside card is offered while fewer than 2 are picked.
                if (suitClass(st_, id) == lead.suitClass || pickedOutside < k - static_cast<int>(held.size()))
                    out.push_back(games::Move::of(kMovePick, {id}));
            }
            return out;
        }
        // A hand with enough cards of the class must answer wholly from it, so no complete answer
        // can contain an outside pick.
        if (pickedOutside > 0) return out;
        std::vector<Cards> answers;
        // Builds every full answer that keeps the picks made so far. Eight cards of the class
        // against a lead of six give 28 choices to test.
        cards::forEachChoice(held, k, [&](const Cards& c) {
            if (containsAll(c, pickedInClass) && followRuleAllows(st_, hand, c, lead)) answers.push_back(c);
        });
        for (CardId id : held) {
            if (contains(picks_, id)) continue;
            // A card is offered if at least one full answer uses it, so picking from this list
            // never leads to a dead end under followRuleAllows.
            if (std::any_of(answers.begin(), answers.end(), [&](const Cards& a) { return contains(a, id); }))
                out.push_back(games::Move::of(kMovePick, {id}));
        }
        return out;
    }

    games::ApplyResult applyMove(const games::Move& move) {
        const int seat = currentSeat();
        if (seat < 0) return games::ApplyResult::refused("over");
        if (st_.phase == Drawing) {
            if (move.isPass() && move.values.empty()) {
                passDeclare(st_, seat);
            } else if (move.kind == kMoveDeclare) {
                const DeclareResult r = declareTrump(st_, seat, move.values);
                if (!r.ok) return games::ApplyResult::refused(r.reason);
            } else {
                return games::ApplyResult::refused("phase");
            }
            // Cleared before settle(), whose loop would otherwise end at once.
            decider_ = -1;
            settle();
            return games::ApplyResult::accepted();
        }
        const Cards& hand = st_.hands[static_cast<std::size_t>(seat)];
        if (move.kind == kMoveLead) {
            if (st_.phase != Playing || !st_.trick.empty() || !move.values.empty())
                return games::ApplyResult::refused("lead");
            // Passes picks_ itself by reference; play() clears that list once the move has
            // succeeded and must not read its argument after that.
            return play(seat, picks_);
        }
        if (move.kind != kMovePick || move.values.size() != 1) return games::ApplyResult::refused("phase");
        const CardId id = move.values.front();
        if (!contains(hand, id)) return games::ApplyResult::refused("cards");
        if (contains(picks_, id)) return games::ApplyResult::refused("dup");
        // A candidate only: picks_ takes it over after the checks pass, so a refused pick leaves
        // the earlier ones in place.
        const Cards picked = joined(picks_, {id});
        if (st_.phase == Burying) {
            // With a kitty of 8, the first seven picks are just stored and the eighth buries them
            // all.
            if (static_cast<int>(picked.size()) < st_.kittySize) {
                picks_ = picked;
                return games::ApplyResult::accepted();
            }
            // Burying is tried on a copy, so a refusal leaves the round untouched.
            RoundState next = st_;
            if (!buryKitty(next, picked)) return games::ApplyResult::refused("kitty");
            st_ = std::move(next);
            picks_.clear();
            return games::ApplyResult::accepted();
        }
        if (st_.trick.empty()) {
            // Each partial lead must already be a combination or a throw by itself, not merely the
            // beginning of one.
            const LeadInfo info = analyzeLead(st_, seat, picked);
            if (!info.isThrow && info.unit.kind == None) return games::ApplyResult::refused("combo");
            picks_ = picked;
            return games::ApplyResult::accepted();
        }
        const PlayUnit& lead = st_.trick.front().unit;
        // The count of the lead is reached, so the follow is played at once without a closing
        // move. Against a single card the first pick is already the play.
        if (static_cast<int>(picked.size()) == lead.count) return play(seat, picked);
        // Acceptance asks checkFollow through gameCanFinish, whereas listMoves filters with
        // followRuleAllows.
        if (!gameCanFinish(seat, picked, lead)) return games::ApplyResult::refused("follow");
        picks_ = picked;
        return games::ApplyResult::accepted();
    }

    // Whether some follow holding the picked cards is one the game accepts.
    // The game reads the led class and the count only, so the other cards
    // fill up in one way.
    bool gameCanFinish(int seat, const Cards& picked, const PlayUnit& lead) const {
        const Cards& hand = st_.hands[static_cast<std::size_t>(seat)];
        Cards classLeft;
        Cards otherLeft;
        for (CardId id : hand) {
            if (contains(picked, id)) continue;
            (suitClass(st_, id) == lead.suitClass ? classLeft : otherLeft).push_back(id);
        }
        const int room = lead.count - static_cast<int>(picked.size());
        if (room < 0) return false;
        // Takes as many of the led class as possible and fills the rest from outside. If 4 cards
        // are missing and 2 of the class remain, fromClass is 2 and the filler has 2.
        const int fromClass = std::min(room, static_cast<int>(classLeft.size()));
        if (room - fromClass > static_cast<int>(otherLeft.size())) return false;
        const Cards filler(otherLeft.begin(), otherLeft.begin() + (room - fromClass));
        bool found = false;
        cards::forEachChoice(classLeft, fromClass, [&](const Cards& c) {
            // The walk over the choices goes on after a hit; the flag just spares the further
            // checks.
            if (!found) found = checkFollow(st_, hand, joined(joined(picked, c), filler), lead).ok;
        });
        return found;
    }

    // Plays on a copy and takes it over only on success, so a refusal keeps both the round and the
    // picks.
    games::ApplyResult play(int seat, const Cards& cardsPlayed) {
        if (cardsPlayed.empty()) return games::ApplyResult::refused("empty");
        RoundState next = st_;
        const int tricksBefore = next.tricksPlayed;
        const PlayResult r = playCards(next, seat, cardsPlayed);
        if (!r.ok) return games::ApplyResult::refused(r.reason);
        st_ = std::move(next);
        picks_.clear();
        // A raised trick count shows that this play closed a trick. Its cards are then read from
        // lastTrick and added to closed_, which keeps the card count in invariant() complete.
        if (st_.tricksPlayed != tricksBefore) {
            for (const TrickPlay& p : st_.lastTrick) closed_.insert(closed_.end(), p.cards.begin(), p.cards.end());
            const int attackers = 1 - teamOf(validSeat(st_.dealer) ? st_.dealer : 0);
            if (st_.lastTrickWinnerTeam == attackers) attackerTaken_ += st_.lastTrickPoints;
        }
        return games::ApplyResult::accepted();
    }

    RoundState st_;
    // -1 means that no seat is deciding, which lets settle() draw on.
    int decider_ = -1;       // the seat that drew a card it may declare with
    Cards picks_;            // cards picked so far for the kitty or a play
    Cards closed_;           // the cards of every finished trick
    int attackerTaken_ = 0;  // points of the tricks the attackers took
    // Mutable because the const legalMoves() fills it; an unset value means not listed yet, unlike
    // an empty list.
    mutable std::optional<std::vector<games::Move>> listed_;
};

}  // namespace

// hand is the hand before the play and must still contain the played cards. Tells whether the play
// shows as much of the led class, and as many of its pairs and tractors, as the lead demands.
bool followRuleAllows(const RoundState& st, const Cards& hand, const Cards& played, const PlayUnit& lead) {
    if (static_cast<int>(played.size()) != lead.count || !allDistinct(played)) return false;
    if (!containsAll(hand, played)) return false;
    const int cls = lead.suitClass;
    const Cards held = cardsOfClass(st, hand, cls);
    const Cards shown = cardsOfClass(st, played, cls);
    // The led class has to be shown as far as it goes: against a lead of 4, a hand with 3 such
    // cards must show all 3.
    if (static_cast<int>(shown.size()) < std::min(lead.count, static_cast<int>(held.size()))) return false;
    const int pairsHeld = static_cast<int>(listPairs(held).size());
    const int pairsShown = static_cast<int>(listPairs(shown).size());
    switch (lead.kind) {
        case Pair:
            return pairsHeld == 0 || pairsShown >= 1;
        case Tractor: {
            // Whoever holds a tractor of the led length must answer with one; only without it does
            // the pair count below decide.
            if (!listTractors(st, held, lead.count).empty()) {
                const PlayUnit u = analyzePlay(st, played);
                return u.kind == Tractor && u.count == lead.count && u.suitClass == cls;
            }
            // A tractor of 6 cards asks for 3 pairs; a hand with 2 must show both.
            return pairsShown >= std::min(pairsHeld, lead.count / 2);
        }
        case Throw: {
            // Tractors longest first, no card in two of them; pairs include
            // those inside the throw's tractors.
            const ThrowShape wanted = throwShape(lead);
            // Both counts use the lengths in wanted.tractors. That matters for at() below, which
            // throws if a length found in the hand's map is absent from the other.
            const std::map<int, int> canShow = countTractorsByLength(st, held, cls, wanted.tractors);
            const std::map<int, int> didShow = countTractorsByLength(st, shown, cls, wanted.tractors);
            for (const auto& [count, n] : canShow)
                if (didShow.at(count) < n) return false;
            // For a throw of a four-card tractor and a pair, wanted.pairs is 3, so a hand with
            // three or more pairs must show three.
            return pairsShown >= std::min(pairsHeld, wanted.pairs);
        }
        default:
            return true;
    }
}

std::unique_ptr<games::EngineState> newTractorEngine(std::uint32_t seed, const games::EngineOptions& options) {
    // Any variant other than "oneDeck" plays with two decks.
    const int mode = options.variant == "oneDeck" ? 1 : 2;
    RoundOptions o;
    o.mode = mode;
    o.hasLevelRank = true;
    o.levelRank = startLevelRank(options.level, mode);
    o.fixedLevel = true;
    // A negative level is raised to 0 here, while startLevelRank above receives it unchanged.
    o.requestLevel = std::max(options.level, 0);
    o.noDealer = true;
    o.twosTrump = mode == 1;
    return std::make_unique<TractorEngine>(newRound(seed, o));
}

std::vector<std::unique_ptr<games::EngineState>> tractorPositions() {
    // Two decks, hearts trump, the two the level, seat 0 deals and has thrown
    // spades A-A-K-K (a tractor) with 10-10 (a pair); nobody can beat either.
    // Seat 1 holds the tractor 6-6-7-7 and the pair 4-4 among its spades, so
    // it has to show all three pairs.
    const auto card = [](int suit, int rank, int deck) { return deck * 54 + suit * 13 + (rank - 3); };
    constexpr int kSpades = 2;
    const Cards thrown{card(kSpades, 14, 0), card(kSpades, 14, 1), card(kSpades, 13, 0),
                       card(kSpades, 13, 1), card(kSpades, 10, 0), card(kSpades, 10, 1)};
    std::vector<Cards> hands(kSeats);
    hands[0] = thrown;
    hands[1] = {card(kSpades, 6, 0), card(kSpades, 6, 1), card(kSpades, 7, 0), card(kSpades, 7, 1),
                card(kSpades, 4, 0), card(kSpades, 4, 1), card(kSpades, 9, 0), card(kSpades, 11, 0)};
    hands[2] = {card(kSpades, 3, 0), card(kSpades, 3, 1), card(kSpades, 5, 0), card(kSpades, 5, 1),
                card(kSpades, 11, 1)};
    hands[3] = {card(kSpades, 8, 0), card(kSpades, 8, 1), card(kSpades, 9, 1)};
    Cards kitty{card(kSpades, 12, 0), card(kSpades, 12, 1)};
    // Every other card, dealt round the seats that still need some.
    int seat = 0;
    // The 24 spades from three to ace are all placed by hand above, so they are skipped; the spade
    // twos are dealt with the rest. That leaves 84 cards: 6 complete the kitty and 78 fill the
    // hands, which already hold 22, to 25 each.
    for (CardId id = 0; id < 108; ++id) {
        if (suitOf(id) == kSpades && rankClass(id) != 15) continue;
        if (static_cast<int>(kitty.size()) < 8) {
            kitty.push_back(id);
            continue;
        }
        while (hands[static_cast<std::size_t>(seat)].size() >= 25) seat = (seat + 1) % kSeats;
        // The search for a seat with room ends only because the sizes match: 4 × 25 + 8 = 108.
        // When changing the fixed cards, keep every spade placed exactly once.
        hands[static_cast<std::size_t>(seat)].push_back(id);
        seat = (seat + 1) % kSeats;
    }
    RoundOptions o;
    o.mode = 2;
    o.presetDeal = true;
    o.presetHands = hands;
    o.presetKitty = kitty;
    o.startPhase = Playing;
    o.hasLevelRank = true;
    o.levelRank = 15;
    o.dealer = 0;
    o.hasTrumpSuit = true;
    o.trumpSuit = 1;
    RoundState st = newRound(1, o);
    // The throw is played before the engine is built, so the position opens with the follow of
    // seat 1. No trick is finished yet, which fits the engine's empty closed_ and zero
    // attackerTaken_.
    playCards(st, 0, thrown);
    std::vector<std::unique_ptr<games::EngineState>> out;
    out.push_back(std::make_unique<TractorEngine>(std::move(st)));
    return out;
}

// Works on a copy of the round. closed_ and attackerTaken_ start empty, so the sums in invariant()
// presume a round without finished tricks.
std::unique_ptr<games::EngineState> tractorEngineFrom(const RoundState& round) {
    return std::make_unique<TractorEngine>(round);
}

}  // namespace tractor

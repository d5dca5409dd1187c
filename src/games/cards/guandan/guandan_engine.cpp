/*
 * Runs one hand of Guandan behind the ClimbingEngine interface, leaving the rules themselves to
 * the free functions of the game module. GuandanEngine keeps the GameState and a pile of played
 * cards, and asks legalPlays for the moves of the seat on turn. legalPlays lets PlayFinder
 * enumerate card sets, then keeps those that comboBeats accepts against the table. An accepted
 * play moves its cards from a hand to the pile, so hands and pile together must stay the full
 * deck, which invariant() checks. Fixture positions enter through guandanEngineFrom, which works
 * out the pile from the hands.
 */
#include "games/cards/guandan/guandan_engine.h"

#include <map>

#include "games/cards/card_moves.h"

namespace guandan {
namespace {

using cards::CardList;

// The card sets of a hand that form a combination, found rank by rank: the
// natural cards each shape may hold, made up with wild cards.
class PlayFinder {
public:
    // Which shapes can beat the play on the table (all of them on an empty
    // table): the same shape, or a bomb.
    struct Shapes {
        int sameRankMin = 1, sameRankMax = 8;  // plus bombs of 4..8 always
        bool triplePair = true, straights = true, doubleStraights = true, steels = true;
    };

    // Narrows the search but does not decide legality: weaker plays of the same shape still come
    // out and legalPlays drops them. A pair on the table gives sizes 2..2, plus the bombs that
    // all() adds.
    static Shapes against(const Combo* current) {
        Shapes s;
        if (!current) return s;
        const bool bomb = bombPower(*current) > 0;
        const bool oneRank = current->type == kSingle || current->type == kPair || current->type == kTriple;
        // The range 0..0 matches no real size, so singles, pairs and triples are switched off
        // while same-rank bombs stay on.
        s.sameRankMin = s.sameRankMax = bomb || !oneRank ? 0 : current->count;
        s.triplePair = !bomb && current->type == kTriplePair;
        s.straights = true;  // a flush straight is a bomb
        s.doubleStraights = !bomb && current->type == kDoubleStraight;
        s.steels = !bomb && current->type == kSteel;
        return s;
    }

    // The wild test comes first because a wild card has rank 15 and would otherwise land among the
    // natural 2s and be counted twice as material.
    PlayFinder(const CardList& hand, const Shapes& shapes) : shapes_(shapes) {
        for (int id : hand) {
            if (isWild(id))
                wilds_.push_back(id);
            else if (cardRank(id) >= 16)
                jokers_.push_back(id);
            else
                byRank_[cardRank(id)].push_back(id);
        }
    }

    // One set can be offered several times: 5, 6, 7 and two wild cards fit the windows 3-7, 4-8
    // and 5-9. Nothing here or in legalPlays filters repeats, so listing each set once rests on
    // found_.
    std::vector<CardList> all() {
        if (shapes_.sameRankMin <= 1 && shapes_.sameRankMax >= 1) {
            for (const auto& [rank, ids] : byRank_) (void)rank, offerEach(ids);
            offerEach(wilds_);
            offerEach(jokers_);
        }
        const int w = static_cast<int>(wilds_.size());
        // With a triple on the table this accepts 3 and 4..8; the second range keeps bombs
        // available against every shape.
        const auto sizeWanted = [this](int n) {
            return (n >= shapes_.sameRankMin && n <= shapes_.sameRankMax) || (n >= 4 && n <= 8);
        };
        // One rank with wild cards, or wild cards alone.
        for (const auto& [rank, ids] : byRank_)
            for (int k = 1; k <= static_cast<int>(ids.size()); ++k)
                for (int u = 0; u <= w; ++u)
                    if (k + u >= 2 && k + u <= 8 && sizeWanted(k + u)) offer({{rank, k}}, u);
        // The loop above needs at least one natural card, so a pair of two wild cards has to be
        // offered separately.
        if (w >= 2 && sizeWanted(2)) offer({}, 2);
        // Three of a rank with a pair.
        if (shapes_.triplePair)
            for (int i = 3; i <= 15; ++i)
                for (int j = 3; j <= 15; ++j)
                    if (i != j)
                        for (int a = 1; a <= 3; ++a)
                            for (int b = 1; b <= 2; ++b)
                                if (5 - a - b >= 0 && 5 - a - b <= w && have(i) >= a && have(j) >= b)
                                    offer({{i, a}, {j, b}}, 5 - a - b);
        // Runs: every choice of how many natural cards each rank of a window gives.
        if (shapes_.straights)
            for (const Window& win : straightWindows()) offerRuns(win, 1, 5);
        if (shapes_.doubleStraights)
            for (const Window& win : doubleStraightWindows()) offerRuns(win, 2, 6);
        if (shapes_.steels)
            for (const Window& win : steelWindows()) offerRuns(win, 3, 6);
        // Needs no shape flag: the four jokers have power 700, above the 600 of an eight-card
        // bomb, so they answer any play.
        if (jokers_.size() == 4) found_.add(jokers_);
        return found_.list();
    }

private:
    // Counts natural cards only, since the constructor keeps wild cards and jokers out of byRank_.
    int have(int rank) const {
        const auto it = byRank_.find(rank);
        return it == byRank_.end() ? 0 : static_cast<int>(it->second.size());
    }

    void offerEach(const CardList& ids) {
        for (int id : ids) found_.add({id});
    }

    // Builds one slot of choices per natural rank and one for the wild cards, then joins them.
    // Which suits are spent matters to the hand, so two of three held 8s with one of two wild
    // cards gives 3 * 2 = 6 picks.
    void offer(const std::vector<std::pair<int, int>>& naturals, int wilds) {
        std::vector<std::vector<CardList>> slots;
        for (const auto& [rank, count] : naturals) {
            const auto it = byRank_.find(rank);
            if (it == byRank_.end() || static_cast<int>(it->second.size()) < count) return;
            slots.push_back(cards::choicesOf(it->second, count));
        }
        if (wilds > static_cast<int>(wilds_.size())) return;
        slots.push_back(cards::choicesOf(wilds_, wilds));
        for (const CardList& pick : cards::crossJoin(slots))
            if (classifyCombo(pick).type != kNone) found_.add(pick);
    }

    // Steps through the natural counts of the window's ranks, 0 to `each` per rank, and lets wild
    // cards make up the rest to `size`. A double straight has 3 * 3 * 3 = 27 count patterns; most
    // fail the holding or wild card test before any cards are joined.
    void offerRuns(const Window& win, int each, int size) {
        const int ranks = static_cast<int>(win.ranks.size());
        std::vector<int> counts(static_cast<std::size_t>(ranks), 0);
        for (;;) {
            int sum = 0, present = 0;
            std::vector<std::pair<int, int>> naturals;
            for (int k = 0; k < ranks; ++k) {
                const int c = counts[static_cast<std::size_t>(k)];
                sum += c;
                if (c > 0) {
                    ++present;
                    naturals.emplace_back(win.ranks[static_cast<std::size_t>(k)], c);
                }
            }
            bool held = true;
            for (const auto& [rank, c] : naturals) held = held && have(rank) >= c;
            // Requiring two natural ranks loses nothing: a hand has at most two wild cards, and
            // one rank plus two of them reaches 3 cards of a straight, 4 of a double straight and
            // 5 of a steel.
            if (held && present >= 2 && size - sum >= 0 && size - sum <= static_cast<int>(wilds_.size()))
                offer(naturals, size - sum);
            // Advances the counts like an odometer: a digit above `each` returns to 0 and carries
            // to the next. When the carry leaves the last rank, all patterns have been tried.
            int k = 0;
            while (k < ranks && ++counts[static_cast<std::size_t>(k)] > each) counts[static_cast<std::size_t>(k++)] = 0;
            if (k == ranks) break;
        }
    }

    Shapes shapes_;
    std::map<int, CardList> byRank_;
    CardList wilds_, jokers_;
    cards::CardSetList found_;
};

class GuandanEngine final : public cards::ClimbingEngine {
public:
    // `played`: the cards no longer in any hand.
    GuandanEngine(const GameState& state, CardList played) : state_(state), played_(std::move(played)) {}

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<GuandanEngine>(*this); }
    int seatCount() const override { return kSeats; }
    // The turn stays on the winner after the last play, so the end of the hand must be tested
    // first.
    int currentSeat() const override { return state_.over ? -1 : state_.turn; }

    // Ignores the seat argument and decides for the seat on turn. The choice is tried on a copy,
    // and a pass counts as accepted only with a play on the table; otherwise fallbackPlay decides.
    games::Move computerMove(int) const override {
        std::vector<int> chosen;
        if (!aiChoosePlay(state_, state_.turn, &chosen)) chosen.clear();
        GameState trial = state_;
        const bool accepted = chosen.empty() ? currentCombo(state_) != nullptr : playCards(trial, state_.turn, chosen);
        return playOrPass(accepted ? chosen : fallbackPlay(state_, state_.turn));
    }

    bool over() const override { return state_.over; }

    games::Outcome outcome() const override {
        games::Outcome o;
        // `over` is tested before the winner because teamOf(-1) is 1, which would credit team 1
        // during an unfinished hand.
        for (int s = 0; s < kSeats; ++s)
            o.scores.push_back(state_.over && teamOf(s) == teamOf(state_.winner) ? 1 : 0);
        if (state_.over)
            for (int s = 0; s < kSeats; ++s)
                if (teamOf(s) == teamOf(state_.winner)) o.winners.push_back(s);
        o.playerWon = state_.over && teamOf(state_.winner) == 0;
        return o;
    }

    // Returns an empty string when the position is consistent, else the first broken rule.
    std::string invariant() const override {
        std::vector<const CardList*> parts{&played_};
        for (const CardList& h : state_.hands) parts.push_back(&h);
        std::string broken = cards::checkConservation(parts, kDeckSize);
        if (!broken.empty()) return broken;
        // Hand order is part of the state: pickCards takes the first fitting cards, so an unsorted
        // hand could change the computer's play.
        for (std::size_t s = 0; s < state_.hands.size(); ++s) {
            CardList sorted = state_.hands[s];
            sortHand(sorted);
            if (sorted != state_.hands[s]) return "hand " + std::to_string(s) + " out of order";
        }
        if (state_.over != (state_.winner >= 0)) return "over without a winner or a winner before the end";
        if (state_.over && !state_.hands[static_cast<std::size_t>(state_.winner)].empty())
            return "the winner still holds cards";
        // playCards sets the last player and the combination together, and the closing pass clears
        // both.
        if ((state_.lastPlayer < 0) != (state_.current.type == kNone)) return "table and last player disagree";
        // The third pass after a play resets the count, so 3 is not a resting value.
        if (state_.passCount < 0 || state_.passCount > 2) return "pass count " + std::to_string(state_.passCount);
        return "";
    }

    std::string text() const override {
        std::string out;
        games::appendValue(out, "turn", state_.turn);
        games::appendValue(out, "last", state_.lastPlayer);
        games::appendValue(out, "passes", state_.passCount);
        games::appendValue(out, "over", state_.over ? 1 : 0);
        games::appendValue(out, "winner", state_.winner);
        games::appendValue(out, "plays", state_.playCount);
        for (const CardList& h : state_.hands) games::appendList(out, "hand", h);
        games::appendValue(out, "type", state_.current.type);
        games::appendValue(out, "key", state_.current.key);
        games::appendList(out, "current", state_.current.cards);
        return out;
    }

private:
    const CardList& handToMove() const override { return state_.hands[static_cast<std::size_t>(state_.turn)]; }
    std::vector<CardList> plays() const override { return legalPlays(state_, state_.turn); }
    // At the table a leader may not pass.
    bool mayPass() const override { return currentCombo(state_) != nullptr; }
    int deckSize() const override { return kDeckSize; }
    int probeSize() const override { return 8; }

    // The pile grows only after playCards accepts; adding cards earlier would leave refused ones
    // both in the hand and in the pile.
    games::ApplyResult play(const CardList& cards) override {
        if (!playCards(state_, state_.turn, cards)) return games::ApplyResult::refused("combo");
        played_.insert(played_.end(), cards.begin(), cards.end());
        return games::ApplyResult::accepted();
    }
    games::ApplyResult pass() override {
        // The free function pass() does not look at the table, so a leader's pass has to be
        // stopped here.
        if (!mayPass()) return games::ApplyResult::refused("lead");
        // The namespace is spelled out because the member pass() hides the free function.
        guandan::pass(state_, state_.turn);
        return games::ApplyResult::accepted();
    }

    GameState state_;
    CardList played_;
};

}  // namespace

std::vector<std::vector<int>> legalPlays(const GameState& state, int seat) {
    if (state.over || seat != state.turn || seat < 0 || seat >= kSeats) return {};
    const Combo* current = currentCombo(state);
    std::vector<std::vector<int>> out;
    // all() returns its list by value, so the list lives through the loop although the PlayFinder
    // is a temporary.
    for (CardList& pick : PlayFinder(state.hands[static_cast<std::size_t>(seat)], PlayFinder::against(current)).all())
        if (comboBeats(classifyCombo(pick), current)) out.push_back(std::move(pick));
    return out;
}

// A fresh Score has no hands played, so the seed alone fixes the deal; all cards are dealt, hence
// the empty pile.
std::unique_ptr<games::EngineState> newGuandanEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<GuandanEngine>(newGame(Score{}, seed), CardList{});
}

std::vector<std::unique_ptr<games::EngineState>> guandanPositions() {
    // Card ids by rank (3..15), suit and deck.
    const auto card = [](int rank, int suit, int deck) { return deck * 54 + suit * 13 + (rank - 3); };
    std::vector<std::unique_ptr<games::EngineState>> out;

    GameState jokers;
    // 52, 53, 106 and 107 are the jokers, 25 and 79 the wild cards. The turn keeps its default, so
    // this hand leads.
    jokers.hands = {CardList{52, 53, 106, 107, 25, 79, card(3, 0, 0), card(3, 2, 0), card(4, 3, 1), card(6, 0, 0)},
                    CardList{card(9, 0, 0), card(9, 2, 0), card(14, 3, 0)},
                    CardList{card(10, 0, 0), card(11, 2, 0)},
                    CardList{card(12, 0, 0), card(12, 3, 1), card(13, 3, 0)}};
    for (CardList& h : jokers.hands) sortHand(h);
    out.push_back(guandanEngineFrom(jokers));

    GameState bomb;
    bomb.hands = {CardList{card(3, 2, 0), card(4, 2, 0), card(5, 2, 0), card(6, 2, 1), 25, card(9, 1, 0)},
                  CardList{card(8, 0, 0), card(8, 1, 0), card(8, 2, 0), card(8, 3, 0), card(8, 0, 1), card(13, 0, 0)},
                  CardList{card(14, 0, 0), card(14, 1, 0), card(14, 2, 0), card(14, 3, 0), card(10, 3, 1)},
                  CardList{card(7, 0, 0), card(7, 3, 1)}};
    for (CardList& h : bomb.hands) sortHand(h);
    // playCards refuses a seat that is not on turn, so the turn is set before seat 1 plays its
    // four 8s.
    bomb.turn = 1;
    playCards(bomb, 1, {card(8, 0, 0), card(8, 1, 0), card(8, 2, 0), card(8, 3, 0)});
    // Building the engine after the play puts the four 8s in the pile. Seat 2 moves next and can
    // answer with four aces; seat 0's 3 to 6 of one suit with wild card 25 form a flush straight.
    out.push_back(guandanEngineFrom(bomb));
    return out;
}

// Every card in no hand counts as played, which lets short fixtures pass the conservation check:
// the joker position holds 18 cards, so 90 go to the pile.
std::unique_ptr<games::EngineState> guandanEngineFrom(const GameState& state) {
    std::vector<bool> held(kDeckSize, false);
    for (const CardList& h : state.hands)
        for (int id : h)
            if (id >= 0 && id < kDeckSize) held[static_cast<std::size_t>(id)] = true;
    CardList played;
    for (int id = 0; id < kDeckSize; ++id)
        if (!held[static_cast<std::size_t>(id)]) played.push_back(id);
    return std::make_unique<GuandanEngine>(state, std::move(played));
}

}  // namespace guandan

/*
 * Wraps one board of bridge, together with the match score it counts towards, as a game state that
 * can be cloned, queried and advanced by generic moves. The auction and card rules live in free
 * functions working on the held deal, so this code translates between moves and bids or cards and
 * picks the function for the current phase. A move passes through a shape check, then a legality
 * check, then the change itself. The move that ends the board also scores it, so a finished state
 * already holds its result. The remaining methods read that state to report the outcome, check
 * consistency, write it as text or produce test moves.
 */
#include "games/cards/bridge/bridge_engine.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "games/cards/bridge/bridge_game.h"

namespace bridge {
namespace {

// Bids use their call type as the move kind, and contract bid, double and redouble take 1 to 3, so
// cards need a number outside that range.
constexpr int kCardMove = 4;

// The inverse of the decoding in apply(): a contract bid carries level and strain in that order,
// while doubles carry no values, because apply() refuses a double with values attached.
games::Move moveOf(const Bid& b) {
    switch (b.type) {
        case kContractBid: return games::Move::of(kContractBid, {b.level, b.strain});
        case kDouble: return games::Move::of(kDouble);
        case kRedouble: return games::Move::of(kRedouble);
        default: return games::Move::pass();
    }
}

class BridgeEngine : public games::EngineState {
public:
    explicit BridgeEngine(std::uint32_t seed) {
        match_ = newMatchScore(static_cast<int>(seed));
        // Puts the board number in the range 1 to 16. Seed 5 gives five boards played and so board
        // 6, with dealer seat 1 and side 1 vulnerable; seed 16 starts again at board 1.
        match_.boardsPlayed = static_cast<int>(seed % 16);
        // Passing 0 makes newDeal fall back to the match seed set above, or to 1 when that is 0
        // too.
        deal_ = newDeal(match_, 0);
    }

    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<BridgeEngine>(*this); }
    int seatCount() const override { return kSeats; }

    // During play this can be the dummy's seat, since toPlay names the hand the card comes from
    // and not who chooses it. A finished board has no seat to move and gives -1.
    int currentSeat() const override {
        if (deal_.phase == kAuction) return deal_.bidTurn;
        if (deal_.phase == kPlay) return deal_.toPlay;
        return -1;
    }

    std::vector<games::Move> legalMoves() const override {
        std::vector<games::Move> moves;
        if (deal_.phase == kAuction)
            for (const Bid& b : legalBids(deal_, deal_.bidTurn)) moves.push_back(moveOf(b));
        if (deal_.phase == kPlay)
            for (int c : legalCards(deal_, deal_.toPlay)) moves.push_back(games::Move::of(kCardMove, {c}));
        return moves;
    }

    // Refuses with "shape" when kind and value count do not fit the phase, with "illegal" or
    // "cards" when the rules forbid the move, and with "over" once the board has ended. A refused
    // move leaves the deal as it was.
    games::ApplyResult apply(const games::Move& move) override {
        if (deal_.phase == kAuction) {
            Bid bid;
            if (move.isPass() && move.values.empty()) {
                bid = Bid{};
            } else if (move.kind == kContractBid && move.values.size() == 2) {
                bid = Bid{kContractBid, move.values[0], move.values[1]};
            } else if ((move.kind == kDouble || move.kind == kRedouble) && move.values.empty()) {
                bid = Bid{move.kind, 0, 0};
            } else {
                return games::ApplyResult::refused("shape");
            }
            if (makeBid(deal_, deal_.bidTurn, bid).rejected) return games::ApplyResult::refused("illegal");
        } else if (deal_.phase == kPlay) {
            if (move.kind != kCardMove || move.values.size() != 1) return games::ApplyResult::refused("shape");
            // playCard ignores an illegal card without reporting it, so legality is settled here
            // first; otherwise a refused card would be returned as accepted.
            const std::vector<int> legal = legalCards(deal_, deal_.toPlay);
            if (std::find(legal.begin(), legal.end(), move.values[0]) == legal.end())
                return games::ApplyResult::refused("cards");
            playCard(deal_, deal_.toPlay, move.values[0]);
        } else {
            return games::ApplyResult::refused("over");
        }
        if (deal_.phase == kPlayed || deal_.phase == kPassedOut) {
            // The local result can be dropped because scoreDeal also stores it in deal_.result.
            // This runs once per board, since later moves end in the "over" branch.
            DealResult result;
            scoreDeal(deal_, &match_, result);
        }
        return games::ApplyResult::accepted();
    }

    games::Move computerMove(int) const override {
        if (deal_.phase == kAuction) return moveOf(aiBid(deal_, deal_.bidTurn));
        if (deal_.phase == kPlay) return games::Move::of(kCardMove, {aiChooseCard(deal_, deal_.toPlay)});
        return games::Move::pass();
    }

    bool over() const override { return deal_.phase == kPlayed || deal_.phase == kPassedOut; }

    // Both partners receive their side's score. The total goes to the declaring side and is
    // negative when the contract fails, so a failed contract, like a passed-out board, leaves the
    // winners empty.
    games::Outcome outcome() const override {
        games::Outcome o;
        const std::array<int, 2> scores = deal_.scored ? deal_.result.scores : std::array<int, 2>{};
        for (int s = 0; s < kSeats; ++s) o.scores.push_back(scores[static_cast<std::size_t>(sideOf(s))]);
        for (int s = 0; s < kSeats; ++s)
            if (scores[static_cast<std::size_t>(sideOf(s))] > 0) o.winners.push_back(s);
        o.playerWon = scores[0] > 0;
        return o;
    }

    // Returns an empty string when the state is consistent, otherwise the first rule found broken.
    // The checks hold between moves, at any point of the auction, in the middle of a trick and
    // after scoring.
    std::string invariant() const override {
        // The multiset keeps duplicates, so comparing its size with that of a plain set tells a
        // card held twice from a card that has gone missing.
        std::multiset<int> all;
        for (int s = 0; s < kSeats; ++s) {
            all.insert(deal_.hands[s].begin(), deal_.hands[s].end());
            all.insert(deal_.wonCards[s].begin(), deal_.wonCards[s].end());
            if (deal_.wonCards[s].size() != static_cast<std::size_t>(4 * deal_.tricksWon[s]))
                return "seat " + std::to_string(s) + " won cards and tricks disagree";
        }
        for (const TrickCard& tc : deal_.trick) all.insert(tc.card);
        if (all.size() != 52 || std::set<int>(all.begin(), all.end()).size() != 52) return "the 52 cards do not add up";
        if (std::accumulate(deal_.tricksWon.begin(), deal_.tricksWon.end(), 0) != deal_.tricksPlayed)
            return "tricks won and played disagree";
        for (int s = 0; s < kSeats; ++s) {
            const bool inTrick = std::any_of(deal_.trick.begin(), deal_.trick.end(),
                                             [&](const TrickCard& tc) { return tc.seat == s; });
            // A seat that has already played to the open trick holds one card less. With three
            // tricks done and its card on the table, it must hold 13 - 3 - 1 = 9.
            if (deal_.hands[s].size() != static_cast<std::size_t>(kTricks - deal_.tricksPlayed - (inTrick ? 1 : 0)))
                return "seat " + std::to_string(s) + " holds a wrong count";
        }
        if (over() != deal_.scored) return "a finished board is not scored";
        // Equality works because this match starts with zero totals and scores a single board: the
        // constructor makes the board number boardsPlayed + 1, and scoring raises boardsPlayed to
        // it.
        if (deal_.scored && (match_.totals != deal_.result.scores || match_.boardsPlayed != deal_.board))
            return "the match does not hold the board's score";
        if (deal_.scored && deal_.result.scores[0] != 0 && deal_.result.scores[1] != 0)
            return "both sides scored";
        return "";
    }

    // Writes the state in a fixed order. Vulnerability, dummy and the standing bid are left out,
    // as they follow from the board number, the declarer and the calls listed here.
    std::string text() const override {
        std::string out;
        games::appendValue(out, "board", deal_.board);
        games::appendValue(out, "dealer", deal_.dealer);
        for (const auto& hand : deal_.hands) games::appendList(out, "hand", hand);
        games::appendValue(out, "phase", deal_.phase);
        games::appendValue(out, "bidTurn", deal_.bidTurn);
        for (const Call& c : deal_.auction) games::appendList(out, "call", {c.seat, c.type, c.level, c.strain});
        games::appendValue(out, "lastBidder", deal_.lastBidder);
        games::appendValue(out, "passes", deal_.passes);
        games::appendValue(out, "doubled", deal_.doubled);
        games::appendList(out, "firstBidder", {deal_.firstBidder[0], deal_.firstBidder[1]});
        games::appendValue(out, "declarer", deal_.declarer);
        games::appendValue(out, "trump", deal_.trumpSuit);
        games::appendValue(out, "contract", deal_.contractLevel);
        games::appendValue(out, "toPlay", deal_.toPlay);
        for (const TrickCard& tc : deal_.trick) games::appendList(out, "trick", {tc.seat, tc.card});
        for (const auto& won : deal_.wonCards) games::appendList(out, "won", won);
        games::appendValue(out, "scored", deal_.scored);
        games::appendList(out, "totals", {match_.totals[0], match_.totals[1]});
        games::appendValue(out, "boards", match_.boardsPlayed);
        return out;
    }

    // Mixes plausible moves with malformed ones, so that both the accepting and the refusing paths
    // of apply() can be reached.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::uint32_t state = salt;
        std::vector<games::Move> probes;
        for (int i = 0; i < 16; ++i) {
            const int kind = static_cast<int>(games::probeNext(state) % 7) - 1;  // -1..5
            games::Move m = games::Move::of(kind);
            if (kind == kContractBid) {
                // Levels run 0 to 8 and strains -1 to 5, one step past the legal range at both
                // ends. A braced list is evaluated left to right, so the level is drawn before the
                // strain.
                m.values = {static_cast<int>(games::probeNext(state) % 9), static_cast<int>(games::probeNext(state) % 7) - 1};
            } else if (kind == kCardMove) {
                // Gives -1 to 52, again one past each end of the card ids. The other kinds get a
                // stray value about one time in four, which should fail the shape check.
                m.values = {static_cast<int>(games::probeNext(state) % 54) - 1};
            } else if (games::probeNext(state) % 4 == 0) {
                m.values = {static_cast<int>(games::probeNext(state) % 52)};
            }
            probes.push_back(std::move(m));
        }
        return probes;
    }

private:
    MatchScore match_;
    Deal deal_;
};

}  // namespace

std::unique_ptr<games::EngineState> newBridgeEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<BridgeEngine>(seed);
}

}  // namespace bridge

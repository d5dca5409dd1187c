/*
 * Wraps the card battle as a move-based engine in which seat 0 is the one that decides and the
 * rest advances by itself. A single Game value holds the state; legalMoves turns its pending
 * prompt into moves made of small integer lists, and apply checks a move's shape before handing it
 * to the rule functions. After construction and after each accepted move, the battle is run on
 * until a prompt is pending or the game is over. Listing, applying and choosing moves share the
 * same conventions: -1 for no card, target or pick, and card ids in rising order.
 */
#include "games/gridkill/gridkill_engine.h"

#include <algorithm>

#include "games/gridkill/gridkill_ai.h"
#include "games/gridkill/gridkill_game.h"

namespace gridkill {
namespace {

using games::ApplyResult;
using games::Move;

// The battle between two decisions is a bounded number of steps; this cap
// only guards against a flaw turning into an endless loop.
constexpr int kSettleSteps = 100000;

// Strictly rising, so {3, 3} fails and a card can't be named twice. Empty and single-entry lists
// pass.
bool ascending(const std::vector<int>& ids) {
    for (std::size_t i = 1; i < ids.size(); ++i)
        if (ids[i - 1] >= ids[i]) return false;
    return true;
}

bool takesPick(const std::string& kind) { return kind == "guohe" || kind == "shunshou"; }

// Every ascending choice of `count` ids from `ids` (sorted), each passed to `emit`.
template <typename Emit>
void choose(const std::vector<int>& ids, std::size_t count, std::size_t from, std::vector<int>& chosen, Emit&& emit) {
    if (chosen.size() == count) {
        emit(chosen);
        return;
    }
    // The bound stops once too few ids are left to fill the choice. For {4, 7, 9} and count 2 it
    // emits {4, 7}, {4, 9} and {7, 9}. A count of 0 emits one empty choice, and a count above the
    // number of ids emits none.
    for (std::size_t i = from; i + (count - chosen.size()) <= ids.size(); ++i) {
        chosen.push_back(ids[i]);
        choose(ids, count, i + 1, chosen, emit);
        // The one buffer is reused throughout, so emit must copy what it wants to keep.
        chosen.pop_back();
    }
}

class GridKillEngine : public games::EngineState {
public:
    explicit GridKillEngine(std::uint32_t seed) : g_(newGame(seed)) { settle(); }

    // The copy constructor carries the whole state because g_ is the sole member; a member added
    // later must copy properly too.
    std::unique_ptr<games::EngineState> clone() const override { return std::make_unique<GridKillEngine>(*this); }
    int seatCount() const override { return kSeats; }

    // The seat asked to answer can differ from the seat whose turn it is, so a pending prompt
    // takes precedence.
    int currentSeat() const override {
        if (g_.over) return -1;
        return g_.hasPending ? g_.pending.actor : g_.turn;
    }

    std::vector<Move> legalMoves() const override {
        std::vector<Move> out;
        if (g_.over) return out;
        // While seat 0 has nothing to decide, the one legal move is a bare step, matching what
        // apply accepts in that state.
        if (currentSeat() != 0 || !g_.hasPending) {
            out.push_back(Move::of(kStep));
            return out;
        }
        const Prompt& q = g_.pending;
        const std::vector<Card>& hand = g_.players[0].hand;
        std::vector<int> handIds;
        for (const Card& c : hand) handIds.push_back(c.id);
        // Sorted ids make choose produce rising lists, which apply insists on.
        handIds = games::sortedValues(handIds);
        if (q.kind == "play") {
            for (int id : playableCards(g_, 0)) {
                const Card card = *findCard(g_, id);
                std::vector<int> targets = validTargets(g_, 0, card);
                if (acceptsTarget(g_, 0, card, -1)) targets.insert(targets.begin(), -1);
                for (int t : targets) {
                    // Index 2 is the pick. A card that takes one is listed first with -1, then
                    // once per option: three options on target 2 give {id, 2, -1} and {id, 2, 0}
                    // to {id, 2, 2}.
                    out.push_back(Move::of(kPlay, {id, t, -1}));
                    if (!takesPick(card.kind)) continue;
                    const int options = static_cast<int>(pickList(g_, t).size());
                    for (int k = 0; k < options; ++k) out.push_back(Move::of(kPlay, {id, t, k}));
                }
            }
            if (canUseZhangba(g_, 0)) {
                const std::vector<int> targets = validTargets(g_, 0, virtualSha());
                std::vector<int> pair;
                choose(handIds, 2, 0, pair, [&](const std::vector<int>& two) {
                    for (int t : targets) out.push_back(Move::of(kZhangbaSha, {two[0], two[1], t}));
                });
            }
            out.push_back(Move::of(kEndPlay));
        } else if (q.kind == "discard") {
            std::vector<int> chosen;
            // A negative count would turn into a huge unsigned number, hence the clamp to 0. The
            // list grows quickly: two cards out of six already make 15 moves.
            choose(handIds, static_cast<std::size_t>(std::max(q.count, 0)), 0, chosen,
                   [&](const std::vector<int>& ids) { out.push_back(Move::of(kDiscard, ids)); });
        } else {
            // Declining is always offered, so an answer prompt has a legal move even with no
            // fitting card.
            out.push_back(Move::of(kRespond, {-1}));
            for (const Card& c : cardsOfKind(g_, 0, wantedKind(q.kind))) out.push_back(Move::of(kRespond, {c.id}));
            if (q.kind == "sha" && hasZhangba(g_, 0)) {
                std::vector<int> pair;
                choose(handIds, 2, 0, pair,
                       [&](const std::vector<int>& two) { out.push_back(Move::of(kZhangbaAnswer, two)); });
            }
            if (q.kind == "shan" && q.canBagua) out.push_back(Move::of(kBagua));
        }
        return out;
    }

    // Refusals name the stage that failed: "over" or "turn" for the wrong moment, "shape" or
    // "pick" for malformed values, "illegal" when the rule function says no.
    ApplyResult apply(const Move& m) override {
        if (g_.over) return ApplyResult::refused("over");
        if (currentSeat() != 0 || !g_.hasPending) {
            if (m.kind != kStep || !m.values.empty()) return ApplyResult::refused("turn");
            advance(g_);
            settle();
            return ApplyResult::accepted();
        }
        const std::vector<int>& v = m.values;
        bool ok = false;
        switch (m.kind) {
            case kPlay: {
                if (v.size() != 3) return ApplyResult::refused("shape");
                std::optional<Pick> pick;
                // The pick is an index into the option list as it stands now, so it is
                // range-checked and turned into a Pick before the card is played. With -1 the
                // optional stays empty.
                if (v[2] != -1) {
                    const Card* card = findCard(g_, v[0]);
                    const std::vector<PickOption> options = pickList(g_, v[1]);
                    if (!card || !takesPick(card->kind) || v[2] < 0 || v[2] >= static_cast<int>(options.size()))
                        return ApplyResult::refused("pick");
                    pick = options[static_cast<std::size_t>(v[2])].pick();
                }
                ok = playCard(g_, v[0], v[1], pick);
                break;
            }
            case kZhangbaSha:
                // Requiring the first id to be smaller rules out using one card twice and gives
                // each pair a single spelling.
                if (v.size() != 3 || v[0] >= v[1]) return ApplyResult::refused("shape");
                ok = playTwoAsSha(g_, {v[0], v[1]}, v[2]);
                break;
            case kEndPlay:
                if (!v.empty()) return ApplyResult::refused("shape");
                ok = endPlay(g_);
                break;
            case kDiscard:
                // Just the order is checked here; whether the number of cards fits is left to
                // discardCards.
                if (!ascending(v)) return ApplyResult::refused("shape");
                ok = discardCards(g_, v);
                break;
            case kRespond:
                if (v.size() != 1 || v[0] < -1) return ApplyResult::refused("shape");
                ok = respondCard(g_, v[0]);
                break;
            case kZhangbaAnswer:
                if (v.size() != 2 || v[0] >= v[1]) return ApplyResult::refused("shape");
                ok = respondZhangba(g_, v);
                break;
            case kBagua:
                if (!v.empty()) return ApplyResult::refused("shape");
                ok = useBagua(g_);
                break;
            default:
                return ApplyResult::refused("turn");
        }
        if (!ok) return ApplyResult::refused("illegal");
        settle();
        return ApplyResult::accepted();
    }

    Move computerMove(int) const override {
        if (currentSeat() != 0 || !g_.hasPending) return Move::of(kStep);
        const Prompt& q = g_.pending;
        // The chosen cards are sorted because apply refuses a discard that isn't in rising order.
        if (q.kind == "discard") return Move::of(kDiscard, games::sortedValues(lowestCards(g_.players[0].hand, q.count)));
        const AiChoice c = q.kind == "play" ? aiChoosePlay(g_, 0) : aiChooseAnswer(g_, q);
        switch (c.kind) {
            case AiChoice::kPlay: return Move::of(kPlay, {c.card, c.target, -1});
            case AiChoice::kZhangba: {
                const std::vector<int> pair = games::sortedValues(c.pair);
                // The same pair becomes an attack with a target in the play phase, but an answer
                // without one under other prompts.
                if (q.kind == "play") return Move::of(kZhangbaSha, {pair[0], pair[1], c.target});
                return Move::of(kZhangbaAnswer, pair);
            }
            case AiChoice::kAnswer: return Move::of(kRespond, {c.card});
            case AiChoice::kDecline: return Move::of(kRespond, {-1});
            case AiChoice::kEndPlay: break;
        }
        return Move::of(kEndPlay);
    }

    bool over() const override { return g_.over; }

    games::Outcome outcome() const override {
        games::Outcome out;
        out.scores.assign(kSeats, 0);
        // The loop tests g_.over as well, so a running game reports zero scores and no winners.
        for (int s = 0; s < kSeats && g_.over; ++s) {
            const std::string id = identityOf(g_, s);
            // A "lord" win is shared with the loyal seats; otherwise the seats whose identity
            // equals the winner's name score.
            const bool won = g_.winner == "lord" ? (id == "lord" || id == "loyal") : id == g_.winner;
            if (!won) continue;
            out.scores[static_cast<std::size_t>(s)] = 1;
            out.winners.push_back(s);
        }
        out.playerWon = g_.over && g_.winner == "lord";
        return out;
    }

    std::string invariant() const override { return audit(g_); }
    std::string text() const override { return describe(g_); }

    std::vector<Move> probeMoves(std::uint32_t salt) const override {
        std::vector<Move> out;
        std::uint32_t state = salt;
        // The remainder keeps results in 0 to n - 1, so n must be positive.
        const auto below = [&state](int n) { return static_cast<int>(games::probeNext(state) % static_cast<std::uint32_t>(n)); };
        const std::vector<Card>& hand = g_.players[0].hand;
        // Mostly cards from the player's hand, so the probes reach the rules.
        const auto someCard = [&]() {
            // Three times out of four the id comes from the hand; otherwise it ranges from -1 to
            // kDeckSize - 1.
            if (!hand.empty() && below(4) != 0) return hand[static_cast<std::size_t>(below(static_cast<int>(hand.size())))].id;
            return below(kDeckSize + 1) - 1;
        };
        for (int i = 0; i < 16; ++i) {
            const int kind = 1 + below(kStep);
            Move m = Move::of(kind);
            switch (kind) {
                // Targets run from -2 to 24 and picks from -1 to 3, deliberately wider than valid
                // moves so the refusals are exercised too.
                case kPlay: m.values = {someCard(), below(27) - 2, below(5) - 1}; break;
                case kZhangbaSha: m.values = {someCard(), someCard(), below(7) - 1}; break;
                case kDiscard: {
                    const int n = below(5);
                    for (int k = 0; k < n; ++k) m.values.push_back(someCard());
                    std::sort(m.values.begin(), m.values.end());
                    break;
                }
                case kRespond: m.values = {below(4) == 0 ? -1 : someCard()}; break;
                case kZhangbaAnswer: m.values = games::sortedValues({someCard(), someCard()}); break;
                default: break;
            }
            out.push_back(std::move(m));
        }
        return out;
    }

private:
    // Runs the battle until someone must decide or it is over.
    void settle() {
        // If the cap is reached, neither over nor hasPending is set, and legalMoves then offers
        // the plain step.
        for (int i = 0; i < kSettleSteps && !g_.over && !g_.hasPending; ++i) advance(g_);
    }

    Game g_;
};

}  // namespace

// The seed alone determines the new engine; the options are ignored.
std::unique_ptr<games::EngineState> newGridKillEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<GridKillEngine>(seed);
}

}  // namespace gridkill

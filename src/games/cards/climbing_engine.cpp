/*
 * Turns the hooks a game supplies into the move list, the dispatch and the probe moves of the
 * engine contract. Listing, applying and probing ask currentSeat() first, and a negative seat
 * means nobody can move. The list is built on the first request and held in listed_, which apply
 * drops after an accepted move. A refused move keeps it, which relies on the hooks leaving the
 * game untouched when they refuse.
 */
#include "games/cards/climbing_engine.h"

#include <algorithm>

namespace cards {

std::vector<games::Move> ClimbingEngine::legalMoves() const {
    if (listed_) return *listed_;
    std::vector<games::Move> out;
    if (currentSeat() >= 0) {
        out = ownMoves();
        for (CardList& cards : plays()) out.push_back(games::Move::of(kMovePlay, games::sortedValues(std::move(cards))));
        if (mayPass()) out.push_back(games::Move::pass());
    }
    listed_ = out;
    return out;
}

games::ApplyResult ClimbingEngine::apply(const games::Move& move) {
    if (currentSeat() < 0) return games::ApplyResult::refused("over");
    games::ApplyResult r;
    if (move.isPass()) {
        r = move.values.empty() ? pass() : games::ApplyResult::refused("illegal");
    } else if (move.kind == kMovePlay) {
        // The screens refuse an empty selection before they ask the game.
        r = move.values.empty() ? games::ApplyResult::refused("combo") : play(move.values);
    } else {
        r = applyOwn(move);
    }
    if (r.ok) listed_.reset();
    return r;
}

// Only a play is a set whose order carries no meaning; moves of other kinds keep their values as
// given.
games::Move ClimbingEngine::canonical(const games::Move& move) const {
    return move.kind == kMovePlay ? games::sortedMove(move) : move;
}

std::vector<games::Move> ClimbingEngine::probeMoves(std::uint32_t salt) const {
    std::vector<games::Move> out;
    if (currentSeat() < 0) return out;
    std::vector<CardList> listed;
    for (const games::Move& m : legalMoves())
        if (m.kind == kMovePlay) listed.push_back(m.values);
    for (CardList& cards : probeCardSets(handToMove(), listed, deckSize(), probeSize(), salt))
        out.push_back(games::Move::of(kMovePlay, std::move(cards)));
    out.push_back(games::Move::pass());
    for (int kind : ownKinds()) out.push_back(games::Move::of(kind));
    out.push_back(games::Move::of(kMovePlay + 7));
    return out;
}

games::Move ClimbingEngine::playOrPass(const CardList& cards) {
    return cards.empty() ? games::Move::pass() : games::Move::of(kMovePlay, games::sortedValues(cards));
}

std::vector<CardList> ClimbingEngine::handChoices(const std::function<bool(const CardList&)>& accepted) const {
    std::vector<CardList> out;
    const CardList& hand = handToMove();
    // A hand of n cards costs 2^n - 1 calls of `accepted`: 31 for five cards, 1023 for ten. An
    // empty hand gives no choices.
    for (int k = 1; k <= static_cast<int>(hand.size()); ++k)
        forEachChoice(hand, k, [&](const CardList& pick) {
            if (accepted(pick)) out.push_back(pick);
        });
    return out;
}

}  // namespace cards

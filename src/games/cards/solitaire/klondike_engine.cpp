/*
 * Runs Klondike as a move-driven engine with no drawing: moves come in as lists of integers, get a
 * shape check here and are then judged by the rule functions of klondike_game. Listing and playing
 * card moves both rest on canMove, so a card move offered by addPlays is one that play accepts in
 * the same state. computerMove picks from the collection choice first and from the legal list
 * after that. The checks, the text form and the progress count read the same game_ state and leave
 * it unchanged.
 */
#include "games/cards/solitaire/klondike_engine.h"

#include <random>

#include "games/cards/solitaire/freecell_game.h"
#include "games/cards/solitaire/klondike_game.h"
#include "games/cards/solitaire/patience_engine.h"

namespace klondike {
namespace {

// The base receives the give-up kind as a template argument; play below handles the draw and card
// kinds and answers "shape" to anything else.
class KlondikeEngine : public solitaire::PatienceEngine<KlondikeEngine, State, kMoveGiveUp> {
public:
    using PatienceEngine::PatienceEngine;

    // Collect first, then a move that turns a face-down card, then draw.
    games::Move computerMove(int) const override {
        // chooseCollect reports index 0 and position 0 for the waste, which is the form play
        // demands of a waste source.
        const CollectMove c = chooseCollect(game_);
        if (c.found) return games::Move::of(kMoveCards, {c.kind, c.index, c.pos, pile::Foundation, c.foundation});
        const std::vector<games::Move> legal = legalMoves();
        // A start position equal to faceDown lifts the whole face-up run, so the card beneath gets
        // turned. With 3 cards down and 2 up, the move from position 3 qualifies. Position 0 is
        // left out because it would only empty a column, and a king could then wander between
        // empty columns for ever.
        for (const games::Move& m : legal)
            if (m.kind == kMoveCards && m.values[0] == pile::Column && m.values[3] == pile::Column &&
                m.values[2] == game_.columns[static_cast<std::size_t>(m.values[1])].faceDown && m.values[2] > 0)
                return m;
        // The waste card fits no foundation once chooseCollect has found nothing, so a match here
        // goes to a column.
        for (const games::Move& m : legal)
            if (m.kind == kMoveCards && m.values[0] == pile::Waste) return m;
        // front() needs a non-empty list. addPlays puts the draw ahead of its card moves while the
        // stock or waste holds a card.
        return legal.front();
    }

    std::string invariant() const override {
        std::vector<int> all = game_.stock;
        all.insert(all.end(), game_.waste.begin(), game_.waste.end());
        for (const Column& c : game_.columns) {
            // An empty column must count 0 face-down cards, any other at most its size less one: 5
            // cards allow 4 face down, and 5 is reported.
            if (c.cards.empty() ? c.faceDown != 0 : (c.faceDown < 0 || c.faceDown > static_cast<int>(c.cards.size()) - 1))
                return "a column's top card is face down";
            all.insert(all.end(), c.cards.begin(), c.cards.end());
        }
        // By now the list holds the cards of stock, waste and columns; with the foundations passed
        // beside it, every pile is covered.
        const std::string broken = freecell::foundationsAndDeckBroken(game_.foundations, std::move(all));
        if (!broken.empty()) return broken;
        const bool full = freecell::homeCount(game_.foundations) == 52;
        if (game_.won != full || game_.finished != full) return "won/finished do not match the foundations";
        return "";
    }

    // The selection is part of the text, so two states that differ only in the picked card read
    // differently.
    std::string text() const override {
        std::string out;
        for (const Column& c : game_.columns) {
            games::appendValue(out, "down", c.faceDown);
            games::appendList(out, "c", c.cards);
        }
        games::appendList(out, "stock", game_.stock);
        games::appendList(out, "waste", game_.waste);
        for (const auto& f : game_.foundations) games::appendList(out, "f", f);
        games::appendList(out, "sel", {game_.selKind, game_.selIndex, game_.selPos});
        appendEnd(out);
        return out;
    }

    // The same salt gives the same probes, as a braced list is evaluated left to right. Kinds run
    // to 4 and indexes to 7, one past the last pile kind and the last column. The first probe
    // subtracts 8 from its target index, giving -8 to -1, so one negative index is certain.
    std::vector<games::Move> probeMoves(std::uint32_t salt) const override {
        std::mt19937 gen(salt);
        std::vector<games::Move> out;
        for (int i = 0; i < 24; ++i)
            out.push_back(games::Move::of(kMoveCards, {static_cast<int>(gen() % 5), static_cast<int>(gen() % 8),
                                                       static_cast<int>(gen() % 14), static_cast<int>(gen() % 5),
                                                       static_cast<int>(gen() % 8) - (i == 0 ? 8 : 0)}));
        // These are malformed on purpose: play takes a draw only without values, and a waste
        // source only at position 0.
        out.push_back(games::Move::of(kMoveDraw, {1}));
        out.push_back(games::Move::of(kMoveCards, {pile::Waste, 0, 3, pile::Column, 0}));
        out.push_back(games::Move::of(kMoveGiveUp, {0}));
        return out;
    }

private:
    bool finished() const override { return game_.won; }

    void addPlays(std::vector<games::Move>& out) const override {
        // An empty stock still allows the draw while the waste has cards, since the draw then
        // recycles them.
        if (!game_.stock.empty() || !game_.waste.empty()) out.push_back(games::Move::of(kMoveDraw));
        std::vector<std::vector<int>> sources{{pile::Waste, 0, 0}};
        for (int f = 0; f < kFoundations; ++f) sources.push_back({pile::Foundation, f, 0});
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = game_.columns[static_cast<std::size_t>(c)];
            // Starting at faceDown keeps hidden cards out of the list; each face-up card stands
            // for the run from it to the top.
            for (int p = col.faceDown; p < static_cast<int>(col.cards.size()); ++p) sources.push_back({pile::Column, c, p});
        }
        // Empty piles need no test of their own: canMove gets no cards from them and refuses.
        for (const auto& s : sources) {
            for (int c = 0; c < kColumns; ++c)
                if (canMove(game_, s[0], s[1], s[2], pile::Column, c))
                    out.push_back(games::Move::of(kMoveCards, {s[0], s[1], s[2], pile::Column, c}));
            for (int f = 0; f < kFoundations; ++f)
                if (canMove(game_, s[0], s[1], s[2], pile::Foundation, f))
                    out.push_back(games::Move::of(kMoveCards, {s[0], s[1], s[2], pile::Foundation, f}));
        }
    }

    games::ApplyResult play(const games::Move& m) override {
        if (m.kind == kMoveDraw && m.values.empty())
            return drawFromStock(game_) ? games::ApplyResult::accepted() : games::ApplyResult::refused("empty");
        if (m.kind != kMoveCards || m.values.size() != 5) return games::ApplyResult::refused("shape");
        const auto& v = m.values;
        // Only a column source reads its position, and the one waste is 0.
        if ((v[0] != pile::Column && v[2] != 0) || (v[0] == pile::Waste && v[1] != 0))
            return games::ApplyResult::refused("shape");
        // Unknown kinds and out-of-range indexes are refused inside move, which checks before it
        // touches a pile, so a refusal leaves game_ as it was.
        if (!move(game_, v[0], v[1], v[2], v[3], v[4])) return games::ApplyResult::refused("illegal");
        return games::ApplyResult::accepted();
    }

    // The count runs from 0 to 52 and can fall, because a foundation card may go back to a column.
    long long progress() const override { return freecell::homeCount(game_.foundations); }
};

}  // namespace

std::unique_ptr<games::EngineState> newKlondikeEngine(std::uint32_t seed, const games::EngineOptions&) {
    return std::make_unique<KlondikeEngine>(newGame(seed));
}

}  // namespace klondike

// The shuffles the card games deal from, and how later rounds of a match are
// seeded: their sequences are pinned, so that a seed given today deals the
// same cards tomorrow.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "games/cards/card_utils.h"
#include "games/cards/doudizhu/doudizhu_game.h"
#include "games/cards/fivetenk/fivetenk_game.h"
#include "games/cards/tractor/tractor_deal.h"
#include "games/engine.h"

namespace card_shuffles {

std::vector<int> head(const std::vector<int>& deck, std::size_t n = 8) {
    // The length is clamped to the deck's size, so a deck shorter than n comes back whole instead
    // of being read past its end.
    return std::vector<int>(deck.begin(), deck.begin() + static_cast<long>(std::min(n, deck.size())));
}

TEST(CardShuffles, SequencesArePinned) {
    std::mt19937 fiveTenK(1);
    // The generator state is this plain integer, and a deal writes it back: it goes in as 1 and
    // leaves the first deal as 403434444.
    std::uint32_t ddz = 1;
    const std::vector<int> ddzFirst = doudizhu::shuffledDeck(ddz);
    // Copied before the second deal, which moves ddz on again.
    const std::uint32_t ddzAfterFirst = ddz;
    const std::vector<int> ddzSecond = doudizhu::shuffledDeck(ddz);
    // shuffledDeck54(1) and shuffledPack(1, 54) are pinned to the same eight ids, 34 23 7 15 and
    // so on, so the two shuffles have to change together.
    const struct {
        const char* name;
        std::vector<int> deck;
        std::vector<int> head;
    } cases[] = {
        {"shuffledDeck52(1)", cards::shuffledDeck52(1), {43, 1, 49, 41, 33, 4, 23, 31}},
        {"shuffledDeck54(1)", cards::shuffledDeck54(1), {34, 23, 7, 15, 37, 21, 12, 50}},
        {"shuffledDeck54(0)", cards::shuffledDeck54(0), {17, 6, 39, 42, 37, 41, 11, 25}},
        {"510K shuffledDeck(mt19937(1))", fivetenk::shuffledDeck(fiveTenK), {49, 22, 48, 34, 13, 12, 1, 15}},
        {"510K round 2 of match 1", fivetenk::deckForRound(1, 2), {1, 40, 31, 28, 6, 43, 46, 7}},
        {"DouDiZhu first deal from state 1", ddzFirst, {40, 17, 1, 8, 38, 30, 19, 5}},
        {"DouDiZhu second deal runs on", ddzSecond, {48, 46, 17, 22, 12, 4, 32, 7}},
        {"tractor shuffledPack(1, 108)", tractor::shuffledPack(1, 108), {107, 27, 75, 42, 52, 70, 87, 77}},
        {"shengji shuffledPack(1, 54)", tractor::shuffledPack(1, 54), {34, 23, 7, 15, 37, 21, 12, 50}},
    };
    for (const auto& c : cases) EXPECT_EQ(head(c.deck), c.head) << c.name;
    EXPECT_EQ(ddzAfterFirst, 403434444u);
}

TEST(CardShuffles, RoundSeedsArePinned) {
    // Round 0 keeps the match seed itself; mixing shows from round 1, where seed 1 becomes
    // 3709469897.
    EXPECT_EQ(games::roundSeed(1, 0), 1u);
    // A match seed of 0 is mixed too and gives 403206445 in round 1.
    EXPECT_EQ((std::vector<std::uint32_t>{games::roundSeed(1, 1), games::roundSeed(1, 2), games::roundSeed(1, 3),
                                          games::roundSeed(12345, 1), games::roundSeed(0, 1)}),
              (std::vector<std::uint32_t>{3709469897u, 656427770u, 3468198433u, 537145584u, 403206445u}));
}

}  // namespace card_shuffles

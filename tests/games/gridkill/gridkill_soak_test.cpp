// Grid-kill whole battles, many seeds, two ways: the computer on every seat
// (answering the player's prompts too), and a player making random legal
// actions through its entry points. After every step every card is counted
// exactly once and the battle is sound; every battle ends within its step
// budget; one seed always gives one battle. ORINVALE_SOAK=deep plays more.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>

#include "games/gridkill/gridkill_ai.h"
#include "games/gridkill/gridkill_game.h"

namespace gridkill::soak_test {

// Battles take about 500 steps, rarely 2000.
constexpr int kStepBudget = 10000;

int seedCount() {
    const char* soak = std::getenv("ORINVALE_SOAK");
    return soak && std::string(soak) == "deep" ? 3000 : 150;
}

template <typename T>
const T& anyOf(const std::vector<T>& items, std::mt19937& rng) {
    return items[rng() % items.size()];
}

// Two distinct hand cards of the player, in random order.
std::vector<int> twoHandCards(const Game& g, std::mt19937& rng) {
    const std::vector<Card>& hand = g.players[0].hand;
    const std::size_t a = rng() % hand.size();
    std::size_t b = rng() % (hand.size() - 1);
    if (b >= a) ++b;
    return {hand[a].id, hand[b].id};
}

// One random legal action of the player for the open prompt; false when
// the engine refused it.
bool randomAction(Game& g, std::mt19937& rng) {
    const Prompt& q = g.pending;
    const std::vector<Card>& hand = g.players[0].hand;
    if (q.kind == "play") {
        const std::vector<int> playable = playableCards(g, 0);
        const bool spear = canUseZhangba(g, 0);
        if ((playable.empty() && !spear) || rng() % 5 == 0) return endPlay(g);
        if (spear && (playable.empty() || rng() % 4 == 0))
            return playTwoAsSha(g, twoHandCards(g, rng), anyOf(validTargets(g, 0, virtualSha()), rng));
        const int id = anyOf(playable, rng);
        const Card card = *findCard(g, id);
        const std::vector<int> targets = validTargets(g, 0, card);
        int target = -1;
        if (targets.size() == 1 && targets[0] == 0)
            target = rng() % 2 ? 0 : -1;
        else if (!targets.empty())
            target = anyOf(targets, rng);
        std::optional<Pick> pick;
        if ((card.kind == "guohe" || card.kind == "shunshou") && rng() % 2) {
            const std::vector<PickOption> options = pickList(g, target);
            if (!options.empty()) pick = anyOf(options, rng).pick();
        }
        return playCard(g, id, target, pick);
    }
    if (q.kind == "discard") {
        std::vector<int> ids;
        for (const Card& c : hand) ids.push_back(c.id);
        std::shuffle(ids.begin(), ids.end(), rng);
        ids.resize(static_cast<std::size_t>(q.count));
        return discardCards(g, ids);
    }
    if (q.kind == "shan" && q.canBagua && rng() % 2) return useBagua(g);
    if (q.kind == "sha" && hasZhangba(g, 0) && rng() % 3 == 0) return respondZhangba(g, twoHandCards(g, rng));
    const std::vector<Card> answers = cardsOfKind(g, 0, wantedKind(q.kind));
    if (answers.empty() || rng() % 4 == 0) return respondCard(g, -1);
    return respondCard(g, anyOf(answers, rng).id);
}

struct Result {
    std::string finalState;
    std::string problem;
    std::string winner;
};

// Plays one battle; `human` picks random player actions, else the computer
// answers for seat 0 as well.
Result playBattle(std::uint32_t seed, bool human, std::set<std::string>* keysSeen) {
    Game g = newGame(seed);
    std::mt19937 rng(seed * 2654435761u + 1u);
    const std::set<std::string> known(logKeys().begin(), logKeys().end());
    int steps = 0;
    for (; steps < kStepBudget && !g.over; ++steps) {
        const int r = advance(g);
        if (r == 2) break;
        if (r == 1) {
            if (human) {
                if (!randomAction(g, rng)) return {describe(g), "a legal action was refused", ""};
            } else {
                aiRespond(g);
            }
        }
        const std::string broken = audit(g);
        if (!broken.empty()) return {describe(g), "step " + std::to_string(steps) + ": " + broken, ""};
        if (steps % 16 == 0 || g.over) {
            for (const LogEvent& e : g.log) {
                if (!known.count(e.key)) return {describe(g), "unknown log key " + e.key, ""};
                if (keysSeen) keysSeen->insert(e.key);
            }
        }
    }
    if (!g.over) {
        std::printf("[gk-soak] stall seed=%u steps=%d turn=%d phase=%s\n", seed, steps, g.turn, g.phase.c_str());
        return {describe(g), "no end within the step budget", ""};
    }
    if (g.winner != "lord" && g.winner != "rebel" && g.winner != "spy") return {describe(g), "winner " + g.winner, ""};
    return {describe(g), "", g.winner};
}

TEST(GridKillSoak, WholeBattlesStaySoundAndEnd) {
    std::set<std::string> keysSeen;
    for (bool human : {false, true}) {
        std::set<std::string> winners;
        for (int s = 1; s <= seedCount(); ++s) {
            const auto seed = static_cast<std::uint32_t>(s * 7919);
            const Result r = playBattle(seed, human, &keysSeen);
            ASSERT_EQ(r.problem, "") << (human ? "random player" : "computer player") << " seed " << seed << "\n"
                                     << r.finalState;
            winners.insert(r.winner);
        }
        // Over many seeds each side wins some battles (a player acting at
        // random hardly ever wins).
        EXPECT_GE(winners.size(), human ? 2u : 3u) << (human ? "random player" : "computer player");
    }
    // Between them the battles write every kind of log event.
    for (const std::string& key : logKeys()) EXPECT_TRUE(keysSeen.count(key)) << key;
}

TEST(GridKillSoak, SameSeedSameBattle) {
    for (std::uint32_t seed : {11u, 12345u, 4000000007u}) {
        for (bool human : {false, true}) {
            const Result first = playBattle(seed, human, nullptr);
            const Result second = playBattle(seed, human, nullptr);
            ASSERT_EQ(first.problem, "");
            EXPECT_EQ(first.finalState, second.finalState) << seed;
        }
    }
}

}  // namespace gridkill::soak_test

#pragma once
// Card ids for the 510K tests from words: a rank text ("3".."10", "J", "Q",
// "K", "A", "2") with an optional suit letter d, h, s or c (suits 0..3).
// Without a letter a rank takes its next suit not used yet.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "games/cards/card_table.h"

namespace fivetenk_test {

inline std::vector<int> ids(const std::string& words) {
    std::istringstream in(words);
    std::map<int, std::set<int>> used;
    std::vector<int> out;
    std::string w;
    while (in >> w) {
        int suit = -1;
        const std::string letters = "dhsc";
        if (w.size() > 1 && letters.find(w.back()) != std::string::npos) {
            suit = static_cast<int>(letters.find(w.back()));
            w.pop_back();
        }
        const int rank = cards::rankFromText(w);
        EXPECT_NE(rank, 0) << w;
        if (suit < 0) {
            suit = 0;
            while (used[rank].count(suit)) ++suit;
        }
        used[rank].insert(suit);
        out.push_back(suit * 13 + rank - 3);
    }
    return out;
}

}  // namespace fivetenk_test

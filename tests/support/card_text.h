#pragma once
// Single-deck card ids from short texts, for poker and bridge tests: "AS",
// "10H", "2C" (rank, then suit letter D, H, S or C for suit indices 0..3).
// "-1" stands for the id -1.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace testcards {

inline int card(const std::string& text) {
    if (text == "-1") return -1;
    const std::string rank = text.substr(0, text.size() - 1);
    const int suit = static_cast<int>(std::string("DHSC").find(text.back()));
    int r = 0;
    if (rank == "A") r = 14;
    else if (rank == "K") r = 13;
    else if (rank == "Q") r = 12;
    else if (rank == "J") r = 11;
    else r = std::stoi(rank);
    return suit * 13 + (r == 2 ? 12 : r - 3);
}

inline std::vector<int> cards(const std::string& text) {
    std::vector<int> out;
    std::istringstream in(text);
    for (std::string t; in >> t;) out.push_back(card(t));
    return out;
}

// Ids of 54-card decks: the texts above, "SJ" and "BJ" for the small and big
// jokers (52, 53), and a leading "+" for the second deck's copy (id + 54).
inline int deckCard(std::string text) {
    int offset = 0;
    if (!text.empty() && text[0] == '+') {
        offset = 54;
        text = text.substr(1);
    }
    if (text == "SJ") return 52 + offset;
    if (text == "BJ") return 53 + offset;
    return card(text) + offset;
}

inline std::vector<int> deckCards(const std::string& text) {
    std::vector<int> out;
    std::istringstream in(text);
    for (std::string t; in >> t;) out.push_back(deckCard(t));
    return out;
}

// A 52-card deck whose first cards are `top` (in dealing order), the other
// ids following in ascending order.
inline std::vector<int> stackedDeck(const std::vector<int>& top) {
    std::vector<int> deck = top;
    for (int id = 0; id < 52; ++id)
        if (std::find(top.begin(), top.end(), id) == top.end()) deck.push_back(id);
    return deck;
}

}  // namespace testcards

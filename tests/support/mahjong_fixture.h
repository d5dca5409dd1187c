#pragma once
// Mahjong tiles written the short way for tests: a suit letter followed by
// ranks, "m123 s456 p789 z1155 f2" (m characters, s bamboo, p circles, z
// honours 1-7 = east, south, west, north, red, green, white, f flowers 1-8),
// and tables set up with chosen hands.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "games/mahjong/gb/gb_rules.h"

namespace testutil {

inline std::vector<int> mjTiles(std::string_view text) {
    std::vector<int> out;
    int base = -1;
    for (char c : text) {
        switch (c) {
            case 'm': base = 0; break;
            case 's': base = 9; break;
            case 'p': base = 18; break;
            case 'z': base = 27; break;
            case 'f': base = 34; break;
            case ' ': break;
            default:
                if (c >= '1' && c <= '9' && base >= 0) {
                    out.push_back(base + (c - '1'));
                } else {
                    ADD_FAILURE() << "bad tile text: " << text;
                }
        }
    }
    return out;
}

inline std::vector<int> mjSorted(std::string_view text) {
    std::vector<int> t = mjTiles(text);
    std::sort(t.begin(), t.end());
    return t;
}

inline int mjTile(std::string_view text) {
    const std::vector<int> t = mjTiles(text);
    return t.size() == 1 ? t.front() : -99;
}

// A fan list as "name value, name value", each key without `prefix`; with
// `tags` each line's text follows in brackets.
inline std::string mjFanText(const std::vector<mahjong::FanEntry>& fans, std::string_view prefix,
                             bool tags = false) {
    std::string out;
    for (const mahjong::FanEntry& f : fans) {
        if (!out.empty()) out += ", ";
        const bool prefixed = f.key.rfind(prefix, 0) == 0;
        out += (prefixed ? f.key.substr(prefix.size()) : f.key) + " " + std::to_string(f.value);
        if (tags) out += " [" + f.text + "]";
    }
    return out;
}

inline mahjong::Meld mjMeld(int kind, std::string_view tiles, int from) {
    return mahjong::Meld{kind, mjSorted(tiles), from};
}

// Seat 0's scoring input of a rule set; `win` is the discard won on, "" for a
// self-drawn win whose drawn tile is among `concealed`.
template <class Input>
Input mjSeatZero(const char* concealed, std::vector<mahjong::Meld> melds, const char* win, int dealer) {
    Input in;
    in.seat = 0;
    in.dealer = dealer;
    in.concealed = mjSorted(concealed);
    in.melds = std::move(melds);
    in.flags.selfDrawn = std::string(win).empty();
    in.winTile = in.flags.selfDrawn ? mahjong::kNoTile : mjTile(win);
    return in;
}

// A table in play: the four hands as given, the wall a run of flowers (which
// never complete or extend anything), seat `turn` to act.
inline mahjong::gb::TableState mjTable(const std::array<std::string, 4>& hands, int turn = 0, int wallTiles = 40) {
    mahjong::gb::TableState s;
    for (int seat = 0; seat < 4; ++seat) s.hands[static_cast<std::size_t>(seat)] = mjSorted(hands[static_cast<std::size_t>(seat)]);
    for (int i = 0; i < wallTiles; ++i) s.wall.push_back(34 + i % 8);
    s.currentSeat = turn;
    s.phase = mahjong::kPhaseAct;
    return s;
}

}  // namespace testutil

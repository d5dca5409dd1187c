#pragma once
// One deal of tractor (shengji) as plain records. Four seats in two fixed
// teams play with two decks (ids 0..107, the face of an id is id mod 54) or
// one deck (ids 0..53). The dealer's team defends; the other team attacks and
// collects points. The match around the deals (both teams' levels, the next
// dealer) travels from one deal's result into the next deal's options.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "games/cards/card_table.h"

namespace tractor {

using cards::CardId;
using Cards = std::vector<CardId>;

inline constexpr int kSeats = 4;
// Level index 0..12: the two, then 3 up to the ace.
inline constexpr std::array<int, 13> levelRanks{15, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
inline constexpr int kAceLevel = 12;

enum Phase : int { Drawing = 0, Burying = 1, Playing = 2, Over = 3 };
enum UnitKind : int { None = 0, Single = 1, Pair = 2, Tractor = 3, Throw = 4 };
inline constexpr int kTrumpClass = 4;

inline bool validSeat(int seat) { return seat >= 0 && seat < kSeats; }
// Seats 0 and 2 are team 0, seats 1 and 3 team 1; -1 for a seat outside 0..3.
inline int teamOf(int seat) { return validSeat(seat) ? seat % 2 : -1; }
inline int clampLevel(int index) { return index < 0 ? 0 : (index > kAceLevel ? kAceLevel : index); }
inline int levelRankAt(int index) { return levelRanks[static_cast<std::size_t>(clampLevel(index))]; }
// Index of a rank in levelRanks, or 0 when it is not a level rank.
int levelIndexOf(int rank);

struct Declaration {
    int seat = -1;  // -1: turned up from the kitty, or a listed option
    int noTrump = 0;
    int suit = -1;
    bool isPair = false;
    int strength = 0;  // 1 level single, 2 level pair, 3 small jokers, 4 big jokers
    Cards cards;
    bool fromKitty = false;
    bool overrides = false;
    bool hasPrevious = false;
    int previousSeat = -1;
    int previousNoTrump = -1;
    int previousSuit = -1;
    int drawnAt = 0;
};

struct PlayUnit {
    int kind = None;
    int count = 0;
    int suitClass = -1;  // 0..3 plain suit, 4 trump
    int power = 0;
    Cards cards;
    std::vector<PlayUnit> parts;  // the units of a throw
};

struct TrickPlay {
    int seat = 0;
    Cards cards;
    PlayUnit unit;
};

struct RoundResult {
    bool fixedLevel = false;
    int requestLevel = 0;
    int levelRank = 15;
    int levelIndex = 0;
    std::string levelName;
    std::array<int, 2> teamPoints{0, 0};
    int attackerPoints = 0;
    int dealer = 0;
    int dealerTeam = 0;
    int attackerTeam = 1;
    bool defendersHeld = false;
    int nextDealer = 0;
    int attackerTarget = 80;
    int kittyBonus = 0;
    bool playerTeamWon = false;
    int winnerTeam = 0;
    int levelSteps = 0;
    std::string gradeKey;
    int newLevelIndex = 0;
    std::string newLevelName;
    int fromLevelIndex = 0;
    int toLevelIndex = 0;
    int maxLevelIndex = kAceLevel;
    int levelsToAce = 0;
    bool hasTeamLevels = false;
    std::array<int, 2> teamLevelBefore{0, 0};
    std::array<int, 2> teamLevelAfter{0, 0};
    std::array<std::string, 2> teamLevelNameBefore;
    std::array<std::string, 2> teamLevelNameAfter;
    bool matchOver = false;
    int matchWinnerTeam = -1;
};

struct RoundState {
    int decks = 2;
    int cardCount = 108;
    int handSize = 25;
    int kittySize = 8;
    int dealCount = 100;
    int totalPoints = 200;
    int attackerTarget = 80;
    std::array<Cards, kSeats> hands;
    Cards kitty;
    Cards drawPile;
    int levelRank = 15;
    int levelIndex = 0;
    bool fixedLevel = false;
    int requestLevel = 0;
    int drawnCount = 0;
    int drawSeat = 0;
    int trumpSuit = -1;
    bool noTrump = false;
    bool twosTrump = false;
    bool hasDeclaration = false;
    Declaration declaration;
    std::vector<Declaration> declarations;
    std::array<bool, kSeats> declinedDeclare{};
    int dealer = -1;
    bool dealerOpen = true;
    int dealerTeam = -1;
    int attackerTeam = -1;
    bool dealerByDefault = false;
    std::array<int, 2> teamPoints{0, 0};
    bool hasTeamLevels = false;
    std::array<int, 2> teamLevel{0, 0};
    int phase = Drawing;
    int turn = 0;
    int leader = 0;
    std::vector<TrickPlay> trick;
    int tricksPlayed = 0;
    bool hasLastTrick = false;
    std::vector<TrickPlay> lastTrick;
    int lastTrickWinner = -1;
    int lastTrickWinnerTeam = -1;
    int lastTrickPoints = 0;
    int kittyBonus = 0;
    int kittyPoints = 0;
    int kittyMultiplier = 0;
    int lastTrickKind = 0;
    bool kittyScored = false;
    bool attackersWonLastTrick = false;
    bool roundOver = false;
    bool hasResult = false;
    RoundResult result;
};

struct RoundOptions {
    int mode = 2;  // 1 one deck, anything else two decks
    bool presetDeal = false;
    std::vector<Cards> presetHands;
    Cards presetKitty;
    Cards presetDrawPile;
    bool hasLevelRank = false;
    int levelRank = 15;
    bool fixedLevel = false;
    int requestLevel = 0;
    bool hasTeamLevels = false;
    std::array<int, 2> teamLevel{0, 0};
    bool noDealer = false;
    int dealer = 0;
    int startPhase = 0;
    bool hasTrumpSuit = false;
    int trumpSuit = -1;
    bool noTrump = false;
    bool twosTrump = false;
    bool hasDrawnCount = false;
    int drawnCount = 0;
    bool hasDrawSeat = false;
    int drawSeat = 0;
    bool hasTurn = false;
    int turn = 0;
    bool hasLeader = false;
    int leader = 0;
    bool hasTeamPoints = false;
    std::array<int, 2> teamPoints{0, 0};
};

}  // namespace tractor

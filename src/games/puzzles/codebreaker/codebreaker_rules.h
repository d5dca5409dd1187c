#pragma once
// CodeBreaker: deduce a hidden code of distinct options (colours, numbers or
// Chinese characters) from the exact and partial counts of each guess. Plain
// records and free functions; no SDL, no clocks, no environment. Times are
// the caller's millisecond ticks; messages and sounds are left in the game
// record for the screen to show and play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "rules/records.h"

namespace codebreaker {

struct Difficulty {
    int level = 0;
    int codeLength = 0;
    int maxAttempts = 0;
    std::string label;
};

// The data file: option sets, palette colour texts and difficulty tiers.
struct Data {
    std::vector<std::string> colorOptions;
    std::vector<std::string> numberOptions;
    std::vector<std::vector<std::string>> chinesePools;
    std::vector<std::string> colorMap;  // colour names or "#rrggbb", turned into colours by the screen
    std::vector<Difficulty> difficulties;
};

// The data file below the data directory, and its name as a refusal of what
// it holds gives it.
inline constexpr const char* kDataFile = "minigame/codebreaker_data.json";
inline constexpr const char* kDataFileName = "codebreaker_data.json";

// True only for a non-empty array of strings; `out` is emptied first and
// keeps what was appended before a non-string element.
bool readStringList(const nlohmann::json& value, std::vector<std::string>& out);
// Checks a parsed document (a discarded value reads as a syntax error) and
// fills `out`; false with the translated message in `error`.
bool parseData(const nlohmann::json& doc, const std::string& path, Data& out, std::string& error);
// Reads and parses the data file of the data directory.
bool loadData(Data& out, std::string* error);
// The size of the shortest option list (every set and every pool).
int smallestOptionList(const Data& data);

// The tier (1-based) and the assist mode a challenge gets from its context.
struct TierChoice {
    int tier = 1;
    bool novice = true;
};
TierChoice tierFor(int difficulty, int pos, int routeLength);
// Whether a game can start on `tier`: it must exist, and its code must fit
// every option list. False with the translated message in `error`.
bool checkTier(const Data& data, int tier, std::string& error);

enum OptionSet { kColourSet = 0, kNumberSet = 1, kChineseSet = 2 };
enum class FocusArea { Modes = 0, Toggle = 1, Tiers = 2, Slots = 3, Palette = 4, Actions = 5 };
enum Action { kSubmit = 0, kClearRow = 1, kNewRound = 2 };
enum class Tone { Dim, Good, Bad };

struct GuessRecord {
    std::vector<int> guess;
    int exact = 0;
    int partial = 0;
    std::vector<int> marks;  // 2 right slot, 1 in the code elsewhere, 0 absent
    bool operator==(const GuessRecord&) const = default;
};

// The status line: an i18n key filled with args, then a literal suffix.
struct Message {
    std::string key;
    std::vector<std::string> args;
    std::string suffix;
    Tone tone = Tone::Dim;
    bool empty() const { return key.empty(); }
};

inline constexpr std::uint32_t kFlashMs = 300;

struct Game {
    std::shared_ptr<const Data> data = std::make_shared<const Data>();  // shared by copies; never null
    core::CountedRng rng;
    int optionSet = kColourSet;
    int poolIndex = 0;
    int difficultyIndex = 1;
    int codeLength = 4;
    int maxAttempts = 8;
    bool novice = true;
    std::vector<int> secret;
    std::vector<int> guess;   // -1 empty
    std::vector<int> locked;  // -1 none
    std::vector<GuessRecord> history;
    int attempts = 0;
    bool gameOver = false;
    bool won = false;
    int activeSlot = 0;
    FocusArea focusArea = FocusArea::Slots;
    int focusIndex = 0;
    int flashSlot = -1;  // a slot ringed in warning
    int flashTier = -1;  // a refused tier button (1-based)
    std::uint32_t flashUntil = 0;
    std::uint32_t now = 0;
    Message message;
    // Sounds the last operations asked for, oldest first; the screen drains it.
    std::vector<std::string> sounds;
};

// A game on `tier` (which must exist) that opens its first round without
// the new-round message.
Game newGame(const Data& data, std::uint32_t seed, int tier, bool novice, int optionSet = kColourSet);

const std::vector<std::string>& activeOptions(const Game& game);
bool inGuess(const Game& game, int option);
bool isLockedValue(const Game& game, int option);
// True while the warning ring of a refused choice shows.
bool flashing(const Game& game);

void newRound(Game& game);
void newSecret(Game& game);
void chooseOption(Game& game, int index);
void selectSlot(Game& game, int slot);
void pressAction(Game& game, int action);
void submitGuess(Game& game);
GuessRecord evaluateGuess(const std::vector<int>& secret, const std::vector<int>& guess);
void toggleNovice(Game& game);
// False, with the tier button flashing and a message, for a tier that does
// not exist or whose code is longer than some option list.
bool selectDifficulty(Game& game, int tier);
void chooseOptionSet(Game& game, int set);
void update(Game& game, std::uint32_t ticks);

}  // namespace codebreaker

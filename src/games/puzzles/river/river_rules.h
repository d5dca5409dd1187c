#pragma once
// River crossing: ferry every role across without leaving a dangerous group
// alone. Plain records and free functions; no SDL, no clocks, no files.
//
// Roles are recognised by their canonical Chinese names (the names the level
// files hold), whatever the display language. Every role keeps an identity
// (its index in the starting roster), so two roles with the same name are
// never confused: moves name a place and an index in that place's list.
//
// Messages are built as Text records (i18n keys, literal and translated
// pieces); the screen turns them into the current language.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace river {

// A message: pieces concatenated in order. A Key piece is the i18n text of
// `value` filled with `args` as {p0}, {p1}, ...; a Translated piece passes a
// stored text through the translator; a Literal piece is shown as is.
struct Text {
    struct Piece {
        enum Kind { Literal, Translated, Key };
        Kind kind = Literal;
        std::string value;
        std::vector<Text> args;
        bool operator==(const Piece&) const = default;
    };
    std::vector<Piece> pieces;

    bool empty() const { return pieces.empty(); }
    bool operator==(const Text&) const = default;
    Text& operator+=(const Text& more);
    // A stable debugging form: keys in <>, translated text in [].
    std::string debug() const;
};
Text operator+(Text a, const Text& b);
Text literal(std::string s);
Text translated(std::string s);
Text key(std::string k, std::vector<Text> args = {});
Text number(long long n);

// Canonical role and place names.
namespace names {
inline constexpr const char* kWolf = "狼";
inline constexpr const char* kJackal = "豺";
inline constexpr const char* kSheep = "羊";
inline constexpr const char* kLamb = "羔";
inline constexpr const char* kCabbage = "菜";
inline constexpr const char* kVegetable = "蔬";
inline constexpr const char* kDog = "犬";
inline constexpr const char* kRower = "夫";
inline constexpr const char* kScholar = "仕";  // a keeper; promoted to a soldier on a direct trip
inline constexpr const char* kSoldier = "士";
inline constexpr const char* kAide = "佐";
inline constexpr const char* kSmallBoat = "舟";
inline constexpr const char* kNoIsland = "无岛";
inline constexpr const char* kIslet = "渚";
inline constexpr const char* kBigIsland = "岛";
}  // namespace names

inline constexpr int kShoreCapacity = 8;

struct Level {
    int id = 0;
    std::string name;
    std::vector<std::string> nearRoles;
    std::vector<std::string> farRoles;
    bool twoShores = false;
    std::string boatType;
    std::string islandType;
    std::string levelMessage;
    bool forceTransfer = false;
    bool dogCannotGoIsland = false;
    bool islandUseOnce = false;
    bool suppressionRule = false;
    bool warriorWolfNotAlone = false;
    bool warriorLast = false;
    bool dogFirst = false;
    bool upgradeWarrior = false;
    bool initialSeparation = false;
    int islandStayLimit = -1;
};

bool hasIsland(const Level& level);
int boatCapacity(const Level& level);
int islandCapacity(const Level& level);

// Reads one element of the levels array (position is 0-based). On failure
// writes the wrapped reason into `error` and returns false.
bool parseLevel(const nlohmann::json& element, int position, Level& level, Text& error);
// Reads a role list; on failure `error` is the label followed by the reason.
bool parseRoleList(const nlohmann::json& value, std::vector<std::string>& roles, Text& error, const Text& label);
// Reads the whole levels document (a non-empty array, unique ids).
bool parseLevels(const nlohmann::json& doc, const std::string& path, std::vector<Level>& levels, Text& error);
// Checks the solutions document (an object whose members are arrays).
bool checkSolutions(const nlohmann::json& doc, const std::string& path, Text& error);

enum class Place { NearShore = 0, Island = 1, FarShore = 2, Boat = 3 };
enum class StatusKind { Info = 0, Error = 1, Lose = 2, Win = 3 };

struct Role {
    std::string name;
    int id = 0;  // index in the starting roster; stable for the whole level
    bool operator==(const Role&) const = default;
};
using Group = std::vector<Role>;

struct Game {
    Level level;
    Group nearShore, island, farShore, boat;
    Place boatPlace = Place::NearShore;
    int crossings = 0;
    std::map<int, int> islandVisits;  // role id -> times set down on the island
    bool choosingDestination = false;
    std::vector<Place> destinations;
    bool finished = false;
    bool won = false;
    bool lost = false;
    Text resultText;
    Text status;
    StatusKind statusKind = StatusKind::Info;
    // Sounds the last operations asked for, oldest first; the screen drains it.
    std::vector<std::string> sounds;
};

Group& groupAt(Game& game, Place place);
const Group& groupAt(const Game& game, Place place);
Text placeName(const Level& level, Place place);
std::string placeCode(Place place);

Game newGame(const Level& level);
void resetLevel(Game& game);
// A tap on the role at `index` of `place`: board it, or set it down.
void toggleRole(Game& game, Place place, int index);
// A recorded step names a role only: the boat first, then the bank where the
// boat is docked, then the other places. False when no role has that name.
bool findForStep(const Game& game, const std::string& name, Place& place, int& index);
void sail(Game& game);
bool needsDestinationChoice(const Game& game, Place place);
void chooseDestination(Game& game, Place place);
// Empty when the group is safe.
Text dangerOf(const Level& level, const Group& group);
Text dangerOf(const Level& level, const std::vector<std::string>& names);
bool checkSafety(const Game& game, Text& where, Text& reason);
void evaluate(Game& game);

inline bool isOver(const Game& game) { return game.finished || game.lost; }
// Everything that makes a position (not the status line nor sounds).
std::string positionText(const Game& game);

// Recorded solutions.
struct DemoStep {
    enum Kind { ToggleRole = 0, Sail = 1, Choose = 2 };
    Kind kind = ToggleRole;
    std::string name;
    Place place = Place::NearShore;
};
// Steps of one level's solution array; `count` is the number of step objects.
std::vector<DemoStep> demoSteps(const nlohmann::json& solution, int& count);
// Plays one step as the demo does (a Choose only while a choice is pending).
void playStep(Game& game, const DemoStep& step);

// Solver: the fewest crossings that win from the game's position, and such a
// solution as demo steps (a Choose right after its Sail). -1 when none.
struct Solution {
    int crossings = -1;
    std::vector<DemoStep> steps;
};
Solution solve(const Game& from);
// The steps as a solutions-file array ("moveCharacter", "moveBoat", ...).
std::string recordSteps(const std::vector<DemoStep>& steps);

}  // namespace river

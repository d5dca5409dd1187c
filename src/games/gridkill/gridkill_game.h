#pragma once
// Grid-kill: a five-seat identity card battle. Seat 0 is the player and the
// lord; seats 1 to 4 are one loyal, two rebels and one spy, dealt at random
// and played by the computer. Card effects that others may answer wait on an
// operation stack (last in, first resolved); the one request the battle is
// waiting for is the pending prompt. The battle is a step machine: advance()
// makes one step (a computer answer, one operation, or one phase move).
//
// Plain records and free functions over a Game passed by reference; no
// clocks, devices or printing. All randomness comes from the game's counted
// generator, so a seed and the same actions replay the same battle.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/records.h"

namespace gridkill {

inline constexpr int kSeats = 5;
inline constexpr int kDeckSize = 108;
inline constexpr int kLogLimit = 60;
// The automatic continuation of an action stops after this many steps.
inline constexpr int kAutoRunSteps = 8000;

// One card; id -1 is no card (an empty slot, a failed draw, a two-card sha).
struct Card {
    int id = -1;
    std::string kind;
    int suit = 0;  // 0 spade, 1 heart, 2 club, 3 diamond
    int num = 0;   // 1..13
    std::string slot;    // equipment: "weapon", "armor", "horsePlus", "horseMinus"
    int range = 0;       // weapons: attack range
    std::string effect;  // equipment effect tag

    bool operator==(const Card&) const = default;
};

// One row of the equipment catalogue, without its kind.
struct EquipInfo {
    std::string slot;
    int range = 0;
    std::string effect;
};

struct Player {
    int hp = 4;
    int maxHp = 4;
    std::vector<Card> hand;   // in the order gained
    std::vector<Card> judge;  // delayed tricks, oldest first
    Card weapon;
    Card armor;
    Card horsePlus;
    Card horseMinus;
    bool dead = false;
    int shaUsed = 0;        // sha played this turn
    bool skipPlay = false;  // a "le" judgement took this turn's play phase

    // The weapon's effect, else the armour's; horses never count.
    bool hasEffect(const std::string& name) const;
    void clearEquipment();
};

// The card a player chose to take with guohe or shunshou.
struct Pick {
    std::string area;  // "hand", "equip" or "judge"
    std::string slot;  // with "equip"
    int index = -1;    // with "judge"
};

// One operation waiting on the stack; which fields a kind uses is noted at
// resolveOps.
struct Op {
    std::string kind;
    int actor = -1;
    int target = -1;
    int trickTarget = -1;
    int victim = -1;
    int step = 0;
    int amount = 0;
    int subject = -1;  // "damage": the cause (see Cause); "dying"/"discardTo": the seat
    int source = -1;
    int duelTarget = -1;
    int duelUser = -1;
    Card card;
    std::vector<int> seats;
    std::vector<int> asked;
    bool cancelled = false;
    bool targetTurn = true;
    bool virtualSha = false;
    std::optional<Pick> pick;
};

// Damage causes, as stored in a "damage" operation's subject.
enum Cause : int { kCauseSha = 0, kCauseNanman = 1, kCauseWanjian = 2, kCauseDuel = 3, kCauseShandian = 4 };

// The one request the battle waits for.
struct Prompt {
    std::string kind;  // "play", "shan", "sha", "tao", "wuxie", "discard"
    int actor = 0;
    int source = -1;
    int trickTarget = -1;
    int dyingSeat = 0;
    int count = 0;
    Card card;
    bool forSha = false;
    bool duel = false;
    bool jiedao = false;
    int victim = -1;
    int jiedaoUser = -1;
    int cause = 0;
    bool canBagua = false;
    bool canZhangba = false;
    bool resume = false;
    std::shared_ptr<Op> op;  // the duel to resume, its turn flipped
};

struct LogEvent {
    std::string key;
    int a = 0;
    int b = 0;

    bool operator==(const LogEvent&) const = default;
};

struct Game {
    explicit Game(std::uint32_t seed);

    core::CountedRng rng;
    std::vector<Card> drawPile;  // top is the last card
    std::vector<Card> discardPile;
    std::vector<Card> table;  // cards in play
    std::array<Player, kSeats> players{};
    std::array<std::string, kSeats> identity{};
    std::array<std::string, kSeats> marks{};  // the player's guesses
    int turn = 0;
    std::string phase = "judge";  // "judge", "draw", "play", "discard", "end"
    int turnNo = 0;
    Prompt pending;
    bool hasPending = false;
    std::vector<Op> ops;  // the last is resolved first
    std::vector<LogEvent> log;
    bool over = false;
    std::string winner;  // "lord", "rebel" or "spy" once over
};

// ---- cards, records and small helpers ----

inline bool isSeat(int s) { return s >= 0 && s < kSeats; }
inline bool isAlive(const Game& g, int s) { return isSeat(s) && !g.players[static_cast<std::size_t>(s)].dead; }

// The deck card with this id (0..107), or the empty card.
Card deckCard(int id);
// The catalogue row of an equipment kind, or null.
const EquipInfo* equipmentInfo(const std::string& kind);
// Hand, the equipment present, then the judge area.
std::vector<Card> allCards(const Player& player);
std::vector<Card> cardsOfKind(const Game& g, int seat, const std::string& kind);
// The next living seat after `seat`; the seat itself when nobody else lives.
int nextAlive(const Game& g, int seat);
bool removeCard(std::vector<Card>& cards, int id, Card* out = nullptr);
void takeFromTable(Game& g, const Card& card);
void discardCard(Game& g, const Card& card);
void logEvent(Game& g, const std::string& key, int a, int b);
void pushOp(Game& g, const Op& op);
void setPending(Game& g, const Prompt& prompt);
// The hand card kind that answers a prompt kind: "sha", "tao", "wuxie", else "shan".
std::string wantedKind(const std::string& promptKind);
// Every key the battle writes to its log.
const std::vector<std::string>& logKeys();
// A virtual sha: two hand cards used as one, without colour.
Card virtualSha();
// A "damage" operation: `amount` health from `target`, caused by `source`
// (-1 none) with `card`, for the given Cause.
Op damageOp(int source, int target, int cause, const Card& card, int amount = 1);

// ---- set-up and the draw pile ----

Game newGame(std::uint32_t seed);
// The top of the draw pile (the discard pile reshuffled in when it is empty),
// or the empty card when both are empty.
Card drawCard(Game& g);
void drawCards(Game& g, int seat, int n, bool silent);

// ---- turn flow ----

// 2 over, 1 the player must answer, 0 one step made.
int advance(Game& g);
bool runPhase(Game& g);
void judgePhase(Game& g, int seat);

// ---- the operation stack and effects ----

void resolveOps(Game& g);
void applyDamage(Game& g, const Op& op);
void trickEffect(Game& g, int user, const Card& card, int target, const std::optional<Pick>& pick);
bool takePicked(Game& g, int seat, const Pick& pick, Card& out);
bool baguaJudge(Game& g, int seat);
void onDeath(Game& g, int seat, int killer);
void checkWin(Game& g);

// ---- the player's actions (seat 0) ----
// Each returns false and changes nothing when refused. With autoRun the
// battle then continues by itself until the player must act again.

bool playCard(Game& g, int cardId, int target, const std::optional<Pick>& pick = std::nullopt,
              bool autoRun = false);
bool playTwoAsSha(Game& g, const std::vector<int>& ids, int target, bool autoRun = false);
bool endPlay(Game& g, bool autoRun = false);
bool discardCards(Game& g, const std::vector<int>& ids, bool autoRun = false);
// -1 declines.
bool respondCard(Game& g, int cardId, bool autoRun = false);
bool respondZhangba(Game& g, const std::vector<int>& ids, bool autoRun = false);
bool useBagua(Game& g, bool autoRun = false);
// checkWin, then up to kAutoRunSteps steps until the player must act or the
// battle is over.
void autoContinue(Game& g);

// ---- card use and prompt answers (any seat) ----

// False, with nothing changed, when the card is not in the seat's hand.
bool useCard(Game& g, int seat, const Card& card, int target, const std::optional<Pick>& pick);
void answerPrompt(Game& g, const Prompt& prompt, const Card& card, bool hasCard);
void markAttacker(Game& g, int attacker, int target);
void resumeAfterSha(Game& g, const Prompt& prompt, int seat);

// ---- distance, range and targets ----

int distance(const Game& g, int from, int to);
int attackRange(const Player& player);
bool inAttackRange(const Game& g, int from, int to);
// Seats in ascending order; for jiedao holder * 5 + victim.
std::vector<int> validTargets(const Game& g, int seat, const Card& card);
bool canPlay(const Game& g, int seat, const Card& card);
bool hasZhangba(const Game& g, int seat);
bool canUseZhangba(const Game& g, int seat);
std::vector<int> playableCards(const Game& g, int seat);
// Targets the player's playCard accepts: validTargets, plus -1 for
// equipment and for cards aimed only at their user.
bool acceptsTarget(const Game& g, int seat, const Card& card, int target);

// ---- table queries and identity marks ----

struct PickOption {
    std::string area;
    std::string slot;
    int index = -1;
    Card card;
    int handCount = 0;

    Pick pick() const { return Pick{area, slot, index}; }
};

std::string identityOf(const Game& g, int seat);
std::string shownIdentity(const Game& g, int seat);
bool cycleMark(Game& g, int seat);
std::vector<PickOption> pickList(const Game& g, int seat);
const Card* findCard(const Game& g, int id);
std::string suitSymbol(int suit);
bool isRedSuit(int suit);
std::string numberText(int num);
void shufflePile(std::vector<Card>& cards, Game& g);
int keepValue(const Card& card);
// The ids of the n cards a seat parts with first: lowest keep value, ties in hand order.
std::vector<int> lowestCards(const std::vector<Card>& hand, int n);

// ---- whole-state views ----

// A deterministic text of the whole battle: equal texts, equal battles.
std::string describe(const Game& g);
// Empty when the battle is sound; else what is wrong (a card lost or
// doubled, equipment in the wrong slot, a dead seat holding cards, ...).
std::string audit(const Game& g);

}  // namespace gridkill

#pragma once
// Dongbei mahjong, the parts that read a hand rather than a table: ready forms
// and their waits, the requirements a hand must meet before its seat may
// declare ting, the win check with the bao tile as a wildcard, the kaDang
// wait, and the payments of a settled win. The ready-form helpers serve the
// Dalian rules too. Pure functions over plain records; the hand flow fills a
// ScoreInput from its table and copies the result back.
#include <array>
#include <string>
#include <vector>

#include "games/mahjong/common/hand_shapes.h"
#include "games/mahjong/common/tiles.h"

namespace mahjong::db {

// The fan keys a Dongbei win may carry.
inline constexpr const char* kPingHuKey = "fan.db.pingHu";
inline constexpr const char* kSelfDrawKey = "fan.db.selfDraw";
inline constexpr const char* kMoBaoKey = "fan.db.moBao";
inline constexpr const char* kBaoZhongBaoKey = "fan.db.baoZhongBao";
inline constexpr const char* kKaDangKey = "fan.db.kaDang";

// ---- Ready forms (shared with the Dalian rules) ----------------------------

// Tiles a form of 13 - 3 x meldCount tiles must hold.
int formSize(int meldCount);
// Every reading of `form` plus `tile` as a pair and 4 - meldCount melds.
std::vector<MeldSplit> decomposeForm(const std::vector<int>& form, int tile, int meldCount);
// The tile ids 0..33, ascending, that complete the form; unseen copies are
// not counted.
std::vector<int> formWaits(const std::vector<int>& form, int meldCount);
// The ready forms of a hand: the hand itself when it has formSize tiles and
// waits on something; with one tile more, the hand less each tile in hand
// order that leaves a wait (equal forms may repeat).
std::vector<std::vector<int>> readyForms(const std::vector<int>& hand, int meldCount);
// Hand tiles, in hand order, whose discard leaves a form with a wait.
std::vector<int> tingDiscards(const std::vector<int>& hand, int meldCount);
// The sorted union of the waits of all ready forms.
std::vector<int> tingList(const std::vector<int>& hand, int meldCount);
// Whether a seat that has declared ting may discard `tile`: the tile is in
// hand, and when the hand is a full one (14 counting 3 per meld) what is left
// still waits on something.
bool keepsTing(const std::vector<int>& hand, int meldCount, int tile);

// A seat's hand is closed when it has no meld other than concealed kongs.
bool isClosed(const std::vector<Meld>& melds);
// Helpers of the ting requirements, over the form and the seat's melds.
bool hasChowShape(const std::vector<int>& form, const std::vector<Meld>& melds);
// Which of the three suits appear among the form and the meld tiles.
int suitsPresent(const std::vector<int>& form, const std::vector<Meld>& melds);

// A rule set's ting requirements for a ready form of a seat with these melds.
using TingRequirements = bool (*)(const std::vector<Meld>& melds, const std::vector<int>& form);
// Some ready form of the hand meets the requirements.
bool anyFormMeets(const std::vector<int>& hand, const std::vector<Meld>& melds, TingRequirements meets);
// Hand tiles, in hand order, whose discard leaves a form that waits and meets
// the requirements (only for a hand with one tile over its form size).
std::vector<int> discardsMeeting(const std::vector<int>& hand, const std::vector<Meld>& melds,
                                 TingRequirements meets);

// ---- Dongbei ting ------------------------------------------------------------

// The requirements a ready form must meet before its seat may declare: more
// than 3 tiles, an open hand, two suits, a terminal or the red dragon, and a
// pung shape with a chow shape, or two pairs.
bool meetsTingRequirements(const std::vector<Meld>& melds, const std::vector<int>& form);
// Some ready form of the hand meets the requirements.
bool canDeclareTing(const std::vector<int>& hand, const std::vector<Meld>& melds);
// Hand tiles, in hand order, whose discard leaves a form that waits and meets
// the requirements: the discards a declaring seat may choose from.
std::vector<int> declaringDiscards(const std::vector<int>& hand, const std::vector<Meld>& melds);

// ---- Win check and settlement ------------------------------------------------

// Everything the win check and the payment read about one win.
struct ScoreInput {
    int seat = 0;
    int from = 0;                 // the discarder or robbed seat; the winner when self-drawn
    int dealer = 0;
    std::vector<int> concealed;   // the winner's hand; a self-drawn win holds its drawn tile here
    std::array<std::vector<Meld>, kSeats> melds;  // every seat's declared melds
    int winTile = kNoTile;        // the discard, the robbed tile, or the drawn tile when self-drawn
    bool selfDrawn = false;
    bool robKong = false;
    bool afterKong = false;       // the winning draw replaced a kong
    int baoTile = kNoTile;
    int baoSwapCount = 0;
    std::array<bool, kSeats> tingDeclared{};
};

// The outcome of a win check. The Dalian rules store jiaHu, moBao and
// chongBao in the three flags.
struct WinCheck {
    bool ok = false;
    std::string reason;  // "badSeat", "noBaoTing", "noTile", "notAShape"; empty when ok
    int baseFan = 0;
    int multiplier = 1;
    int total = 0;
    std::string fanKey;
    std::string winKind;
    bool kaDang = false;
    bool moBao = false;
    bool baoZhongBao = false;
    std::vector<FanEntry> fans;
    int readingKind = kStandardReading;
    int pairTile = kNoTile;
    std::vector<MeldShape> melds;  // the first reading, without the declared melds

    bool operator==(const WinCheck&) const = default;
};

// One settled win (the Dalian rules use the same record).
struct WinRecord {
    int seat = 0;
    int from = 0;
    bool selfDrawn = false;
    bool robKong = false;
    int tile = kNoTile;
    int total = 0;
    int baseFan = 0;
    int multiplier = 1;
    std::string fanKey;
    std::string winKind;
    bool kaDang = false;
    bool moBao = false;
    bool baoZhongBao = false;
    int baoTile = kNoTile;
    int baoSwapCount = 0;
    std::array<int, kSeats> delta{};
    std::array<int, kSeats> payment{};
    std::array<int, kSeats> scoresAfter{};
    std::vector<FanEntry> fans;
};

// Every fan key of the rule set, in the order of its fan table.
const std::vector<std::string>& fanKeys();

// The natural readings of the winner's hand with the winning tile (already in
// hand when self-drawn): a pair and the melds the declared ones leave.
std::vector<MeldSplit> decompose(const ScoreInput& input);
// With one bao copy of the hand standing for any tile id except `excluded`
// ones, the readings of the first id that gives some; none when no id does.
std::vector<MeldSplit> baoReadings(const std::vector<int>& hand, int meldCount, int bao,
                                   const std::vector<int>& excluded);
// A wait on `tile` alone between its two neighbours, with the hand (less one
// copy of the tile when self-drawn) of formSize tiles.
bool isKaDang(const std::vector<int>& hand, int meldCount, int tile, bool selfDrawn);
// Steps common to both rule sets: the reasons, the winning tile and the
// readings (natural, else bao ones on a self-drawn bao tile; moBao set then).
// `excluded` lists the ids the bao wildcard may not stand for.
WinCheck checkShape(const ScoreInput& input, const std::vector<int>& excluded);
// The Dongbei win check.
WinCheck checkWin(const ScoreInput& input);
// What each seat pays for a win that passed its check (0 for the winner).
std::array<int, kSeats> payments(const ScoreInput& input, const WinCheck& win);
// The record of a win with the given payments, applied to `scores`: the
// winner gains what the others pay.
WinRecord recordWin(const ScoreInput& input, const WinCheck& win, const std::array<int, kSeats>& pay,
                    std::array<int, kSeats>& scores);
// The record of a win: the payments applied to `scores`. The check must be ok.
WinRecord settle(const ScoreInput& input, const WinCheck& win, std::array<int, kSeats>& scores);
// The winner deals next; after a washout the dealer keeps the deal.
int nextDealer(int dealer, int winner, bool noWinner);

}  // namespace mahjong::db

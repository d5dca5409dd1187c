#pragma once
// Dalian mahjong, the parts that read a hand rather than a table: its own ting
// requirements, which claims a discard offers, the closed wait (jiaHu), the
// ten additive fans and the payments of 2^(T-1), doubled for a closed payer
// and capped at 1000. The ready forms, the records and the bao wildcard are
// the Dongbei ones. The records are shared, so argument lookup also finds the
// Dongbei namesakes: call these qualified (dl::checkWin).
#include <array>
#include <string>
#include <vector>

#include "games/mahjong/db/db_rules.h"

namespace mahjong::dl {

using db::ScoreInput;
using db::WinCheck;
using db::WinRecord;

inline constexpr int kPaymentCap = 1000;

// The fan keys, in the order a win lists them.
inline constexpr const char* kBaseKey = "fan.dl.base";
inline constexpr const char* kSelfDrawKey = "fan.dl.selfDraw";
inline constexpr const char* kFangPaoKey = "fan.dl.fangPao";
inline constexpr const char* kJiaHuKey = "fan.dl.jiaHu";
inline constexpr const char* kMoBaoKey = "fan.dl.moBao";
inline constexpr const char* kChongBaoKey = "fan.dl.chongBao";
inline constexpr const char* kDealerKey = "fan.dl.dealer";
inline constexpr const char* kThreeClosedKey = "fan.dl.threeClosed";
inline constexpr const char* kKongBloomKey = "fan.dl.kongBloom";
inline constexpr const char* kRobKongKey = "fan.dl.robKong";

const std::vector<std::string>& fanKeys();

// More than 3 tiles, an open hand, all three suits, a terminal or an honour,
// a pung shape (two copies of a dragon count) and a chow shape.
bool meetsTingRequirements(const std::vector<Meld>& melds, const std::vector<int>& form);
bool canDeclareTing(const std::vector<int>& hand, const std::vector<Meld>& melds);
// Hand tiles whose discard leaves a ready form meeting the requirements.
std::vector<int> declaringDiscards(const std::vector<int>& hand, const std::vector<Meld>& melds);

// A concealed kong needs a meld that is not a concealed kong.
bool mayConcealKong(const std::vector<Meld>& melds);

// Pung and kong claims a hand may make on a discard: no seat that has
// declared ting claims, and a dragon is never punged (three copies still
// allow the kong).
struct DiscardClaims {
    bool canPung = false;
    bool canKong = false;
};
DiscardClaims discardClaims(const std::vector<int>& hand, int tile, bool tingDeclared);

// A wait on the winning tile alone, closed between its neighbours or on the
// 3 or 7 at the edge of a 1-2 or 8-9.
bool isJiaHu(const std::vector<int>& hand, int meldCount, int tile, bool selfDrawn);
// The Dalian win check: the bao wildcard may stand for any other tile id.
WinCheck checkWin(const ScoreInput& input);
// min(2^(T - 1), 1000) from an open payer, min(2^T, 1000) from a closed one;
// the discarder alone pays a discard win, the three others a self-drawn or
// robbed-kong win.
int paymentFor(int total, bool closedPayer);
std::array<int, kSeats> payments(const ScoreInput& input, const WinCheck& win);
WinRecord settle(const ScoreInput& input, const WinCheck& win, std::array<int, kSeats>& scores);
// The dealer keeps the deal after a washout or its own win; otherwise the
// seat after the dealer deals, whoever won.
int nextDealer(int dealer, int winner, bool noWinner);

}  // namespace mahjong::dl

#pragma once
// Surnames and given names of new family members, from surnames.json and
// name_data.json. Every draw comes from the caller's counted generator, in a
// fixed order, so a generator replayed by seed and count gives the same names.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/game_rules.h"
#include "rules/records.h"

namespace core {

// The characters milk names take besides the data's: the birth-rank
// characters (the tenth child is "幺", the youngest) and the nickname
// prefixes and suffixes. The script tables' generator lists them too
// (tools/s2t/seeds.json, "milkNameParts").
inline constexpr const char* kMilkRankChars[10] = {"大", "二", "三", "四", "五", "六", "七", "八", "九", "幺"};
inline constexpr const char* kNicknamePrefixes[4] = {"阿", "小", "大", "老"};
inline constexpr const char* kNicknameSuffixes[4] = {"儿", "子", "宝", "贝"};

// A full name: a surname (never empty) and a given name ("文" when the name
// tables give nothing).
PersonName personNameGenerate(const GameRules& rules, bool female, CountedRng& rng);

// A surname other than `excluded` (empty: no exclusion). Half of the draws
// take a common single surname weighted toward the most frequent; the rest go
// to the minority, ancient and double groups. Without any candidate: the
// excluded surname itself, else "王", with no draw.
std::string surnameGenerate(const GameRules& rules, const std::string& excluded, CountedRng& rng);

// A given name in a style ("温柔", "刚强", "乳名", "时间", "出生地", ...);
// empty when the tables give nothing. `birthRank` (0 for the eldest,
// negative for none) is used by the milk-name style only.
std::string givenNameGenerate(const GameRules& rules, bool female, int birthRank, const std::string& style,
                              CountedRng& rng);

// Helpers of the naming rules, exposed for the naming screens and tests.
std::string pickRandomString(const nlohmann::json& value, CountedRng& rng);
std::vector<std::string> surnameGroup(const GameRules& rules, const std::string& group);
const nlohmann::json& nameList(const GameRules& rules, bool female, const std::string& style);
std::string addDirectionWord(const GameRules& rules, const std::string& name, CountedRng& rng);

}  // namespace core

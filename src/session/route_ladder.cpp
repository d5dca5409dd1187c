// The route ladder: lengths, titles and levels of positions, dice moves and
// salaries, all read from the rule documents.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "data/numbers.h"
#include "rules/career_rules.h"
#include "session/game_session.h"

namespace core {

using nlohmann::json;

// Turns a route id and an index on it into titles, levels, dice moves and pay. The route's length
// is the gate: 0 stands for an unknown route, and lookups that start from a route then answer 0 or
// an empty title instead of throwing. A title leads to a level, and the level picks the base pay.
// Range limits in the dice table can be plain numbers or formulas over the length, so one table
// can serve routes of different sizes. Random draws come from the generator the caller passes in.
int timesFloorDiv(const json& amount, int routeLength) {
    if (amount.is_number()) return jsonToInt(amount);
    if (!amount.is_object()) return 0;
    const double len = static_cast<double>(routeLength);
    if (auto it = amount.find("div"); it != amount.end()) {
        const double d = it->get<double>();
        return d == 0.0 ? 0 : floorToInt(len / d);
    }
    if (auto it = amount.find("mul"); it != amount.end()) return floorToInt(it->get<double>() * len);
    // Divides before multiplying: for length 10, [2, 4] gives floor(10 / 4) * 2 = 4, while
    // multiplying first would give 5.
    if (auto it = amount.find("timesFloorDiv"); it != amount.end()) {
        if (!it->is_array() || it->size() < 2) return 0;
        const long long a = jsonToInt((*it)[0]);
        const long long b = jsonToInt((*it)[1]);
        if (b == 0) return 0;
        long long q = routeLength / b;
        if ((routeLength % b != 0) && ((routeLength < 0) != (b < 0))) --q;  // floor, not truncation
        return saturateInt(q * a);
    }
    return 0;
}

int GameSession::routeLength(const std::string& id) const {
    const json& routes = rules.routes;
    if (!routes.is_object()) return 0;
    auto it = routes.find(id);
    if (it == routes.end() || !it->is_array()) return 0;
    return saturateInt(static_cast<long long>(it->size()));
}

std::string GameSession::positionTitle(const std::string& id, int index) const {
    const int n = routeLength(id);
    if (n <= 0) return {};
    // An index outside the route reads the nearest end: with 10 titles, -1 reads entry 0 and 12
    // reads entry 9.
    const int i = std::clamp(index, 0, n - 1);
    return rules.routes.at(id).at(static_cast<std::size_t>(i)).get<std::string>();
}

// Returns -1 for no level, so callers test for >= 0. std::stoi stops at the first non-digit, so
// "3a" reads as 3.
int GameSession::titleLevel(const std::string& positionTitle) const {
    const json& descriptions = rules.official_descriptions;
    if (!descriptions.is_object()) return -1;
    auto it = descriptions.find(positionTitle);
    if (it == descriptions.end() || !it->is_array() || it->size() <= 1 || !(*it)[1].is_string()) return -1;
    try {
        return std::stoi((*it)[1].get<std::string>(), nullptr, 10);
    } catch (const std::exception&) {
        return -1;
    }
}

int GameSession::positionLevel(const std::string& id, int position) const {
    const int len = routeLength(id);
    if (len <= 0) return 0;
    const int lvl = titleLevel(positionTitle(id, position));
    return officialLevelFor(rules.career_rules, id, position, len, lvl >= 0, std::max(lvl, 0));
}

// The first entry matching both route and range decides, even if it lacks the outcome's key, so an
// entry for one route must precede a null-route entry covering the same positions. Ranges are
// half-open: at length 10, min {"div": 2} with a null max covers 5 to 9.
int GameSession::diceMoves(const std::string& id, int position, int outcome) const {
    const int len = routeLength(id);
    if (len <= 0) return 0;
    const std::string key = statName(outcome);
    const json& diceRules = rules.dice_rules;
    if (!diceRules.is_array()) return 0;
    for (const json& entry : diceRules) {
        const json& r = entry.at("route");
        if (!(r.is_null() || (r.is_string() && r.get_ref<const std::string&>() == id))) continue;
        const int lo = timesFloorDiv(entry.at("min"), len);
        const json& maxAmount = entry.at("max");
        const int hi = maxAmount.is_null() ? len : timesFloorDiv(maxAmount, len);
        if (!(lo <= position && position < hi)) continue;
        const json& moves = entry.at("moves");
        if (moves.is_object()) {
            auto it = moves.find(key);
            if (it != moves.end()) return jsonToInt(*it);
        }
        return 0;
    }
    return 0;
}

GameSession::MoveResult GameSession::moveAlongRoute(const std::string& id, int& position, int outcome) const {
    MoveResult m;
    m.outcome = outcome;
    m.moves = diceMoves(id, position, outcome);
    m.fromPos = position;
    m.fromTitle = positionTitle(id, position);
    const int len = routeLength(id);
    // The clamp limits the position but not m.moves: from 8 on a route of 10, 5 moves end at 9 and
    // moves stays 5.
    if (len > 0) position = std::clamp(addSaturating(position, m.moves), 0, len - 1);
    m.toPos = position;
    m.toTitle = positionTitle(id, position);
    return m;
}

double GameSession::salaryForStep(const std::string& id, int position, CountedRng& generator) const {
    if (routeLength(id) <= 0) return 0.0;
    const std::string positionName = positionTitle(id, position);
    const int lvl = titleLevel(positionName);
    // A title without a level falls back to the position as the table key.
    const int levelKey = lvl >= 0 ? lvl : position;
    const json& scale = rules.salary_scale;
    // at() throws without a "default" table, even if the route has its own.
    const json* table = &scale.at("default");
    if (auto it = scale.find(id); it != scale.end() && it->is_object()) table = &*it;
    double base = 0.0;
    if (table->is_object()) {
        auto it = table->find(std::to_string(levelKey));
        if (it != table->end() && it->is_number()) base = it->get<double>();
    }
    const PosZeroRandomResult r =
        salaryApplyPosZeroRandom(rules.career_rules, base, position, positionName, generator.source());
    return r.error.empty() ? r.salary : 0.0;
}

// Base pay is worked out first because both steps share one generator, and swapping them would
// change which draws each gets. The bonus starts from the unrounded pay; *baseSalary gets the
// floored one, even when the bonus step fails and 0 is returned.
int GameSession::salaryWithBonus(const std::string& id, int position, int outcome, CountedRng& generator,
                                 int* baseSalary) const {
    const double s = salaryForStep(id, position, generator);
    if (baseSalary) *baseSalary = floorToInt(s);
    const SalaryBonusResult r = salaryApplyDiceBonus(rules.career_rules, s, statName(outcome), generator.source());
    return r.error.empty() ? r.salary : 0;
}

std::vector<CareerPosition> GameSession::currentGenerationPositions() const {
    std::vector<CareerPosition> out;
    for (const CareerPoint& p : careerHistory) {
        if (p.generation != generation) continue;
        std::string t = positionTitle(p.route, p.posIndex);
        // An unknown route yields an empty title, which is replaced here.
        if (t.empty()) t = "白丁";
        out.push_back({p.route, std::move(t), p.posIndex, p.routeLength, p.year});
    }
    return out;
}

}  // namespace core

// The evaluation label of a life: ordered rules over the four stats.
#include <cmath>
#include <stdexcept>

#include "data/game_rules.h"
#include "rules/genealogy_rules.h"

namespace core {

using nlohmann::json;

namespace {

// Tests one condition, either a chance, a distance between two terms or a plain comparison. The
// chance form is looked for first and ignores other keys; it is the one form that draws, and it
// holds when the draw is below the chance.
bool genealogyCondition(const json& cond, const std::map<std::string, double>& vars, const RandomSource& random,
                        int& draws) {
    if (cond.contains("chance")) {
        const double chance = cond.at("chance").get<double>();
        ++draws;
        return random() < chance;
    }
    double left = 0.0, right = 0.0;
    // This form compares |a - b| with the "than" term, so the order of the two terms does not
    // matter.
    if (cond.contains("diff")) {
        const json& diff = cond.at("diff");
        const double a = genealogyTermValue(diff.at(0), vars);
        const double b = genealogyTermValue(diff.at(1), vars);
        left = std::fabs(a - b);
        right = genealogyTermValue(cond.at("than"), vars);
    } else {
        left = genealogyTermValue(cond.at("lhs"), vars);
        right = genealogyTermValue(cond.at("rhs"), vars);
    }
    return genealogyCompare(cond.at("op").get<std::string>(), left, right);
}

}  // namespace

// A term is mult x value + add, with 1 and 0 as defaults: zang 10 with mult 2 and add 5 gives 25.
// In a "__sum" each inner term applies its own mult and add first, then the outer pair applies to
// the sum.
double genealogyTermValue(const json& term, const std::map<std::string, double>& vars) {
    const std::string var = term.value("var", std::string());
    double x = 0.0;
    if (var == "const") {
        x = term.value("value", 0.0);
    } else if (var == "__sum") {
        for (const json& t : term.at("terms")) x += genealogyTermValue(t, vars);
    } else {
        auto it = vars.find(var);
        if (it == vars.end()) throw std::runtime_error("genealogy: unknown term var '" + var + "'");
        x = it->second;
    }
    return term.value("mult", 1.0) * x + term.value("add", 0.0);
}

// Equality is exact, with no tolerance for rounding in terms that carry fractional factors.
bool genealogyCompare(const std::string& op, double left, double right) {
    if (op == "gt") return left > right;
    if (op == "ge") return left >= right;
    if (op == "lt") return left < right;
    if (op == "le") return left <= right;
    if (op == "eq") return left == right;
    if (op == "ne") return left != right;
    throw std::runtime_error("genealogy: unknown op '" + op + "'");
}

// Walks the rules in data order. Clauses of anyOf are alternatives, while the conditions inside a
// clause must all hold.
GenealogyEvaluation genealogyEvaluate(const GenealogyRuleSet& rules, int de, int cai, int gong, int zang,
                                      const RandomSource& random) {
    GenealogyEvaluation out;
    const json* d = rules.genealogyData;
    if (!documentPresent(d) || !d->is_object() || !d->contains("evaluation") || !d->at("evaluation").is_object() ||
        !d->at("evaluation").contains("rules")) {
        out.error = "genealogy_data.json 缺少 evaluation.rules";
        return out;
    }
    const json& evaluation = d->at("evaluation");
    // zang is left out of the total and enters through net: 30, 20 and 30 with zang 15 give total
    // 80 and net 65.
    const double total = static_cast<double>(de) + cai + gong;
    const std::map<std::string, double> vars = {
        {"de", de},           {"cai", cai},          {"gong", gong},
        {"zang", zang},       {"total", total},      {"net", total - zang},
        {"maxScore", evaluation.value("maxPossibleScore", 94.0)},
    };
    for (const json& rule : evaluation.at("rules")) {
        // A fallback rule ends the search at once, so rules listed after it are not reached.
        if (rule.value("fallback", false)) {
            out.label = rule.value("label", std::string());
            return out;
        }
        for (const json& clause : rule.at("anyOf")) {
            bool holds = true;
            // The clause ends at its first failed condition, so a chance placed after other
            // conditions draws only when those hold. Draws made by failed clauses stay in the
            // count. A clause without conditions holds.
            for (const json& cond : clause) {
                if (!genealogyCondition(cond, vars, random, out.draws)) {
                    holds = false;
                    break;
                }
            }
            if (holds) {
                out.label = rule.value("label", std::string());
                return out;
            }
        }
    }
    // The label stays empty here, but the draws already made are still reported.
    out.error = "genealogy: evaluation rules have no fallback";
    return out;
}

}  // namespace core

#pragma once
// The family record (家谱): the paragraph of each generation, the special
// postings it quotes, the evaluation label of a life and the short category
// labels of the record (genealogy_data.json, posthumous_titles.json).
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

// Either document may be absent (null pointer or JSON null).
struct GenealogyRuleSet {
    const nlohmann::json* genealogyData = nullptr;     // genealogy_data.json
    const nlohmann::json* posthumousTitles = nullptr;  // posthumous_titles.json
};

struct GenealogyContext {
    std::string route;
    int titleLevel = 0;  // official level of the highest position, 0 when none
    std::string title;   // honour title, may be empty
    std::string hereditaryRankText;
    int prevServedEmperors = -1;  // the previous generation's count, -1 when none
    int victoryGeneration = 0;    // the generation that completed the route, else 0
};

struct GenealogyEvaluation {
    std::string label;
    int draws = 0;
    std::string error;
};

using GenealogyParams = std::vector<std::pair<std::string, std::string>>;

// The paragraph of one generation in the current UI language; empty without
// the "description" rules. No draw.
std::string genealogyDescribe(const GenealogyRuleSet& rules, const GenealogyRecord& record,
                              const GenealogyContext& context);
// The special-position lines of a posting, in the order of its places.
std::vector<std::string> genealogySpecialPositions(const GenealogyRuleSet& rules, const PostingPlaces& postings);

// The template translated, then "{pN}" filled from the first pair of that
// name; unknown placeholders stay as written, inserted values are not re-read.
std::string genealogyFill(const std::string& tmpl, const GenealogyParams& params);
std::string genealogyFill(const std::string& tmpl, const std::string& p0);
std::string genealogyFill(const std::string& tmpl, int p0);
// Every alternative of "a|b|c" replaced, in pattern order.
std::string genealogyStripAlternatives(const std::string& text, const std::string& pattern,
                                       const std::string& replacement);

// The evaluation label: the first rule whose condition holds. Only chance
// conditions draw. Unknown variables and operators throw std::runtime_error.
GenealogyEvaluation genealogyEvaluate(const GenealogyRuleSet& rules, int de, int cai, int gong, int zang,
                                      const RandomSource& random);
double genealogyTermValue(const nlohmann::json& term, const std::map<std::string, double>& variables);
bool genealogyCompare(const std::string& op, double left, double right);

// Record labels, untranslated; empty without their section.
std::string genealogyItemsLabel(const GenealogyRuleSet& rules, int count, bool inheritable);
std::string genealogyLifespanLabel(const GenealogyRuleSet& rules, int age, const std::string& deathDescription);
std::string genealogyPosthumousLabel(const GenealogyRuleSet& rules, const std::string& posthumousTitle);
std::string genealogyWealthLabel(const GenealogyRuleSet& rules, int wealth);
std::string genealogyTenureLabel(const GenealogyRuleSet& rules, int posIndex, int routeLength);

}  // namespace core

// Short category labels of a family record: lifespan, posthumous title,
// wealth, heirlooms and tenure.
#include "data/game_rules.h"
#include "data/numbers.h"
#include "rules/genealogy_rules.h"

namespace core {

using nlohmann::json;

namespace {

// Returns a pointer into the loaded document, not a copy, so it is valid as long as that document
// is. A null result makes each label function below return an empty string.
const json* genealogySection(const GenealogyRuleSet& rules, const char* key) {
    const json* d = rules.genealogyData;
    if (!documentPresent(d) || !d->is_object() || !d->contains(key)) return nullptr;
    return &d->at(key);
}

}  // namespace

// The first band whose minimum is reached wins, so the bands must run from high to low: with
// minimums 10, 5 and 1, a count of 7 takes the second. The fallback serves counts below every
// band.
std::string genealogyItemsLabel(const GenealogyRuleSet& rules, int count, bool inheritable) {
    const json* items = genealogySection(rules, "items");
    if (!items) return std::string();
    if (count <= 0) return items->at("none").get<std::string>();
    const char* key = inheritable ? "inheritable" : "nonInheritable";
    for (const json& band : items->at(key)) {
        if (jsonToInt(band.at("min")) <= count) return band.at("label").get<std::string>();
    }
    return items->at("fallback").at(key).get<std::string>();
}

std::string genealogyLifespanLabel(const GenealogyRuleSet& rules, int age, const std::string& deathDescription) {
    const json* life = genealogySection(rules, "lifespan");
    if (!life) return std::string();
    // The cause of death takes precedence over age. The first entry with a text found anywhere in
    // the description decides, and a description that matches nothing falls through to the age
    // bands.
    if (!deathDescription.empty()) {
        for (const json& entry : life->at("deathReasons")) {
            for (const json& text : entry.at("contains")) {
                if (deathDescription.find(text.get_ref<const std::string&>()) != std::string::npos)
                    return entry.at("label").get<std::string>();
            }
        }
    }
    // Ages are inclusive minimums, so the oldest band has to come first.
    for (const json& band : life->at("ageBands")) {
        if (age >= jsonToInt(band.at("minAge"))) return band.at("label").get<std::string>();
    }
    return life->at("fallback").get<std::string>();
}

std::string genealogyPosthumousLabel(const GenealogyRuleSet& rules, const std::string& title) {
    const json* post = genealogySection(rules, "posthumous");
    if (!post) return std::string();
    if (title.empty()) return post->at("none").get<std::string>();
    const json* titles = rules.posthumousTitles;
    // Without the titles document a non-empty title still gets a label, namely the default one.
    if (documentPresent(titles) && titles->is_object() && titles->contains("categories")) {
        const json& categories = titles->at("categories");
        // The "order" list sets the priority: a title with marks from two categories gets the
        // label of the one named first. Names missing from the document are skipped.
        for (const json& nameJson : post->at("order")) {
            const std::string& name = nameJson.get_ref<const std::string&>();
            if (!categories.contains(name)) continue;
            for (const json& mark : categories.at(name)) {
                if (title.find(mark.get_ref<const std::string&>()) != std::string::npos)
                    return post->at("labels").at(name).get<std::string>();
            }
        }
    }
    return post->at("default").get<std::string>();
}

std::string genealogyWealthLabel(const GenealogyRuleSet& rules, int wealth) {
    const json* w = genealogySection(rules, "wealth");
    if (!w) return std::string();
    for (const json& band : w->at("bands")) {
        // The two keys differ at the limit itself: a wealth of 0 meets "min" 0 but not
        // "exclusiveMin" 0.
        const bool match = band.is_object() && band.contains("exclusiveMin") ? wealth > jsonToInt(band.at("exclusiveMin"))
                                                                             : wealth >= jsonToInt(band.at("min"));
        if (match) return band.at("label").get<std::string>();
    }
    return w->at("default").get<std::string>();
}

std::string genealogyTenureLabel(const GenealogyRuleSet& rules, int posIndex, int routeLength) {
    const json* tenure = genealogySection(rules, "tenure");
    if (!tenure) return std::string();
    const json& labels = tenure->at("labels");
    // A route without length has no early or late part and takes the default label.
    if (routeLength > 0) {
        const double early = tenure->at("earlyDivisor").get<double>();
        const double lateNum = tenure->at("lateNumerator").get<double>();
        const double lateDiv = tenure->at("lateDivisor").get<double>();
        // Both limits are computed in floating point and compared strictly. With length 9, early
        // divisor 3 and late 2/3, positions 0 to 2 are early, 3 to 6 default and 7 or more late.
        // With length 10 the early limit is 3.33, so position 3 is early too.
        if (static_cast<double>(routeLength) / early > posIndex) return labels.at("early").get<std::string>();
        if (posIndex > lateNum * routeLength / lateDiv) return labels.at("late").get<std::string>();
    }
    return labels.at("default").get<std::string>();
}

}  // namespace core

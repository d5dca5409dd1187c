/*
 * Turns the property rules document and a list of properties into yearly income, total value, the
 * right to inherit and the heir's list. Income and inheritance both look up each property's type
 * through propertyTypeFind, but an unknown type merely earns nothing in the income sum, while it
 * ends inheritance with an error. Sums run in 64 bits and are clamped to the int range after each
 * addition. The overloads taking a document by reference forward to the pointer versions, which
 * hold the logic.
 */
#include "rules/property_rules.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <type_traits>

#include "rules/wealth_amounts.h"

namespace core {

using nlohmann::json;

namespace {

// Keeps a running sum within int, so the next addition cannot overflow 64 bits and the final cast
// loses nothing.
long long clampLL(long long v) { return std::clamp<long long>(v, INT_MIN, INT_MAX); }

}  // namespace

bool propertyRulesHasKey(const json& value, const std::string& key) {
    return value.is_object() && value.contains(key);
}

const json* propertyTypeFind(const json* rules, const std::string& typeId) {
    if (!rules || !propertyRulesHasKey(*rules, "types")) return nullptr;
    const json& types = rules->at("types");
    if (!propertyRulesHasKey(types, typeId)) return nullptr;
    return &types.at(typeId);
}

double propertyQualityFactor(const Property& p) { return static_cast<double>(p.quality); }

int propertyAnnualIncome(const json* rules, const std::vector<Property>& properties) {
    bool qualityApplied = true;
    // Quality counts unless the rules switch it off; a missing income section or key means true.
    if (rules && propertyRulesHasKey(*rules, "income")) qualityApplied = rules->at("income").value("qualityApplied", true);
    long long sum = 0;
    for (const auto& p : properties) {
        const json* type = propertyTypeFind(rules, p.type);
        if (!type) continue;
        const double q = qualityApplied ? propertyQualityFactor(p) : 1.0;
        const double rate = type->at("annualIncomeRate").get<double>();
        // Each property is rounded down before it is added: quality 2, value 105 and rate 0.05
        // give floor(10.5), 10, so two of them earn 20 and not 21.
        sum = clampLL(sum + eventAmountToInt(std::floor(q * (static_cast<double>(p.value) * rate))));
    }
    return static_cast<int>(sum);
}

// Either ground is enough, but each must be enabled in the rules; a missing flag or section
// refuses. Previous wealth of exactly 0 does not qualify.
bool propertyInheritAllowed(const json* rules, bool hereditarySuccession, int previousWealth) {
    if (!rules || !propertyRulesHasKey(*rules, "inherit")) return false;
    const json& inherit = rules->at("inherit");
    if (hereditarySuccession && inherit.value("whenHereditarySuccess", false)) return true;
    if (previousWealth > 0 && inherit.value("whenPreviousWealthPositive", false)) return true;
    return false;
}

PropertyInheritResult propertyInheritOne(const json* rules, const Property& property, const std::string& newId) {
    PropertyInheritResult res;
    const json* type = propertyTypeFind(rules, property.type);
    if (!type) {
        res.error = "unknown property type '" + property.type + "'";
        return res;
    }
    // The heir's copy keeps every field but id and value. The rate comes from the type entry, not
    // from the property's own inheritanceRate: value 101 at 0.5 becomes 50.
    res.property = property;
    res.property.id = newId;
    const double rate = type->at("inheritanceRate").get<double>();
    res.property.value = eventAmountToInt(std::floor(rate * static_cast<double>(property.value)));
    return res;
}

std::vector<Property> propertyInherit(const json* rules, const std::vector<Property>& properties,
                                      const std::vector<std::string>& newIds, std::string* error) {
    std::vector<Property> out;
    for (size_t i = 0; i < properties.size(); ++i) {
        // Ids are matched by index; properties beyond the end of newIds get an empty id.
        PropertyInheritResult r = propertyInheritOne(rules, properties[i], i < newIds.size() ? newIds[i] : std::string());
        if (!r.error.empty()) {
            if (error) *error = r.error;
            // Inheritance is all or nothing, so properties already converted are dropped too.
            return {};
        }
        out.push_back(std::move(r.property));
    }
    return out;
}

int propertyTotalValue(const std::vector<Property>& properties) {
    long long sum = 0;
    for (const auto& p : properties) sum = clampLL(sum + p.value);
    return static_cast<int>(sum);
}

const json* propertyTypeFind(const json& rules, const std::string& typeId) {
    // Passing the address selects the pointer overload; passing rules itself would make this
    // function call itself.
    return propertyTypeFind(&rules, typeId);
}

int propertyAnnualIncome(const json& rules, const std::vector<Property>& properties) {
    return propertyAnnualIncome(&rules, properties);
}

bool propertyInheritAllowed(const json& rules, bool hereditarySuccession, int previousWealth) {
    return propertyInheritAllowed(&rules, hereditarySuccession, previousWealth);
}

PropertyInheritResult propertyInheritOne(const json& rules, const Property& property, const std::string& newId) {
    return propertyInheritOne(&rules, property, newId);
}

std::vector<Property> propertyInherit(const json& rules, const std::vector<Property>& properties,
                                      const std::vector<std::string>& newIds, std::string* error) {
    return propertyInherit(&rules, properties, newIds, error);
}

}  // namespace core

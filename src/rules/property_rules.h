#pragma once
// Property rules: type lookup, yearly income, inheritance and total value,
// all read from property_rules.json. No draws.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/records.h"

namespace core {

struct PropertyInheritResult {
    Property property;
    std::string error;
};

// True when `value` is an object holding `key`.
bool propertyRulesHasKey(const nlohmann::json& value, const std::string& key);
// The type entry of "types", or nullptr (also for an absent document).
const nlohmann::json* propertyTypeFind(const nlohmann::json* rules, const std::string& typeId);
// The quality of a property as its income factor.
double propertyQualityFactor(const Property& p);

int propertyAnnualIncome(const nlohmann::json* rules, const std::vector<Property>& properties);
bool propertyInheritAllowed(const nlohmann::json* rules, bool hereditarySuccession, int previousWealth);
PropertyInheritResult propertyInheritOne(const nlohmann::json* rules, const Property& property,
                                         const std::string& newId);
// The heir's list; empty with `error` set (when given) at the first unknown type.
std::vector<Property> propertyInherit(const nlohmann::json* rules, const std::vector<Property>& properties,
                                      const std::vector<std::string>& newIds, std::string* error = nullptr);
int propertyTotalValue(const std::vector<Property>& properties);

// The same rules over the document itself; a null document counts as absent.
const nlohmann::json* propertyTypeFind(const nlohmann::json& rules, const std::string& typeId);
int propertyAnnualIncome(const nlohmann::json& rules, const std::vector<Property>& properties);
bool propertyInheritAllowed(const nlohmann::json& rules, bool hereditarySuccession, int previousWealth);
PropertyInheritResult propertyInheritOne(const nlohmann::json& rules, const Property& property,
                                         const std::string& newId);
std::vector<Property> propertyInherit(const nlohmann::json& rules, const std::vector<Property>& properties,
                                      const std::vector<std::string>& newIds, std::string* error = nullptr);

}  // namespace core

#pragma once
// The session's saved records and their JSON writers and readers. Writers
// never fail; a reader runs the key check first and returns false with a
// message naming the value by its path ("session.items.inheritable[2]...").
// A member of the wrong JSON type raises the library's type error, which the
// session's reader reports.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/records.h"
#include "rules/route_map_rules.h"

namespace core {


// The place slot a posting field names, or null for a name that is none.
std::string* postingPlaceSlot(PostingPlaces& places, const std::string& field);
const std::string* postingPlaceSlot(const PostingPlaces& places, const std::string& field);

// True when `value` is an object holding every key; else the first fault:
// "<path> must be an object" or "<path>.<key> missing".
bool requireJsonKeys(const nlohmann::json& value, const std::vector<std::string>& keys, const std::string& path,
                     std::string& error);

// Checked scalar members of stored state. Numbers that are not finite or do
// not fit the field are refused with "<path>.<key> must be ...".
bool readJsonInt(const nlohmann::json& obj, const char* key, int& out, const std::string& path, std::string& error);
bool readJsonDouble(const nlohmann::json& obj, const char* key, double& out, const std::string& path,
                    std::string& error);
bool readJsonUnsigned(const nlohmann::json& obj, const char* key, std::uint64_t max, std::uint64_t& out,
                      const std::string& path, std::string& error);
// Strings and booleans accept only their own JSON type (type error otherwise).
std::string readJsonString(const nlohmann::json& obj, const char* key);
bool readJsonBool(const nlohmann::json& obj, const char* key);
// An array of strings; false with "<path> must be an array" otherwise.
bool readJsonStringList(const nlohmann::json& value, std::vector<std::string>& out, const std::string& path,
                        std::string& error);

nlohmann::json itemToJson(const Item& item);
bool itemFromJson(const nlohmann::json& value, Item& out, const std::string& path, std::string& error);

nlohmann::json propertyToJson(const Property& property);
bool propertyFromJson(const nlohmann::json& value, Property& out, const std::string& path, std::string& error);

// "step" and "year" are both written from the point's year; both are required.
nlohmann::json careerPointToJson(const CareerPoint& point);
bool careerPointFromJson(const nlohmann::json& value, CareerPoint& out, const std::string& path, std::string& error);

// An array; on failure the output list is left as it was.
nlohmann::json conferralHistoryToJson(const std::vector<ConferralHistoryEntry>& history);
bool conferralHistoryFromJson(const nlohmann::json& value, std::vector<ConferralHistoryEntry>& out,
                              const std::string& path, std::string& error);

nlohmann::json postingPlacesToJson(const PostingPlaces& places);
bool postingPlacesFromJson(const nlohmann::json& value, PostingPlaces& out, const std::string& path,
                           std::string& error);

// Saved as {"position", "posIndex", "route", "tenureDescription"}.
nlohmann::json routeHighestPositionToJson(const RouteHighestPosition& entry);
bool routeHighestPositionFromJson(const nlohmann::json& value, RouteHighestPosition& out, const std::string& path,
                                  std::string& error);

nlohmann::json genealogyRecordToJson(const GenealogyRecord& record);
bool genealogyRecordFromJson(const nlohmann::json& value, GenealogyRecord& out, const std::string& path,
                             std::string& error);

nlohmann::json treatmentOutcomeToJson(const TreatmentOutcome& outcome);
bool treatmentOutcomeFromJson(const nlohmann::json& value, TreatmentOutcome& out, const std::string& path,
                              std::string& error);

nlohmann::json hereditaryOutcomeToJson(const HereditaryOutcome& outcome);
bool hereditaryOutcomeFromJson(const nlohmann::json& value, HereditaryOutcome& out, const std::string& path,
                               std::string& error);

}  // namespace core

/*
 * Turns the session's saved records into JSON objects and back, with one writer and one reader per
 * record. A reader first checks that the keys it needs are there, then copies the members one
 * after another through small checked helpers, which add the member's name to the caller's path
 * when a number is refused. Larger records call the readers of the smaller ones with a longer
 * path, so an error text points at the exact nested value. The key strings are the saved format:
 * writer and reader must change together, or earlier saves stop loading.
 */
#include "session/session_records.h"

#include "data/numbers.h"

namespace core {

using nlohmann::json;

// Gives a pointer into `p` itself, so writing through it changes the record, and it is valid only
// as long as `p` lives. Names must match exactly: "cityname2" finds a slot, "cityname3" gives
// null. A new place needs an entry here, in the writer and in the reader's key list.
std::string* postingPlaceSlot(PostingPlaces& p, const std::string& field) {
    if (field == "countyname1") return &p.countyname1;
    if (field == "countyname2") return &p.countyname2;
    if (field == "countyname3") return &p.countyname3;
    if (field == "statename") return &p.statename;
    if (field == "cityname") return &p.cityname;
    if (field == "cityname2") return &p.cityname2;
    if (field == "provincename") return &p.provincename;
    if (field == "multiprovincename") return &p.multiprovincename;
    return nullptr;
}

const std::string* postingPlaceSlot(const PostingPlaces& p, const std::string& field) {
    // The cast only lets the const form share the table above. That function just takes an address
    // and writes nothing, and the result goes back to the caller as const.
    return postingPlaceSlot(const_cast<PostingPlaces&>(p), field);
}

// Only presence is checked, not type, and extra keys are ignored, so a save with additional
// members still loads. With several keys missing, the one listed first in `keys` is reported.
bool requireJsonKeys(const json& value, const std::vector<std::string>& keys, const std::string& path,
                     std::string& error) {
    // The object test has to come first, since the key lookup below has a meaning only for
    // objects.
    if (!value.is_object()) {
        error = path + " must be an object";
        return false;
    }
    for (const auto& key : keys) {
        if (!value.contains(key)) {
            error = path + "." + key + " missing";
            return false;
        }
    }
    return true;
}

bool readJsonInt(const json& obj, const char* key, int& out, const std::string& path, std::string& error) {
    // `at` throws when the key is absent, so callers run requireJsonKeys before this. The same
    // holds for the other scalar readers below.
    if (jsonToIntChecked(obj.at(key), out)) return true;
    error = path + "." + key + " must be a finite number in the int32 range";
    return false;
}

bool readJsonDouble(const json& obj, const char* key, double& out, const std::string& path, std::string& error) {
    if (jsonToDoubleChecked(obj.at(key), out)) return true;
    error = path + "." + key + " must be a finite number";
    return false;
}

bool readJsonUnsigned(const json& obj, const char* key, std::uint64_t max, std::uint64_t& out,
                      const std::string& path, std::string& error) {
    // The caller supplies the upper limit, so one helper serves unsigned fields of different
    // widths.
    if (jsonToUnsignedChecked(obj.at(key), max, out)) return true;
    error = path + "." + key + " is out of range";
    return false;
}

std::string readJsonString(const json& obj, const char* key) { return obj.at(key).get<std::string>(); }

bool readJsonBool(const json& obj, const char* key) { return obj.at(key).get<bool>(); }

bool readJsonStringList(const json& value, std::vector<std::string>& out, const std::string& path,
                        std::string& error) {
    if (!value.is_array()) {
        error = path + " must be an array";
        return false;
    }
    // Elements are gathered in a local list because a non-string element throws in the middle of
    // the loop. `out` is replaced only after every element has been read, so it keeps its former
    // content on failure.
    std::vector<std::string> list;
    list.reserve(value.size());
    for (const auto& e : value) list.push_back(e.get<std::string>());
    out = std::move(list);
    return true;
}

// ---- Item ---------------------------------------------------------------------

json itemToJson(const Item& item) {
    // A braced list in which every element is a pair starting with a string becomes a JSON object.
    // All eleven keys written here are required by itemFromJson, so none may be dropped or renamed
    // on one side only.
    return json{{"baseName", item.baseName},     {"category", item.category}, {"description", item.description},
                {"effect", item.effect},         {"inheritable", item.inheritable}, {"name", item.name},
                {"origin", item.origin},         {"quality", item.quality},   {"rarity", item.rarity},
                {"rarityKey", item.rarityKey},   {"value", item.value}};
}

// Fills `out` member by member. When a later member is refused, the earlier ones have already been
// overwritten, so a caller should drop the item after a false result.
bool itemFromJson(const json& value, Item& out, const std::string& path, std::string& error) {
    static const std::vector<std::string> kKeys = {"name",     "baseName", "quality",     "rarity",
                                                   "rarityKey", "category", "value",       "description",
                                                   "origin",   "inheritable", "effect"};
    if (!requireJsonKeys(value, kKeys, path, error)) return false;
    out.name = readJsonString(value, "name");
    out.baseName = readJsonString(value, "baseName");
    out.quality = readJsonString(value, "quality");
    out.rarity = readJsonString(value, "rarity");
    out.rarityKey = readJsonString(value, "rarityKey");
    out.category = readJsonString(value, "category");
    if (!readJsonInt(value, "value", out.value, path, error)) return false;
    out.description = readJsonString(value, "description");
    out.origin = readJsonString(value, "origin");
    out.inheritable = readJsonBool(value, "inheritable");
    // The effect is kept as raw JSON. Only its outer shape is checked at load time; what its
    // members mean is left to the code that applies the item.
    const json& effect = value.at("effect");
    if (!effect.is_object()) {
        error = path + ".effect must be an object";
        return false;
    }
    out.effect = effect;
    return true;
}

// ---- Property -----------------------------------------------------------------

json propertyToJson(const Property& p) {
    // The two rates are doubles and are read back with readJsonDouble; the value, quality and year
    // are ints and go through the int32 check.
    return json{{"annualIncomeRate", p.annualIncomeRate},
                {"id", p.id},
                {"inheritanceRate", p.inheritanceRate},
                {"isForSale", p.isForSale},
                {"name", p.name},
                {"purchasedYear", p.purchasedYear},
                {"quality", p.quality},
                {"type", p.type},
                {"value", p.value}};
}

// Members are stored as they are read, so a false result can leave `out` half filled, for example
// with a new id and type but the former value.
bool propertyFromJson(const json& value, Property& out, const std::string& path, std::string& error) {
    static const std::vector<std::string> kKeys = {"id",            "type",      "name",
                                                   "value",         "quality",   "purchasedYear",
                                                   "isForSale",     "annualIncomeRate", "inheritanceRate"};
    if (!requireJsonKeys(value, kKeys, path, error)) return false;
    out.id = readJsonString(value, "id");
    out.type = readJsonString(value, "type");
    out.name = readJsonString(value, "name");
    if (!readJsonInt(value, "value", out.value, path, error)) return false;
    if (!readJsonInt(value, "quality", out.quality, path, error)) return false;
    if (!readJsonInt(value, "purchasedYear", out.purchasedYear, path, error)) return false;
    out.isForSale = readJsonBool(value, "isForSale");
    if (!readJsonDouble(value, "annualIncomeRate", out.annualIncomeRate, path, error)) return false;
    // The last check doubles as the result: all earlier members have passed by this point.
    return readJsonDouble(value, "inheritanceRate", out.inheritanceRate, path, error);
}

// ---- Career point ---------------------------------------------------------------

// Written for every year of the history on every save, so straight into the
// object rather than through an initializer list of pairs.
json careerPointToJson(const CareerPoint& p) {
    json out(json::value_t::object);
    // `o` refers to the storage inside `out`, so the entries below land in the returned value
    // without a copy. `out` must already be an object here, as get_ref throws on any other kind.
    json::object_t& o = out.get_ref<json::object_t&>();
    // `emplace` keeps the first value stored under a key, so a key repeated further down would
    // have no effect.
    o.emplace("gender", p.gender);
    o.emplace("generation", p.generation);
    o.emplace("posIndex", p.posIndex);
    o.emplace("route", p.route);
    o.emplace("routeLength", p.routeLength);
    // The year is stored under two keys, and the reader demands both.
    o.emplace("step", p.year);
    o.emplace("wealth", p.wealth);
    o.emplace("year", p.year);
    return out;
}

bool careerPointFromJson(const json& value, CareerPoint& out, const std::string& path, std::string& error) {
    static const std::vector<std::string> kKeys = {"generation",  "step",     "year",   "route",
                                                   "routeLength", "posIndex", "gender", "wealth"};
    if (!requireJsonKeys(value, kKeys, path, error)) return false;
    // `step` is read only to be checked and is then dropped; `year` is what counts. A point saved
    // with step 5 and year 7 loads as year 7, but one with a non-numeric step is refused.
    int step = 0;
    if (!readJsonInt(value, "generation", out.generation, path, error)) return false;
    if (!readJsonInt(value, "step", step, path, error)) return false;
    if (!readJsonInt(value, "year", out.year, path, error)) return false;
    out.route = readJsonString(value, "route");
    if (!readJsonInt(value, "routeLength", out.routeLength, path, error)) return false;
    if (!readJsonInt(value, "posIndex", out.posIndex, path, error)) return false;
    out.gender = readJsonString(value, "gender");
    return readJsonInt(value, "wealth", out.wealth, path, error);
}

// ---- Conferral history ----------------------------------------------------------

json conferralHistoryToJson(const std::vector<ConferralHistoryEntry>& history) {
    // Starting from an explicit array makes an empty history save as [] and not as null, which the
    // reader would refuse.
    json arr = json::array();
    for (const auto& e : history) {
        arr.push_back(json{{"action", e.action}, {"reGrant", e.reGrant}, {"step", e.step}, {"tier", e.tier},
                           {"title", e.title}});
    }
    return arr;
}

bool conferralHistoryFromJson(const json& value, std::vector<ConferralHistoryEntry>& out, const std::string& path,
                              std::string& error) {
    static const std::vector<std::string> kKeys = {"step", "action", "title", "tier", "reGrant"};
    if (!value.is_array()) {
        error = path + " must be an array";
        return false;
    }
    // Entries collect in a local list and reach `out` in one move at the end. That protects the
    // former history from a refused entry and from a type error thrown halfway.
    std::vector<ConferralHistoryEntry> list;
    list.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const json& e = value[i];
        // The index becomes part of the path. If the third entry lacks its tier, the message is
        // the list's path followed by "[2].tier missing".
        const std::string at = path + "[" + std::to_string(i) + "]";
        if (!requireJsonKeys(e, kKeys, at, error)) return false;
        ConferralHistoryEntry entry;
        if (!readJsonInt(e, "step", entry.step, at, error)) return false;
        entry.action = readJsonString(e, "action");
        entry.title = readJsonString(e, "title");
        if (!readJsonInt(e, "tier", entry.tier, at, error)) return false;
        entry.reGrant = readJsonBool(e, "reGrant");
        // These two words are the ones the session itself writes: "grant" in conferralStep and
        // "revoke" in checkConferralRevoke. A new kind of entry must be added here too, or a save
        // holding it will not load.
        if (entry.action != "grant" && entry.action != "revoke") {
            error = at + ".action must be 'grant' or 'revoke'";
            return false;
        }
        list.push_back(std::move(entry));
    }
    out = std::move(list);
    return true;
}

// ---- Posting places -------------------------------------------------------------

json postingPlacesToJson(const PostingPlaces& p) {
    // Unfilled places are saved as empty strings and not left out, because the reader requires all
    // eight keys.
    return json{{"cityname", p.cityname},       {"cityname2", p.cityname2},
                {"countyname1", p.countyname1}, {"countyname2", p.countyname2},
                {"countyname3", p.countyname3}, {"multiprovincename", p.multiprovincename},
                {"provincename", p.provincename}, {"statename", p.statename}};
}

bool postingPlacesFromJson(const json& value, PostingPlaces& out, const std::string& path, std::string& error) {
    static const std::vector<std::string> kKeys = {"countyname1", "countyname2", "countyname3",  "statename",
                                                   "cityname",    "cityname2",   "provincename", "multiprovincename"};
    if (!requireJsonKeys(value, kKeys, path, error)) return false;
    // The key list drives the loop, and the slot is used without a null test. Every name in kKeys
    // must therefore be one that postingPlaceSlot knows; a name added only to the list would
    // dereference null.
    for (const auto& key : kKeys) *postingPlaceSlot(out, key) = readJsonString(value, key.c_str());
    return true;
}

// ---- Highest position per route -------------------------------------------------

json routeHighestPositionToJson(const RouteHighestPosition& e) {
    // Two saved names differ from the fields: `title` is stored as "position" and `label` as
    // "tenureDescription". The reader maps them back the same way.
    return json{{"posIndex", e.posIndex}, {"position", e.title}, {"route", e.route}, {"tenureDescription", e.label}};
}

bool routeHighestPositionFromJson(const json& value, RouteHighestPosition& out, const std::string& path,
                                  std::string& error) {
    static const std::vector<std::string> kKeys = {"route", "position", "posIndex", "tenureDescription"};
    if (!requireJsonKeys(value, kKeys, path, error)) return false;
    out.route = readJsonString(value, "route");
    out.title = readJsonString(value, "position");
    if (!readJsonInt(value, "posIndex", out.posIndex, path, error)) return false;
    out.label = readJsonString(value, "tenureDescription");
    return true;
}

// ---- Family record --------------------------------------------------------------

json genealogyRecordToJson(const GenealogyRecord& r) {
    // Built as an array from the start, so a person with no entries still saves a list, which the
    // reader insists on.
    json highest = json::array();
    for (const auto& e : r.highestPositionsInRoutes) highest.push_back(routeHighestPositionToJson(e));
    // The name parts form an object of their own under "name", and the reader checks them with a
    // separate key list.
    json name{{"courtesyHao", r.name.courtesyHao}, {"courtesyZi", r.name.courtesyZi},
              {"familyName", r.name.familyName},   {"gender", r.name.gender},
              {"givenName", r.name.givenName},     {"hereditaryRank", r.name.hereditaryRank}};
    json out = json::object();
    out["conferralHistory"] = conferralHistoryToJson(r.conferralHistory);
    // This text, the conferral title and the description are always written, but the reader treats
    // all three as optional.
    out["conferralPosthumous"] = r.conferralPosthumous;
    out["conferralTitle"] = r.conferralTitle;
    out["deathReason"] = r.deathReason;
    out["description"] = r.description;
    out["dingyouCount"] = r.dingyouCount;
    out["emperorFavorCount"] = r.emperorFavorCount;
    out["funeralScale"] = r.funeralScale;
    out["generation"] = r.generation;
    out["highestPosition"] = r.highestPosition;
    // `highest` is moved into the record and is not usable afterwards; the same goes for `name`
    // further down.
    out["highestPositionsInRoutes"] = std::move(highest);
    out["inheritableItemsCount"] = r.inheritableItemsCount;
    out["inheritableItemsDescription"] = r.inheritableItemsDescription;
    out["inheritedWealth"] = r.inheritedWealth;
    out["lifespanAge"] = r.lifespanAge;
    out["lifespanCategory"] = r.lifespanCategory;
    out["mainEvaluation"] = r.mainEvaluation;
    out["name"] = std::move(name);
    out["nonInheritableItemsDescription"] = r.nonInheritableItemsDescription;
    out["posthumousTitle"] = r.posthumousTitle;
    out["qingjingCount"] = r.qingjingCount;
    out["servedEmperorsCount"] = r.servedEmperorsCount;
    out["specialPositions"] = r.specialPositions;
    out["step"] = r.step;
    out["titleType"] = r.titleType;
    out["titlename"] = r.titlename;
    out["victorygen"] = r.victorygen;
    out["wealthCategory"] = r.wealthCategory;
    return out;
}

namespace {

// An optional text member: a present string is taken, anything else is "".
std::string optionalText(const json& value, const char* key) {
    // A member of another type gives "" here, where readJsonString would throw. This leniency fits
    // only members a record can do without.
    auto it = value.find(key);
    return (it != value.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

}  // namespace

// Reads straight into `out`, so a failure partway leaves a mix of new and former values. The two
// conferral texts and the description are missing from kKeys on purpose of the checks below: a
// save without them loads with empty texts.
bool genealogyRecordFromJson(const json& value, GenealogyRecord& out, const std::string& path, std::string& error) {
    static const std::vector<std::string> kKeys = {
        "generation",         "step",          "victorygen",       "name",
        "specialPositions",   "highestPositionsInRoutes",          "highestPosition",
        "servedEmperorsCount", "titlename",    "lifespanAge",      "lifespanCategory",
        "deathReason",        "posthumousTitle", "titleType",      "wealthCategory",
        "inheritedWealth",    "inheritableItemsCount",             "inheritableItemsDescription",
        "nonInheritableItemsDescription",      "mainEvaluation",   "emperorFavorCount",
        "dingyouCount",       "qingjingCount", "funeralScale",     "conferralHistory"};
    static const std::vector<std::string> kNameKeys = {"familyName", "givenName", "courtesyZi",
                                                       "courtesyHao", "gender",    "hereditaryRank"};
    if (!requireJsonKeys(value, kKeys, path, error)) return false;
    if (!readJsonInt(value, "generation", out.generation, path, error)) return false;
    if (!readJsonInt(value, "step", out.step, path, error)) return false;
    if (!readJsonInt(value, "victorygen", out.victorygen, path, error)) return false;

    const json& name = value.at("name");
    const std::string namePath = path + ".name";
    // The nested object gets its own key check and path, so a missing part is reported as
    // "<path>.name.givenName missing". Without the check, the reads below would throw on an absent
    // key.
    if (!requireJsonKeys(name, kNameKeys, namePath, error)) return false;
    out.name.familyName = readJsonString(name, "familyName");
    out.name.givenName = readJsonString(name, "givenName");
    out.name.courtesyZi = readJsonString(name, "courtesyZi");
    out.name.courtesyHao = readJsonString(name, "courtesyHao");
    out.name.gender = readJsonString(name, "gender");
    if (!readJsonInt(name, "hereditaryRank", out.name.hereditaryRank, namePath, error)) return false;

    // Unlike the other members, this list goes through a helper that takes the value itself, so
    // the full path is built here.
    if (!readJsonStringList(value.at("specialPositions"), out.specialPositions, path + ".specialPositions", error))
        return false;

    const json& highest = value.at("highestPositionsInRoutes");
    if (!highest.is_array()) {
        error = path + ".highestPositionsInRoutes must be an array";
        return false;
    }
    // The loop below appends, so entries already in `out` have to go first; otherwise loading into
    // a used record would join both lists.
    out.highestPositionsInRoutes.clear();
    for (std::size_t i = 0; i < highest.size(); ++i) {
        RouteHighestPosition e;
        // Each entry is read into a fresh local and appended only when complete. If the entry at
        // index 2 is refused, `out` holds the two before it.
        if (!routeHighestPositionFromJson(highest[i], e,
                                          path + ".highestPositionsInRoutes[" + std::to_string(i) + "]", error))
            return false;
        out.highestPositionsInRoutes.push_back(std::move(e));
    }

    out.highestPosition = readJsonString(value, "highestPosition");
    if (!readJsonInt(value, "servedEmperorsCount", out.servedEmperorsCount, path, error)) return false;
    out.titlename = readJsonString(value, "titlename");
    if (!readJsonInt(value, "lifespanAge", out.lifespanAge, path, error)) return false;
    out.lifespanCategory = readJsonString(value, "lifespanCategory");
    out.deathReason = readJsonString(value, "deathReason");
    out.posthumousTitle = readJsonString(value, "posthumousTitle");
    out.titleType = readJsonString(value, "titleType");
    out.wealthCategory = readJsonString(value, "wealthCategory");
    if (!readJsonInt(value, "inheritedWealth", out.inheritedWealth, path, error)) return false;
    if (!readJsonInt(value, "inheritableItemsCount", out.inheritableItemsCount, path, error)) return false;
    out.inheritableItemsDescription = readJsonString(value, "inheritableItemsDescription");
    out.nonInheritableItemsDescription = readJsonString(value, "nonInheritableItemsDescription");
    out.mainEvaluation = readJsonString(value, "mainEvaluation");
    if (!readJsonInt(value, "emperorFavorCount", out.emperorFavorCount, path, error)) return false;
    if (!readJsonInt(value, "dingyouCount", out.dingyouCount, path, error)) return false;
    if (!readJsonInt(value, "qingjingCount", out.qingjingCount, path, error)) return false;
    out.funeralScale = readJsonString(value, "funeralScale");
    // Absent, null or non-string values all load as an empty text, without an error.
    out.conferralTitle = optionalText(value, "conferralTitle");
    out.conferralPosthumous = optionalText(value, "conferralPosthumous");
    // The history itself is required, even when the conferral title is absent; a person without
    // conferrals has an empty array.
    if (!conferralHistoryFromJson(value.at("conferralHistory"), out.conferralHistory, path + ".conferralHistory",
                                  error))
        return false;
    out.description = optionalText(value, "description");
    return true;
}

// ---- Outcomes -------------------------------------------------------------------

json treatmentOutcomeToJson(const TreatmentOutcome& t) {
    // The draw count and the error text are saved with the outcome, so a loaded session shows the
    // same result without running the treatment again.
    return json{{"branch", t.branch}, {"cured", t.cured},         {"draws", t.draws},    {"error", t.error},
                {"lifespan", t.lifespan}, {"reducedDamage", t.reducedDamage}, {"success", t.success}};
}

bool treatmentOutcomeFromJson(const json& value, TreatmentOutcome& out, const std::string& path,
                              std::string& error) {
    static const std::vector<std::string> kKeys = {"lifespan",      "branch", "success", "cured",
                                                   "reducedDamage", "draws",  "error"};
    if (!requireJsonKeys(value, kKeys, path, error)) return false;
    if (!readJsonInt(value, "lifespan", out.lifespan, path, error)) return false;
    out.branch = readJsonString(value, "branch");
    out.success = readJsonBool(value, "success");
    out.cured = readJsonBool(value, "cured");
    if (!readJsonInt(value, "reducedDamage", out.reducedDamage, path, error)) return false;
    if (!readJsonInt(value, "draws", out.draws, path, error)) return false;
    // This is the treatment's own message and plain data. It has nothing to do with the `error`
    // parameter, which reports trouble while reading.
    out.error = readJsonString(value, "error");
    return true;
}

json hereditaryOutcomeToJson(const HereditaryOutcome& h) {
    // `prob` is the only fractional member; `demotion`, `newPos` and `draws` are ints.
    return json{{"barren", h.barren}, {"demotion", h.demotion}, {"draws", h.draws},  {"eligible", h.eligible},
                {"newPos", h.newPos}, {"prob", h.prob},         {"success", h.success}};
}

// The three flags are read before the numbers and accept only JSON booleans: a saved 0 or 1 raises
// a type error. A refused number leaves the flags already overwritten.
bool hereditaryOutcomeFromJson(const json& value, HereditaryOutcome& out, const std::string& path,
                               std::string& error) {
    static const std::vector<std::string> kKeys = {"barren", "eligible", "success", "demotion",
                                                   "newPos", "prob",     "draws"};
    if (!requireJsonKeys(value, kKeys, path, error)) return false;
    out.barren = readJsonBool(value, "barren");
    out.eligible = readJsonBool(value, "eligible");
    out.success = readJsonBool(value, "success");
    if (!readJsonInt(value, "demotion", out.demotion, path, error)) return false;
    if (!readJsonInt(value, "newPos", out.newPos, path, error)) return false;
    if (!readJsonDouble(value, "prob", out.prob, path, error)) return false;
    return readJsonInt(value, "draws", out.draws, path, error);
}

}  // namespace core

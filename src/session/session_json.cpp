// The session's JSON form: the 64 members written by toJson, and fromJson,
// which reads everything into a copy, checks the invariants and commits the
// copy only when every check has passed.
#include <climits>
#include <exception>

#include "rules/property_rules.h"
#include "session/game_session.h"

namespace core {

using nlohmann::json;

// Saves a session as one JSON object and restores it from such an object. Restoring first parses
// the members, testing some list entries against the loaded rules on the way, and then checks how
// fields relate to each other. A document can therefore load under one set of rules and be refused
// under another. Problems arrive either as a false result with a message or as an exception, and
// fromJson folds both into one error string. The random generator is saved as a seed and a draw
// count, from which loading rebuilds its state.
json GameSession::toJson() const {
    // This local hides the member of the same name, which is why the loops below spell out
    // this->items.
    json items = json::object();
    // Starting from json::array() makes an empty list come out as []. A default-constructed json
    // would be written as null, which the is_array tests in readState refuse.
    json inheritable = json::array();
    for (const auto& it : this->items.inheritable) inheritable.push_back(itemToJson(it));
    json nonInheritable = json::array();
    for (const auto& it : this->items.nonInheritable) nonInheritable.push_back(itemToJson(it));
    items["inheritable"] = std::move(inheritable);
    items["nonInheritable"] = std::move(nonInheritable);

    json props = json::array();
    for (const auto& p : properties) props.push_back(propertyToJson(p));
    json records = json::array();
    for (const auto& g : genealogy) records.push_back(genealogyRecordToJson(g));
    json points = json::array();
    for (const auto& p : careerHistory) points.push_back(careerPointToJson(p));

    // nlohmann::json keeps object keys sorted, so the order of these assignments does not show in
    // the output. The key texts do matter, because readState looks them up literally.
    json o = json::object();
    o["route"] = route;
    o["pos"] = pos;
    o["step"] = step;
    o["age"] = age;
    o["startAge"] = startAge;
    o["lifespan"] = lifespan;
    o["maxLifespan"] = maxLifespan;
    o["wealth"] = wealth;
    o["generation"] = generation;
    o["season"] = season;
    o["female"] = female;
    o["firstStepOfGeneration"] = firstStepOfGeneration;
    o["seasonEventTriggered"] = seasonEventTriggered;
    o["playing"] = playing;
    o["dead"] = dead;
    o["achievement"] = achievement;
    o["victoryGen"] = victoryGen;
    o["hereditaryCount"] = hereditaryCount;
    o["familyName"] = familyName;
    o["givenName"] = givenName;
    o["courtesyZi"] = courtesyZi;
    o["rank"] = rank;
    o["deathAge"] = deathAge;
    o["inheritRate"] = inheritRate;
    o["favor"] = favor;
    o["lifeEventCooldown"] = lifeEventCooldown;
    o["statDe"] = statDe;
    o["statCai"] = statCai;
    o["statGong"] = statGong;
    o["statZang"] = statZang;
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, not
    // an array.
    o["seasonBonus"] = {{"cai", seasonBonus.cai}, {"de", seasonBonus.de}, {"gong", seasonBonus.gong},
                        {"zang", seasonBonus.zang}};
    o["emperor"] = {{"accessionAge", emperor.accessionAge}, {"present", emperor.present},
                    {"reignTime", emperor.reignTime},       {"reignYears", emperor.reignYears},
                    {"rulingStyle", emperor.rulingStyle}};
    o["emperorChangeCount"] = emperorChangeCount;
    o["eraName"] = eraName;
    o["existingEras"] = existingEras;
    o["courtesyHao"] = courtesyHao;
    o["title"] = title;
    o["titleAge"] = titleAge;
    o["lastEvent"] = lastEvent;
    o["heirFemale"] = heirFemale;
    o["hereditary"] = hereditaryOutcomeToJson(hereditary);
    o["items"] = std::move(items);
    o["prestige"] = prestige;
    o["military"] = military;
    o["talent"] = talent;
    o["craftingMaterials"] = craftingMaterials;
    o["annualExpenseCount"] = annualExpenseCount;
    o["mourning"] = mourning;
    o["clearPeace"] = clearPeace;
    o["properties"] = std::move(props);
    o["propertySeq"] = propertySeq;
    o["lastPropertyIncome"] = lastPropertyIncome;
    o["manualChoices"] = manualChoices;
    o["pendingTreatment"] = {{"damage", pendingTreatment.damage}, {"offer", pendingTreatment.offer},
                             {"original", pendingTreatment.original}, {"valid", pendingTreatment.valid}};
    o["pendingHaoOptions"] = pendingHaoOptions;
    o["lastTreatment"] = treatmentOutcomeToJson(lastTreatment);
    o["lastTreatmentPaid"] = lastTreatmentPaid;
    o["genealogy"] = std::move(records);
    o["lastGenealogyDescription"] = lastGenealogyDescription;
    o["careerHistory"] = std::move(points);
    o["postings"] = postingPlacesToJson(postings);
    o["postingCount"] = postingCount;
    o["conferral"] = {{"banCount", conferral.banCount},
                      {"firstEnlistedStep", conferral.firstEnlistedStep},
                      {"history", conferralHistoryToJson(conferral.history)},
                      {"impeachCount", conferral.impeachCount},
                      {"lv", conferral.lv},
                      {"naturalDeath", conferral.naturalDeath},
                      {"partyCount", conferral.partyCount},
                      {"revokedBefore", conferral.revokedBefore},
                      {"tier", conferral.tier},
                      {"title", conferral.title}};
    // The generator's internal state is not written. The seed and the number of draws made so far
    // are what restore() needs in readState, so a draw that bypassed the count would make the
    // loaded sequence differ from the saved one.
    o["rng"] = {{"draws", rng.count()}, {"seed", rng.seed()}};
    return o;
}

// Returns false and fills *error, when error is not null, if the document is refused; the session
// then stays as it was. On success *error is not touched, so callers should go by the return value
// and not by whether the string is empty.
bool GameSession::fromJson(const json& value, std::string* error) {
    std::string err;
    // The cast copies just the SessionState part. Starting from the current values means that a
    // member readState forgot to read would silently keep its old value instead of being reset.
    SessionState state = static_cast<const SessionState&>(*this);
    bool ok = false;
    try {
        ok = readState(value, state, err);
    } catch (const std::exception& e) {
        err = std::string("session: ") + e.what();
        ok = false;
    }
    if (!ok) {
        if (error) *error = err;
        return false;
    }
    // Assigning through the base reference replaces the SessionState part and leaves the members
    // GameSession itself declares alone.
    static_cast<SessionState&>(*this) = std::move(state);
    return true;
}

// Fills s from v and returns false with a message in err at the first problem, which can leave s
// half filled. That is harmless because fromJson passes a scratch copy and drops it on failure.
// The method is const, so the unprefixed names it uses, such as rules and heirEnv, are read from
// the live session while results go to s.
bool GameSession::readState(const json& v, SessionState& s, std::string& err) const {
    // The list is built once, on the first call. A newly saved member needs an entry here, an
    // assignment in toJson and a read below; its place in the list need not match the order of
    // either.
    static const std::vector<std::string> kKeys = {
        "route",           "pos",           "step",         "age",          "lifespan",
        "maxLifespan",     "wealth",        "generation",   "season",       "female",
        "firstStepOfGeneration", "seasonEventTriggered",    "playing",      "dead",
        "achievement",     "victoryGen",    "hereditaryCount", "familyName", "givenName",
        "courtesyZi",      "rank",          "deathAge",     "inheritRate",  "favor",
        "lifeEventCooldown", "statDe",      "statCai",      "statGong",     "statZang",
        "seasonBonus",     "emperor",       "emperorChangeCount", "eraName", "existingEras",
        "courtesyHao",     "title",         "titleAge",     "lastEvent",    "startAge",
        "heirFemale",      "hereditary",    "items",        "prestige",     "military",
        "talent",          "craftingMaterials", "annualExpenseCount", "mourning", "clearPeace",
        "properties",      "propertySeq",   "lastPropertyIncome", "manualChoices", "pendingTreatment",
        "pendingHaoOptions", "lastTreatment", "lastTreatmentPaid", "genealogy", "lastGenealogyDescription",
        "careerHistory",   "postings",      "postingCount", "conferral",    "rng"};
    const std::string root = "session";
    if (!requireJsonKeys(v, kKeys, root, err)) return false;

    auto readInt = [&](const json& obj, const char* key, int& out, const std::string& path) {
        return readJsonInt(obj, key, out, path, err);
    };
    // Reads several integers of one object in the order given and stops at the first that fails,
    // so err names that one. The pairs hold pointers into s, and the fields before the failing one
    // have already been written.
    auto readInts = [&](const json& obj, const std::string& path,
                        std::initializer_list<std::pair<const char*, int*>> fields) {
        for (const auto& f : fields)
            if (!readInt(obj, f.first, *f.second, path)) return false;
        return true;
    };
    // Parses into a local list and hands it to out once all elements have succeeded. The index
    // goes into the path, so a bad third element is reported as, for example,
    // session.items.inheritable[2].
    auto itemList = [&](const json& arr, std::vector<Item>& out, const std::string& path) {
        if (!arr.is_array()) {
            err = path + " must be an array";
            return false;
        }
        std::vector<Item> list(arr.size());
        for (std::size_t i = 0; i < arr.size(); ++i)
            if (!itemFromJson(arr[i], list[i], path + "[" + std::to_string(i) + "]", err)) return false;
        out = std::move(list);
        return true;
    };

    // Scalars from "route" to "statZang".
    s.route = readJsonString(v, "route");
    if (!readInts(v, root,
                  {{"pos", &s.pos}, {"step", &s.step}, {"age", &s.age}, {"startAge", &s.startAge},
                   {"lifespan", &s.lifespan}, {"maxLifespan", &s.maxLifespan}, {"wealth", &s.wealth},
                   {"generation", &s.generation}, {"season", &s.season}}))
        return false;
    // The bool and string readers are not given err and return the value directly, so there is no
    // result to test here. If one of them throws, the catch in fromJson turns the exception into
    // the message.
    s.female = readJsonBool(v, "female");
    s.firstStepOfGeneration = readJsonBool(v, "firstStepOfGeneration");
    s.seasonEventTriggered = readJsonBool(v, "seasonEventTriggered");
    s.playing = readJsonBool(v, "playing");
    s.dead = readJsonBool(v, "dead");
    s.achievement = readJsonBool(v, "achievement");
    if (!readInts(v, root, {{"victoryGen", &s.victoryGen}, {"hereditaryCount", &s.hereditaryCount}})) return false;
    s.familyName = readJsonString(v, "familyName");
    s.givenName = readJsonString(v, "givenName");
    s.courtesyZi = readJsonString(v, "courtesyZi");
    if (!readInts(v, root, {{"rank", &s.rank}, {"deathAge", &s.deathAge}})) return false;
    if (!readJsonDouble(v, "inheritRate", s.inheritRate, root, err)) return false;
    if (!readInts(v, root,
                  {{"favor", &s.favor}, {"lifeEventCooldown", &s.lifeEventCooldown}, {"statDe", &s.statDe},
                   {"statCai", &s.statCai}, {"statGong", &s.statGong}, {"statZang", &s.statZang}}))
        return false;

    const json& bonus = v.at("seasonBonus");
    const std::string bonusPath = "session.seasonBonus";
    // Nested objects get their own key check before their members are read, so a missing key is
    // reported with the nested path instead of the root one.
    if (!requireJsonKeys(bonus, {"de", "cai", "gong", "zang"}, bonusPath, err)) return false;
    // The || chain stops at the first failed read, so a later reader cannot overwrite its message
    // in err.
    if (!readJsonDouble(bonus, "de", s.seasonBonus.de, bonusPath, err) ||
        !readJsonDouble(bonus, "cai", s.seasonBonus.cai, bonusPath, err) ||
        !readJsonDouble(bonus, "gong", s.seasonBonus.gong, bonusPath, err) ||
        !readJsonDouble(bonus, "zang", s.seasonBonus.zang, bonusPath, err))
        return false;

    const json& emp = v.at("emperor");
    const std::string empPath = "session.emperor";
    if (!requireJsonKeys(emp, {"present", "reignTime", "reignYears", "accessionAge", "rulingStyle"}, empPath, err))
        return false;
    s.emperor.present = readJsonBool(emp, "present");
    if (!readInts(emp, empPath,
                  {{"reignTime", &s.emperor.reignTime}, {"reignYears", &s.emperor.reignYears},
                   {"accessionAge", &s.emperor.accessionAge}, {"rulingStyle", &s.emperor.rulingStyle}}))
        return false;
    if (!readInt(v, "emperorChangeCount", s.emperorChangeCount, root)) return false;
    s.eraName = readJsonString(v, "eraName");
    if (!readJsonStringList(v.at("existingEras"), s.existingEras, "session.existingEras", err)) return false;

    s.courtesyHao = readJsonString(v, "courtesyHao");
    s.title = readJsonString(v, "title");
    if (!readInt(v, "titleAge", s.titleAge, root)) return false;
    s.lastEvent = readJsonString(v, "lastEvent");
    s.heirFemale = readJsonBool(v, "heirFemale");

    if (!hereditaryOutcomeFromJson(v.at("hereditary"), s.hereditary, "session.hereditary", err)) return false;

    const json& items = v.at("items");
    if (!requireJsonKeys(items, {"inheritable", "nonInheritable"}, "session.items", err)) return false;
    if (!itemList(items.at("inheritable"), s.items.inheritable, "session.items.inheritable")) return false;
    if (!itemList(items.at("nonInheritable"), s.items.nonInheritable, "session.items.nonInheritable")) return false;

    if (!readInts(v, root, {{"prestige", &s.prestige}, {"military", &s.military}, {"talent", &s.talent}}))
        return false;
    if (!readJsonStringList(v.at("craftingMaterials"), s.craftingMaterials, "session.craftingMaterials", err))
        return false;
    if (!readInt(v, "annualExpenseCount", s.annualExpenseCount, root)) return false;
    s.mourning = readJsonBool(v, "mourning");
    s.clearPeace = readJsonBool(v, "clearPeace");

    const json& props = v.at("properties");
    if (!props.is_array()) {
        err = "session.properties must be an array";
        return false;
    }
    // Sized up front so that propertyFromJson can fill elements in place. The vector moves into s
    // after the loop, when all entries have passed.
    std::vector<Property> properties(props.size());
    for (std::size_t i = 0; i < props.size(); ++i) {
        const std::string at = "session.properties[" + std::to_string(i) + "]";
        if (!propertyFromJson(props[i], properties[i], at, err)) return false;
        // A well-formed property is still refused if the loaded property rules do not know its
        // type. Removing a type from the rules therefore makes saves that hold such a property
        // unloadable.
        if (!propertyTypeFind(rules.property_rules, properties[i].type)) {
            err = at + " has unknown type '" + properties[i].type + "'";
            return false;
        }
    }
    s.properties = std::move(properties);
    if (!readInts(v, root, {{"propertySeq", &s.propertySeq}, {"lastPropertyIncome", &s.lastPropertyIncome}}))
        return false;
    s.manualChoices = readJsonBool(v, "manualChoices");

    const json& pending = v.at("pendingTreatment");
    const std::string pendingPath = "session.pendingTreatment";
    if (!requireJsonKeys(pending, {"valid", "offer", "damage", "original"}, pendingPath, err)) return false;
    s.pendingTreatment.valid = readJsonBool(pending, "valid");
    if (!readInts(pending, pendingPath,
                  {{"offer", &s.pendingTreatment.offer}, {"damage", &s.pendingTreatment.damage},
                   {"original", &s.pendingTreatment.original}}))
        return false;
    if (!readJsonStringList(v.at("pendingHaoOptions"), s.pendingHaoOptions, "session.pendingHaoOptions", err))
        return false;
    if (!treatmentOutcomeFromJson(v.at("lastTreatment"), s.lastTreatment, "session.lastTreatment", err))
        return false;
    s.lastTreatmentPaid = readJsonBool(v, "lastTreatmentPaid");

    const json& records = v.at("genealogy");
    if (!records.is_array()) {
        err = "session.genealogy must be an array";
        return false;
    }
    std::vector<GenealogyRecord> genealogy(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!genealogyRecordFromJson(records[i], genealogy[i], "session.genealogy[" + std::to_string(i) + "]", err))
            return false;
    s.genealogy = std::move(genealogy);
    s.lastGenealogyDescription = readJsonString(v, "lastGenealogyDescription");

    const json& points = v.at("careerHistory");
    if (!points.is_array()) {
        err = "session.careerHistory must be an array";
        return false;
    }
    std::vector<CareerPoint> history(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string at = "session.careerHistory[" + std::to_string(i) + "]";
        CareerPoint& p = history[i];
        if (!careerPointFromJson(points[i], p, at, err)) return false;
        // Zero covers both a route missing from the rules and one with an empty title list.
        // Without this test, currentGenerationPositions would show such an entry under its
        // fallback title.
        const int n = routeLength(p.route);
        if (n < 1) {
            err = at + " has unknown route '" + p.route + "'";
            return false;
        }
        // positionTitle clamps its index, so an out-of-range value would not fail later but
        // quietly show the title at the end of the route. On a route of 10, 9 passes and 10 is
        // refused.
        if (p.posIndex < 0 || p.posIndex >= n) {
            err = at + ".posIndex out of range";
            return false;
        }
        if (p.generation < 1) {
            err = at + ".generation must be >= 1";
            return false;
        }
    }
    s.careerHistory = std::move(history);

    if (!postingPlacesFromJson(v.at("postings"), s.postings, "session.postings", err)) return false;
    if (!readInt(v, "postingCount", s.postingCount, root)) return false;
    // Both ends are allowed: 0 and 8 pass, -1 and 9 fail.
    if (s.postingCount < 0 || s.postingCount > 8) {
        err = "session.postingCount must be in 0..8";
        return false;
    }

    const json& conf = v.at("conferral");
    const std::string confPath = "session.conferral";
    if (!requireJsonKeys(conf,
                         {"title", "tier", "lv", "banCount", "revokedBefore", "history", "impeachCount", "partyCount",
                          "firstEnlistedStep", "naturalDeath"},
                         confPath, err))
        return false;
    s.conferral.title = readJsonString(conf, "title");
    if (!readInts(conf, confPath,
                  {{"tier", &s.conferral.tier}, {"lv", &s.conferral.lv}, {"banCount", &s.conferral.banCount}}))
        return false;
    s.conferral.revokedBefore = readJsonBool(conf, "revokedBefore");
    if (!conferralHistoryFromJson(conf.at("history"), s.conferral.history, "session.conferral.history", err))
        return false;
    if (!readInts(conf, confPath,
                  {{"impeachCount", &s.conferral.impeachCount}, {"partyCount", &s.conferral.partyCount},
                   {"firstEnlistedStep", &s.conferral.firstEnlistedStep}}))
        return false;
    s.conferral.naturalDeath = readJsonBool(conf, "naturalDeath");

    const json& gen = v.at("rng");
    if (!requireJsonKeys(gen, {"seed", "draws"}, "session.rng", err)) return false;
    // Read into 64-bit temporaries because the limits differ. The seed is capped at UINT32_MAX, so
    // the later cast to uint32_t loses nothing, while draws may use the full range here and meets
    // its real limit further down.
    std::uint64_t seed = 0;
    std::uint64_t draws = 0;
    if (!readJsonUnsigned(gen, "seed", UINT32_MAX, seed, "session.rng", err)) return false;
    if (!readJsonUnsigned(gen, "draws", UINT64_MAX, draws, "session.rng", err)) return false;

    // The invariants, in order.
    auto fail = [&](std::string message) {
        err = std::move(message);
        return false;
    };
    // The length is needed for the next two checks. The route is tested first so that an unknown
    // one is reported as such; with length 0 the pos test would refuse any value and blame the
    // position.
    const int length = routeLength(s.route);
    if (length < 1) return fail("session.route '" + s.route + "' is unknown");
    if (s.pos < 0 || s.pos >= length) return fail("session.pos out of range for route '" + s.route + "'");
    if (s.generation < 1) return fail("session.generation must be >= 1");
    // An achieved session must have both dead and playing false; either flag alone is enough to
    // refuse it.
    if (s.achievement && (s.dead || s.playing))
        return fail("session.achievement must be mutually exclusive with dead/playing");
    // The upper bound is the current generation itself, so in generation 3 the values 0 to 3 pass.
    // Testing generation >= 1 beforehand ensures this range is not empty.
    if (s.victoryGen < 0 || s.victoryGen > s.generation) return fail("session.victoryGen is out of range");
    // After a successful succession, before the heir starts, the count equals
    // the generation: a state the game itself writes.
    if (s.hereditaryCount < 0 || s.hereditaryCount > s.generation)
        return fail("session.hereditaryCount is out of range");
    // This also rules out a negative age, since age must be at least startAge and startAge at
    // least 0.
    if (s.startAge < 0 || s.startAge > s.age) return fail("session.startAge must be in 0..age");
    if (s.season < 0 || s.season > 3) return fail("session.season must be in 0..3");
    // The offer is checked just while valid is set, so leftover numbers in an inactive treatment
    // do not block loading.
    if (s.pendingTreatment.valid && s.pendingTreatment.offer < 1)
        return fail("session.pendingTreatment.offer must be > 0 when valid");
    if (s.conferral.tier < 0 || s.conferral.lv < 0) return fail("session.conferral.tier/lv must be >= 0");
    // The rule runs one way: no title requires tier and lv to be 0, but a title with both at 0 is
    // accepted.
    if (s.conferral.title.empty() && (s.conferral.tier != 0 || s.conferral.lv != 0))
        return fail("session.conferral.tier/lv must be 0 when title is empty");
    if (s.conferral.banCount < 0 || s.conferral.impeachCount < 0 || s.conferral.partyCount < 0)
        return fail("session.conferral counts must be >= 0");
    // Unlike the counts above, this field may be -1; -2 is refused.
    if (s.conferral.firstEnlistedStep < -1) return fail("session.conferral.firstEnlistedStep must be >= -1");
    // Tested before restore is called, so an excessive draw count from the document never reaches
    // it.
    if (draws > CountedRng::kMaxReplayDraws) return fail("session.rng.draws is out of range");
    // Restoring into a separate generator keeps s.rng unchanged if restore reports failure.
    CountedRng restored;
    if (!restored.restore(static_cast<uint32_t>(seed), draws)) return fail("session.rng cannot be restored");
    // With no birth-rank texts the family rules draw rank 0, so 0 stands then.
    if (s.rank < 0 || (s.rank >= heirEnv.rankCount && s.rank != 0)) return fail("session.rank out of range");
    // Comes after the last check, so a true result means that all the tests above passed and s is
    // complete for fromJson to commit.
    s.rng = restored;
    return true;
}

}  // namespace core

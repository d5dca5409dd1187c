/*
 * Checks the functions that turn the single records of a session into JSON and back. A writer
 * returns a JSON object; the matching reader fills an output argument, and on a fault returns
 * false with a message that starts with the path given by the caller. That prefix lets nested
 * readers report the full place of a fault. Wrong scalar types mostly leave as the library's
 * exception instead, so a caller has to deal with both. Round trips are compared as JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "session/session_records.h"

using nlohmann::json;

namespace {

// Sets the eleven fields that are written to JSON, so one lost in either direction shows up as a
// difference. effect has to be an object, since the reader refuses other types.
core::Item sampleItem() {
    core::Item it;
    it.name = "青花瓷瓶";
    it.baseName = "瓷瓶";
    it.quality = "上品";
    it.rarity = "珍";
    it.rarityKey = "rare";
    it.category = "SPICE";
    it.value = 120;
    it.description = "景德镇所出";
    it.origin = "贡品";
    it.inheritable = true;
    it.effect = json{{"type", "prestige"}, {"value", 3}};
    return it;
}

// The three lists hold one entry each, so the refusal tests can damage element 0 and look for its
// index in the message. Gender 女 differs from the default 男, so a dropped gender would be noticed.
core::GenealogyRecord sampleRecord() {
    core::GenealogyRecord g;
    g.generation = 2;
    g.step = 40;
    g.name.familyName = "王";
    g.name.givenName = "守仁";
    g.name.gender = "女";
    g.name.hereditaryRank = 1;
    g.highestPositionsInRoutes = {{"taishi", "县丞", 3, "早达"}};
    g.specialPositions = {"知县"};
    g.conferralTitle = "忠勇伯";
    g.conferralHistory = {{12, "grant", "忠勇伯", 3, false}};
    g.description = "王守仁，字伯安。";
    return g;
}

// True when every object key of `j` (recursively) appears in ascending byte order in its dump.
bool keysSortedInText(const json& j) {
    if (j.is_object()) {
        std::string prev;
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            // The first flag is needed because prev starts empty: a first key that is itself empty
            // would fail the strict comparison. std::string compares characters as unsigned bytes,
            // which gives byte order.
            if (!first && !(prev < it.key())) return false;
            prev = it.key();
            first = false;
            if (!keysSortedInText(it.value())) return false;
        }
    } else if (j.is_array()) {
        // Array elements have no order to check, but objects inside them do.
        for (const auto& e : j)
            if (!keysSortedInText(e)) return false;
    }
    return true;
}

}  // namespace

TEST(SessionRecords, RequireJsonKeysReportsTheFirstFault) {
    std::string err;
    EXPECT_FALSE(core::requireJsonKeys(json::array(), {"a"}, "session.x", err));
    EXPECT_EQ(err, "session.x must be an object");
    // Both a and c are absent; the message names a, the first in the requested list. Keys beyond
    // that list are accepted.
    EXPECT_FALSE(core::requireJsonKeys(json{{"b", 1}}, {"a", "c"}, "p", err));
    EXPECT_EQ(err, "p.a missing");
    EXPECT_TRUE(core::requireJsonKeys(json{{"a", 1}, {"c", 2}, {"extra", 3}}, {"a", "c"}, "p", err));
}

TEST(SessionRecords, RoundTripsKeepEveryField) {
    {
        const core::Item it = sampleItem();
        core::Item back;
        std::string err;
        const json j = core::itemToJson(it);
        // The key count pins the format: a field added to the writer fails here until this number
        // is changed too.
        EXPECT_EQ(j.size(), 11u);
        ASSERT_TRUE(core::itemFromJson(j, back, "i", err)) << err;
        EXPECT_EQ(core::itemToJson(back), j);
    }
    {
        const core::Property p{"property_3", "farm", "良田", 500, 2, 7, true, 0.05, 0.8};
        core::Property back;
        std::string err;
        const json j = core::propertyToJson(p);
        EXPECT_EQ(j.size(), 9u);
        ASSERT_TRUE(core::propertyFromJson(j, back, "p", err)) << err;
        EXPECT_EQ(core::propertyToJson(back), j);
    }
    {
        const core::CareerPoint c{2, 31, "taishi", 20, 4, "男", 900};
        const json j = core::careerPointToJson(c);
        // One value is written under two keys. Reading still insists on step although year holds
        // the same 31, as the copy with step erased shows.
        EXPECT_EQ(j.at("step"), 31);
        EXPECT_EQ(j.at("year"), 31);
        core::CareerPoint back;
        std::string err;
        ASSERT_TRUE(core::careerPointFromJson(j, back, "c", err)) << err;
        EXPECT_EQ(core::careerPointToJson(back), j);
        json noStep = j;
        noStep.erase("step");
        EXPECT_FALSE(core::careerPointFromJson(noStep, back, "c", err));
        EXPECT_EQ(err, "c.step missing");
    }
    {
        const core::GenealogyRecord g = sampleRecord();
        const json j = core::genealogyRecordToJson(g);
        EXPECT_EQ(j.size(), 28u);
        EXPECT_EQ(j.at("name").size(), 6u);
        EXPECT_EQ(j.at("highestPositionsInRoutes")[0].at("position"), "县丞");
        EXPECT_EQ(j.at("highestPositionsInRoutes")[0].at("tenureDescription"), "早达");
        core::GenealogyRecord back;
        std::string err;
        ASSERT_TRUE(core::genealogyRecordFromJson(j, back, "g", err)) << err;
        EXPECT_EQ(core::genealogyRecordToJson(back), j);
        EXPECT_TRUE(keysSortedInText(json::parse(j.dump())));
        // The three optional texts are always written, empty or not.
        const json empty = core::genealogyRecordToJson(core::GenealogyRecord{});
        EXPECT_TRUE(empty.contains("description"));
        EXPECT_TRUE(empty.contains("conferralTitle"));
        EXPECT_TRUE(empty.contains("conferralPosthumous"));
        EXPECT_EQ(empty.at("name").at("gender"), "男");
    }
    {
        core::TreatmentOutcome t;
        t.lifespan = 55;
        t.branch = "pay";
        t.success = true;
        t.reducedDamage = 2;
        t.draws = 1;
        core::TreatmentOutcome back;
        std::string err;
        ASSERT_TRUE(core::treatmentOutcomeFromJson(core::treatmentOutcomeToJson(t), back, "t", err)) << err;
        EXPECT_EQ(core::treatmentOutcomeToJson(back), core::treatmentOutcomeToJson(t));
    }
    {
        core::HereditaryOutcome h;
        h.eligible = true;
        h.success = true;
        h.newPos = 4;
        h.prob = 0.35;
        h.draws = 2;
        core::HereditaryOutcome back;
        std::string err;
        ASSERT_TRUE(core::hereditaryOutcomeFromJson(core::hereditaryOutcomeToJson(h), back, "h", err)) << err;
        EXPECT_EQ(core::hereditaryOutcomeToJson(back), core::hereditaryOutcomeToJson(h));
    }
    {
        core::PostingPlaces pl;
        pl.cityname = "苏州府";
        pl.countyname2 = "吴县";
        core::PostingPlaces back;
        std::string err;
        ASSERT_TRUE(core::postingPlacesFromJson(core::postingPlacesToJson(pl), back, "q", err)) << err;
        EXPECT_EQ(back.cityname, "苏州府");
        EXPECT_EQ(back.countyname2, "吴县");
        // An unknown slot name gives null, so a caller has to test the pointer before using it.
        EXPECT_EQ(core::postingPlaceSlot(pl, "nonsense"), nullptr);
    }
}

TEST(SessionRecords, RefusalsCarryTheirPath) {
    const json item = core::itemToJson(sampleItem());
    const json record = core::genealogyRecordToJson(sampleRecord());
    struct Case {
        const char* label;
        // Hides which record type a row reads, so items and genealogy records can share one table
        // and one loop.
        std::function<bool(std::string&)> read;
        const char* message;
    };
    // Edits a copy, so the sample stays intact for the following rows.
    auto itemWith = [&](const char* key, json v) {
        json j = item;
        j[key] = std::move(v);
        return j;
    };
    auto recordWithout = [&](const char* key) {
        json j = record;
        j.erase(key);
        return j;
    };
    auto readItem = [](json j) {
        // The JSON is captured by value because the closure runs later, in the loop, when the
        // parameter of readItem is gone; a reference would dangle.
        return [j](std::string& e) {
            core::Item out;
            return core::itemFromJson(j, out, "session.items.inheritable[0]", e);
        };
    };
    auto readRecord = [](json j) {
        return [j](std::string& e) {
            core::GenealogyRecord out;
            return core::genealogyRecordFromJson(j, out, "session.genealogy[1]", e);
        };
    };
    // Messages join the caller's prefix with the nested member and index, as in
    // session.genealogy[1].conferralHistory[0].action. 4294967296 is 2^32, which would turn into 0
    // if cut to 32 bits; it is refused instead. A null effect is refused like a text or an array,
    // and action is case-sensitive, so Grant is not grant.
    const Case cases[] = {
        {"effect string", readItem(itemWith("effect", "prestige")),
         "session.items.inheritable[0].effect must be an object"},
        {"effect array", readItem(itemWith("effect", json::array())),
         "session.items.inheritable[0].effect must be an object"},
        {"effect null", readItem(itemWith("effect", nullptr)), "session.items.inheritable[0].effect must be an object"},
        {"value too large", readItem(itemWith("value", 4294967296LL)),
         "session.items.inheritable[0].value must be a finite number in the int32 range"},
        {"value infinite", readItem(itemWith("value", json(std::nan("")))),
         "session.items.inheritable[0].value must be a finite number in the int32 range"},
        {"not an object", readItem(json::array()), "session.items.inheritable[0] must be an object"},
        {"no conferral history", readRecord(recordWithout("conferralHistory")),
         "session.genealogy[1].conferralHistory missing"},
        {"special positions", readRecord([&] { json j = record; j["specialPositions"] = 1; return j; }()),
         "session.genealogy[1].specialPositions must be an array"},
        {"highest positions", readRecord([&] { json j = record; j["highestPositionsInRoutes"] = json::object(); return j; }()),
         "session.genealogy[1].highestPositionsInRoutes must be an array"},
        {"highest element", readRecord([&] { json j = record; j["highestPositionsInRoutes"][0].erase("route"); return j; }()),
         "session.genealogy[1].highestPositionsInRoutes[0].route missing"},
        {"name", readRecord([&] { json j = record; j["name"].erase("gender"); return j; }()),
         "session.genealogy[1].name.gender missing"},
        {"history action", readRecord([&] { json j = record; j["conferralHistory"][0]["action"] = "Grant"; return j; }()),
         "session.genealogy[1].conferralHistory[0].action must be 'grant' or 'revoke'"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(c.read(err)) << c.label;
        EXPECT_EQ(err, c.message) << c.label;
    }
    // Wrong scalar types go to the caller as the library's type error.
    core::Item out;
    std::string err;
    EXPECT_THROW(core::itemFromJson(itemWith("name", 3), out, "i", err), json::type_error);
    // Conversion works one way: true can be read as an integer, but 1 is not taken as a boolean.
    // These readers let the exception out, and the session's fromJson turns such type errors into
    // a message.
    EXPECT_THROW(core::itemFromJson(itemWith("inheritable", 1), out, "i", err), json::type_error);
}

TEST(SessionRecords, OptionalTextsAndFailedHistoryKeepsTheList) {
    json j = core::genealogyRecordToJson(sampleRecord());
    j.erase("description");
    // For this optional text a wrong type is treated like a missing key and ends up empty, whereas
    // a number as an item's name throws.
    j["conferralTitle"] = 5;
    j.erase("conferralPosthumous");
    core::GenealogyRecord g;
    std::string err;
    ASSERT_TRUE(core::genealogyRecordFromJson(j, g, "g", err)) << err;
    EXPECT_EQ(g.description, "");
    EXPECT_EQ(g.conferralTitle, "");

    std::vector<core::ConferralHistoryEntry> list = {{1, "grant", "伯", 2, false}};
    // The first entry is good and the second bad, so a reader that filled the list directly would
    // leave step 3 in it. The old entry with step 1 has to survive, so new entries must not reach
    // the caller's list before the last one has been accepted.
    const json bad = json::parse(R"([{"step":3,"action":"revoke","title":"伯","tier":2,"reGrant":false},
                                     {"step":4,"action":"Grant","title":"侯","tier":3,"reGrant":true}])");
    EXPECT_FALSE(core::conferralHistoryFromJson(bad, list, "h", err));
    EXPECT_EQ(err, "h[1].action must be 'grant' or 'revoke'");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].step, 1);
    EXPECT_FALSE(core::conferralHistoryFromJson(json::object(), list, "h", err));
    EXPECT_EQ(err, "h must be an array");
    // A successful read replaces the list and does not append: one old entry and one new still
    // make one, now with action revoke.
    ASSERT_TRUE(core::conferralHistoryFromJson(bad[0].is_object() ? json::array({bad[0]}) : json(), list, "h", err));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].action, "revoke");
}

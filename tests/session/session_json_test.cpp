/*
 * Checks that a whole session survives being written to JSON and read back, and that a damaged
 * save is refused with an exact message. One filled session is the source: its JSON is either read
 * into a second session and compared, or copied, damaged in one place and offered to a new
 * session. fromJson returns false at the first fault and leaves the target as it was. The random
 * generator is stored as a seed and a draw count, so reading replays it to the same point.
 */
#include <gtest/gtest.h>

#include <functional>

#include "session/game_session.h"
#include "support/shipped_rules.h"

using nlohmann::json;

namespace {

// A session in the middle of a life: every list holds something.
void fillSession(core::GameSession& s) {
    // These values have to pass the checks in fromJson, because the fault tests use the result as
    // their valid starting point: pos 4 lies on the taishi ladder of 19, startAge 16 is not above
    // age 39, and hereditaryCount 1 is not above generation 2.
    s.route = "taishi";
    s.pos = 4;
    s.step = 23;
    s.age = 39;
    s.startAge = 16;
    s.generation = 2;
    s.wealth = 1234;
    s.season = 2;
    s.playing = true;
    s.hereditaryCount = 1;
    s.rank = 3;
    s.familyName = "王";
    s.givenName = "守仁";
    s.inheritRate = 0.25;
    s.seasonBonus = {0.5, 0.0, 1.25, 0.0};
    s.emperor = {true, 20, 7, 33, 2};
    s.eraName = "永乐";
    s.existingEras = {"洪武", "永乐"};
    core::Item it;
    it.name = "宣德炉";
    it.value = 300;
    it.inheritable = true;
    it.effect = json{{"type", "prestige"}, {"value", 2}};
    s.items.inheritable = {it};
    // The first list already holds its own copy, so changing the variable leaves 宣德炉 there
    // untouched and gives the second list a different item.
    it.inheritable = false;
    it.name = "茶饼";
    s.items.nonInheritable = {it};
    s.craftingMaterials = {"茶饼"};
    s.properties = {{"property_1", "farm", "良田", 500, 2, 20, false, 0.05, 0.8}};
    s.propertySeq = 1;
    s.pendingTreatment = {true, 30, 5, 60};
    s.pendingHaoOptions = {"阳明", "伯安"};
    s.lastTreatment.branch = "pay";
    s.lastTreatment.lifespan = 61;
    core::GenealogyRecord g;
    g.generation = 1;
    g.step = 20;
    g.name.familyName = "王";
    g.highestPositionsInRoutes = {{"taishi", "县丞", 2, "早达"}};
    g.conferralHistory = {{15, "grant", "伯", 2, false}};
    s.genealogy = {g};
    s.careerHistory = {{1, 5, "taishi", 19, 1, "男", 10}, {2, 24, "taishi", 19, 4, "男", 1200}};
    s.postings.countyname1 = "吴县";
    s.postingCount = 1;
    s.conferral.title = "忠勇伯";
    s.conferral.tier = 2;
    s.conferral.lv = 6;
    s.conferral.history = {{22, "grant", "忠勇伯", 2, true}};
    s.conferral.firstEnlistedStep = 3;
    // Moves the generator off its start, so a save that kept the seed but lost the draw count
    // would be noticed.
    auto draw = s.randomSource();
    for (int i = 0; i < 37; ++i) draw();
}

// Gives the fault tests an object that is known to read back. The shipped rules are needed because
// route and rank are checked against the rules of the reading session.
json validObject() {
    core::GameSession s(testutil::shippedGameRules(), 11u);
    fillSession(s);
    return s.toJson();
}

}  // namespace

TEST(SessionJson, WritesExactlyTheSixtyFourKeys) {
    core::GameSession fresh(testutil::shippedGameRules(), 3u);
    const json o = fresh.toJson();
    EXPECT_EQ(o.size(), 64u);
    EXPECT_EQ(o.at("rng").at("seed"), 3u);
    EXPECT_TRUE(o.at("rng").at("draws").is_number_unsigned());
    for (const char* k : {"generation", "step", "age", "familyName", "givenName", "title", "eraName", "dead"})
        EXPECT_TRUE(o.contains(k)) << k;
    EXPECT_TRUE(o.at("emperor").contains("reignYears"));
    // These keys stay out of the save. lockedRoute and miniGameEnabled are session members all the
    // same, and the round trip shows that a read leaves them alone.
    for (const char* k : {"lockedRoute", "pendingCourtesyNames", "miniGameEnabled", "birthRankCached"})
        EXPECT_FALSE(o.contains(k)) << k;
    // A session that never started writes its object, and reading it back fails.
    core::GameSession other(testutil::shippedGameRules(), 1u);
    std::string err;
    EXPECT_FALSE(other.fromJson(o, &err));
    EXPECT_EQ(err, "session.route '' is unknown");
}

TEST(SessionJson, RoundTripRestoresStateAndGenerator) {
    core::GameSession a(testutil::shippedGameRules(), 11u);
    fillSession(a);
    const json saved = a.toJson();
    // Starts from another seed and an empty state, so agreement with a has to come from the saved
    // object.
    core::GameSession b(testutil::shippedGameRules(), 1u);
    b.lockedRoute = "lulin";
    b.miniGameEnabled = true;
    std::string err;
    ASSERT_TRUE(b.fromJson(saved, &err)) << err;
    // Comparing through toJson covers the saved members; the two unsaved ones need their own
    // checks.
    EXPECT_EQ(b.toJson(), saved);
    EXPECT_EQ(b.lockedRoute, "lulin");  // not saved, left alone
    EXPECT_TRUE(b.miniGameEnabled);
    EXPECT_EQ(b.rng.count(), 37u);
    auto da = a.randomSource();
    auto db = b.randomSource();
    // Both generators stand after draw 37 of the same seed, so the following values agree as well.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(da(), db());
    // Text form and key order: the stored text reads back the same.
    core::GameSession c(testutil::shippedGameRules(), 1u);
    ASSERT_TRUE(c.fromJson(json::parse(saved.dump()), &err)) << err;
    // Doubles such as 0.05 are written with enough digits to read back exactly, and object keys
    // are kept sorted, so even the text matches.
    EXPECT_EQ(c.toJson().dump(), saved.dump());
}

TEST(SessionJson, EachFaultHasItsMessage) {
    const json base = validObject();
    // The label identifies a row in failure output, and edit alters a copy of the valid object.
    // Messages are compared whole, so rewording one in the reader, or reordering its checks, can
    // break rows here.
    struct Case {
        const char* label;
        std::function<void(json&)> edit;
        const char* message;  // nullptr: accepted
    };
    // Many rows sit on both sides of a limit: postingCount 8 is accepted and 9 refused,
    // hereditaryCount may equal generation 2 but not reach 3. Others pin the order of checks. With
    // lifespan and startAge both gone, lifespan is reported; a property lacking value is reported
    // for that before its unknown type. The generation 0 row also zeroes the two counts bounded by
    // generation, so they cannot be the fault found first. Unknown members are ignored, and true
    // passes as an integer.
    const Case cases[] = {
        {"season -1", [](json& o) { o["season"] = -1; }, "session.season must be in 0..3"},
        {"season 4", [](json& o) { o["season"] = 4; }, "session.season must be in 0..3"},
        {"postingCount -1", [](json& o) { o["postingCount"] = -1; }, "session.postingCount must be in 0..8"},
        {"postingCount 9", [](json& o) { o["postingCount"] = 9; }, "session.postingCount must be in 0..8"},
        {"postingCount 8", [](json& o) { o["postingCount"] = 8; }, nullptr},
        {"victoryGen = generation", [](json& o) { o["victoryGen"] = 2; }, nullptr},
        {"victoryGen above", [](json& o) { o["victoryGen"] = 3; }, "session.victoryGen is out of range"},
        // A successful succession before the heir starts: count equals generation.
        {"hereditaryCount = generation", [](json& o) { o["hereditaryCount"] = 2; }, nullptr},
        {"hereditaryCount above", [](json& o) { o["hereditaryCount"] = 3; }, "session.hereditaryCount is out of range"},
        {"hereditaryCount -1", [](json& o) { o["hereditaryCount"] = -1; }, "session.hereditaryCount is out of range"},
        {"startAge = age", [](json& o) { o["startAge"] = 39; }, nullptr},
        {"startAge -1", [](json& o) { o["startAge"] = -1; }, "session.startAge must be in 0..age"},
        {"achievement alone", [](json& o) { o["playing"] = false; o["achievement"] = true; }, nullptr},
        {"achievement while playing", [](json& o) { o["achievement"] = true; },
         "session.achievement must be mutually exclusive with dead/playing"},
        {"achievement while dead", [](json& o) { o["playing"] = false; o["dead"] = true; o["achievement"] = true; },
         "session.achievement must be mutually exclusive with dead/playing"},
        {"generation 0", [](json& o) { o["generation"] = 0; o["hereditaryCount"] = 0; o["victoryGen"] = 0; },
         "session.generation must be >= 1"},
        {"route unknown", [](json& o) { o["route"] = "nowhere"; }, "session.route 'nowhere' is unknown"},
        {"pos beyond", [](json& o) { o["pos"] = 19; }, "session.pos out of range for route 'taishi'"},
        {"empty title, lv 1", [](json& o) { o["conferral"] = json{{"title", ""}, {"tier", 0}, {"lv", 1}, {"banCount", 0},
              {"revokedBefore", false}, {"history", json::array()}, {"impeachCount", 0}, {"partyCount", 0},
              {"firstEnlistedStep", -1}, {"naturalDeath", false}}; },
         "session.conferral.tier/lv must be 0 when title is empty"},
        {"empty title, zeros", [](json& o) { o["conferral"]["title"] = ""; o["conferral"]["tier"] = 0; o["conferral"]["lv"] = 0; }, nullptr},
        {"tier -1", [](json& o) { o["conferral"]["tier"] = -1; }, "session.conferral.tier/lv must be >= 0"},
        {"banCount -1", [](json& o) { o["conferral"]["banCount"] = -1; }, "session.conferral counts must be >= 0"},
        {"firstEnlistedStep -1", [](json& o) { o["conferral"]["firstEnlistedStep"] = -1; }, nullptr},
        {"firstEnlistedStep -2", [](json& o) { o["conferral"]["firstEnlistedStep"] = -2; },
         "session.conferral.firstEnlistedStep must be >= -1"},
        {"pending offer 0", [](json& o) { o["pendingTreatment"]["offer"] = 0; },
         "session.pendingTreatment.offer must be > 0 when valid"},
        {"draws above the bound", [](json& o) { o["rng"]["draws"] = 10000001u; }, "session.rng.draws is out of range"},
        {"draws negative", [](json& o) { o["rng"]["draws"] = -1; }, "session.rng.draws is out of range"},
        {"seed too large", [](json& o) { o["rng"]["seed"] = 4294967296ULL; }, "session.rng.seed is out of range"},
        {"rank at the bound", [](json& o) { o["rank"] = 10; }, "session.rank out of range"},
        {"rank -1", [](json& o) { o["rank"] = -1; }, "session.rank out of range"},
        {"step too large", [](json& o) { o["step"] = 2147483648LL; },
         "session.step must be a finite number in the int32 range"},
        {"inheritRate not finite", [](json& o) { o["inheritRate"] = std::nan(""); },
         "session.inheritRate must be a finite number"},
        {"lifespan and startAge missing", [](json& o) { o.erase("startAge"); o.erase("lifespan"); },
         "session.lifespan missing"},
        {"not an object", [](json& o) { o = json::array(); }, "session must be an object"},
        {"emperor member", [](json& o) { o["emperor"].erase("rulingStyle"); }, "session.emperor.rulingStyle missing"},
        {"eras", [](json& o) { o["existingEras"] = "永乐"; }, "session.existingEras must be an array"},
        {"items", [](json& o) { o["items"]["nonInheritable"] = json::object(); },
         "session.items.nonInheritable must be an array"},
        {"item effect", [](json& o) { o["items"]["inheritable"][0]["effect"] = "x"; },
         "session.items.inheritable[0].effect must be an object"},
        {"property type", [](json& o) { o["properties"][0]["type"] = "castle"; },
         "session.properties[0] has unknown type 'castle'"},
        {"property member first", [](json& o) { o["properties"][0]["type"] = "castle"; o["properties"][0].erase("value"); },
         "session.properties[0].value missing"},
        {"career route", [](json& o) { o["careerHistory"][1]["route"] = "gone"; },
         "session.careerHistory[1] has unknown route 'gone'"},
        {"career pos", [](json& o) { o["careerHistory"][0]["posIndex"] = 19; },
         "session.careerHistory[0].posIndex out of range"},
        {"career generation", [](json& o) { o["careerHistory"][0]["generation"] = 0; },
         "session.careerHistory[0].generation must be >= 1"},
        {"genealogy", [](json& o) { o["genealogy"][0].erase("conferralHistory"); },
         "session.genealogy[0].conferralHistory missing"},
        {"history", [](json& o) { o["conferral"]["history"][0]["action"] = "Grant"; },
         "session.conferral.history[0].action must be 'grant' or 'revoke'"},
        {"postings", [](json& o) { o["postings"].erase("statename"); }, "session.postings.statename missing"},
        {"unknown member ignored", [](json& o) { o["futureThing"] = 1; }, nullptr},
        {"boolean as integer", [](json& o) { o["favor"] = true; }, nullptr},
    };
    for (const auto& c : cases) {
        // A new copy and a new session per row keep the edit and result of one row out of the
        // next.
        json o = base;
        c.edit(o);
        core::GameSession s(testutil::shippedGameRules(), 1u);
        std::string err;
        const bool ok = s.fromJson(o, &err);
        if (c.message) {
            EXPECT_FALSE(ok) << c.label;
            EXPECT_EQ(err, c.message) << c.label;
        } else {
            EXPECT_TRUE(ok) << c.label << ": " << err;
        }
    }
    // A wrong type is reported as the library's message after "session: ".
    json o = base;
    o["pos"] = "3";
    core::GameSession s(testutil::shippedGameRules(), 1u);
    std::string err;
    EXPECT_FALSE(s.fromJson(o, &err));
    // rfind with position 0 is a starts-with test; the rest of the text is the library's own
    // wording and is not pinned. fromJson catches the exception, so callers see false instead of a
    // throw.
    EXPECT_EQ(err.rfind("session: [json.exception.type_error", 0), 0u) << err;
    o = base;
    o["existingEras"] = json::array({1});
    // The message target is optional: with a null pointer the read is still refused, without a
    // text.
    EXPECT_FALSE(s.fromJson(o, nullptr));
}

TEST(SessionJson, RankZeroStandsWithoutRankTexts) {
    // Works on a copy, because the rank list is emptied for this test alone.
    core::GameRules rules = testutil::shippedGameRules();
    rules.hereditary_rank_text = json::array();
    json o = validObject();
    // With no rank texts, 0 is still accepted and 1 is already outside. The filled session has
    // rank 3, which would be refused under these rules, so the value is set explicitly.
    o["rank"] = 0;
    core::GameSession s(rules, 1u);
    std::string err;
    EXPECT_TRUE(s.fromJson(o, &err)) << err;
    o["rank"] = 1;
    EXPECT_FALSE(s.fromJson(o, &err));
    EXPECT_EQ(err, "session.rank out of range");
}

TEST(SessionJson, AFailedReadChangesNothing) {
    core::GameSession s(testutil::shippedGameRules(), 11u);
    fillSession(s);
    const json before = s.toJson();
    // Copies the generator before the failed read. Comparing the next draw afterwards reveals a
    // moved engine, which an equal seed and count in the JSON would not.
    core::CountedRng twin = s.rng;
    json bad = before;
    // The new route and position are valid together, so reading gets past them. If fromJson wrote
    // members as it went, they would already have changed when posIndex 99 is found; new values
    // have to be held apart until the last check has passed.
    bad["route"] = "xiajiuliu";
    bad["pos"] = 0;
    bad["careerHistory"][1]["posIndex"] = 99;  // fails late, after most members were read
    // In range by itself, so a generator restored too early would show up as a changed draw count.
    bad["rng"]["draws"] = 5;
    std::string err;
    EXPECT_FALSE(s.fromJson(bad, &err));
    EXPECT_EQ(err, "session.careerHistory[1].posIndex out of range");
    EXPECT_EQ(s.toJson(), before);
    EXPECT_EQ(s.randomSource()(), twin.uniform());
}

TEST(SessionJson, DrawCountAtTheBoundRestores) {
    json o = validObject();
    // The bound itself is accepted; one more is refused. Restoring advances the engine by that
    // many outputs, so the work of a load grows with the draw count and this limit caps it.
    o["rng"]["draws"] = core::CountedRng::kMaxReplayDraws;
    core::GameSession s(testutil::shippedGameRules(), 1u);
    std::string err;
    ASSERT_TRUE(s.fromJson(o, &err)) << err;
    EXPECT_EQ(s.rng.count(), core::CountedRng::kMaxReplayDraws);
}

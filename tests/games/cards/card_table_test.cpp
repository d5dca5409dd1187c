// The card table: id arithmetic, lookups, characters, and how loading fails.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/data_file.h"
#include "data/paths.h"
#include "games/cards/card_table.h"
#include "services/i18n.h"
#include "support/temp_env.h"

namespace {

// The shipped document, read from the source tree (tests below move the
// data directory).
nlohmann::json shippedDocument() {
    // Parsed on the first call and kept for the process. The path is joined by literal
    // concatenation, so OV_SOURCE_DIR has to be a string literal.
    static const nlohmann::json doc = [] {
        std::ifstream f(OV_SOURCE_DIR "/data/minigame/poker_cards.json");
        return nlohmann::json::parse(f);
    }();
    // Returned by value: the tests below edit their document, and a shared one would carry one
    // test's damage into the next.
    return doc;
}

TEST(CardTable, ShippedTableHoldsTheDeckLaterGamesRelyOn) {
    const cards::CardTable& t = cards::cardTable();
    EXPECT_EQ(t.cardCount, 54);
    EXPECT_EQ(t.jokerSmallId, 52);
    EXPECT_EQ(t.jokerBigId, 53);
    ASSERT_EQ(t.suits.size(), 4u);
    ASSERT_EQ(t.ranks.size(), 13u);
    // Listed by suit id, since the position in this array is the id looked up: 0 is diamond, 3 is
    // club.
    const char* keys[] = {"diamond", "heart", "spade", "club"};
    for (int s = 0; s < 4; ++s) {
        // A fatal check, because the next line dereferences the pointer.
        ASSERT_NE(cards::suitInfo(s), nullptr);
        EXPECT_EQ(cards::suitInfo(s)->key, keys[s]);
    }
    // The 5, 10 and K of a suit are worth 5 + 10 + 10 = 25, so four suits give 100 and the other
    // ranks and the jokers must add nothing.
    int deckPoints = 0;
    for (int id = 0; id < 54; ++id) deckPoints += cards::rankPoints(cards::rankOf(id));
    EXPECT_EQ(deckPoints, 100);
}

// Inside a suit the rank is 3 + id % 13 and the suit id / 13: 51 gives 3 + 12 = 15 in suit 3. Ids
// outside 0..51 have suit -1, but the rank is still computed without a range check: 54 gives 3 + 2
// = 5, and -1 gives 3 - 1 = 2, as C++ remainders keep the sign.
TEST(CardTable, RankAndSuitOfEdgeIds) {
    struct Case { int id, rank, suit; };
    const Case cases[] = {{0, 3, 0},  {11, 14, 0}, {12, 15, 0}, {13, 3, 1},  {51, 15, 3},
                          {52, 16, -1}, {53, 17, -1}, {54, 5, -1}, {-1, 2, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(cards::rankOf(c.id), c.rank) << c.id;
        EXPECT_EQ(cards::suitOf(c.id), c.suit) << c.id;
    }
}

TEST(CardTable, LookupsAnswerAbsentEntriesQuietly) {
    // Rank 16 is the small joker, so its power comes from the first joker entry rather than from
    // the rank list.
    EXPECT_EQ(cards::rankPower(16), cards::cardTable().jokers[0].power);
    EXPECT_EQ(cards::rankPower(99), 0);
    EXPECT_EQ(cards::rankPoints(16), 0);
    EXPECT_EQ(cards::rankPoints(13), 10);
    // These are ids, not ranks: 2, 7 and 10 are the 5, 10 and K of suit 0, worth 5 + 10 + 10, and
    // 52 adds 0.
    EXPECT_EQ(cards::sumRankPoints({2, 7, 10, 52}), 25);  // 5, 10, K, joker
    EXPECT_EQ(cards::sumRankPoints({}), 0);
    // The two ranks above the ace, hence 15 and 14. "1" is no card's text and gives 0, which is no
    // rank.
    EXPECT_EQ(cards::rankFromText("2"), 15);
    EXPECT_EQ(cards::rankFromText("A"), 14);
    EXPECT_EQ(cards::rankFromText("1"), 0);
    EXPECT_EQ(cards::suitPower(-1), -1);
    EXPECT_EQ(cards::suitSymbol(-1), "");
    EXPECT_EQ(cards::rankText(99), "");
    EXPECT_EQ(cards::rankText(10), "10");
    EXPECT_EQ(cards::jokerLabel(53), "大王");
    EXPECT_STREQ(cards::jokerRankKey(52), "poker.rank.jokerSmall");
    EXPECT_STREQ(cards::jokerRankKey(53), "poker.rank.jokerBig");
    EXPECT_STREQ(cards::jokerRankKey(0), "");
}

// A suit's characters start at its own base and the ace is offset 1, so the ten of spades is
// 0x1F0A0 + 10 = 0x1F0AA. Queen and king sit one further on, at offsets 13 and 14. Ids outside the
// deck show the card back, 0x1F0A0.
TEST(CardTable, GlyphsLandOnThePlayingCardCharacters) {
    struct Case { int id; std::uint32_t cp; };
    const Case cases[] = {
        {11, 0x1F0C1},  // ace of diamonds
        {13 + 9, 0x1F0BD},  // queen of hearts (the knight is skipped)
        {26 + 10, 0x1F0AE},  // king of spades
        {39 + 12, 0x1F0D2},  // two of clubs
        {26 + 7, 0x1F0AA},  // ten of spades
        {52, 0x1F0CF}, {53, 0x1F0BF}, {-1, 0x1F0A0}, {54, 0x1F0A0},
    };
    for (const Case& c : cases) EXPECT_EQ(cards::cardGlyph(c.id), cards::codePointToUtf8(c.cp)) << c.id;
    // Unlike cardGlyph, this variant answers a joker with the back, while a suited card keeps its
    // own face.
    EXPECT_EQ(cards::cardGlyphOrBack(52), cards::codePointToUtf8(0x1F0A0));
    EXPECT_EQ(cards::cardGlyphOrBack(11), cards::codePointToUtf8(0x1F0C1));
    // One sample for each UTF-8 length: four, three, two and one byte.
    EXPECT_EQ(cards::codePointToUtf8(0x1F0A1), "\xF0\x9F\x82\xA1");
    EXPECT_EQ(cards::codePointToUtf8(0x4E2D), "\xE4\xB8\xAD");
    EXPECT_EQ(cards::codePointToUtf8(0xE9), "\xC3\xA9");
    EXPECT_EQ(cards::codePointToUtf8('A'), "A");
}

TEST(CardTable, SeatNamesUseSeatKeys) {
    EXPECT_EQ(cards::seatName(2), cards::seatName(3));
    EXPECT_NE(cards::seatName(0), cards::seatName(1));
    EXPECT_NE(cards::seatName(1), "seat.1");
}

TEST(CardTableParse, NumbersMayBeFractionsAndAGameSectionIsLeftToItsGame) {
    nlohmann::json doc = shippedDocument();
    // Conversion to int drops the fraction, so 3.9 reads as 3 and is not rounded to 4.
    doc["deck"]["rankMin"] = 3.9;
    // A list of pairs that start with a string becomes a JSON object, so this adds a section with
    // one key, "523".
    doc["straights"] = {{"523", nlohmann::json::array()}};
    doc["ranks"][0]["llkName"] = 3;  // a game's own key: not the table's business
    const cards::CardTable t = cards::parseCardTable(doc);
    EXPECT_EQ(t.rankMin, 3);
    EXPECT_EQ(t.ranks.size(), 13u);
}

TEST(CardTableParse, MissingKeysAndWrongKindsRaiseTheLibraryError) {
    nlohmann::json noJokers = shippedDocument();
    noJokers.erase("jokers");
    EXPECT_THROW(cards::parseCardTable(noJokers), nlohmann::json::out_of_range);
    nlohmann::json textNumber = shippedDocument();
    textNumber["deck"]["cardCount"] = "54";
    EXPECT_THROW(cards::parseCardTable(textNumber), nlohmann::json::type_error);
    nlohmann::json numberText = shippedDocument();
    numberText["ranks"][0]["text"] = 3;
    EXPECT_THROW(cards::parseCardTable(numberText), nlohmann::json::type_error);
}

// A key with a leading slash is a JSON pointer into the document, and other keys name a member of
// "deck". An object as value is a marker to delete: "/ranks/3" removes the fourth rank and leaves
// 12 where 13 are needed.
TEST(CardTableParse, DeckValuesThatBreakTheIdArithmeticAreRefused) {
    struct Case {
        const char* key;
        nlohmann::json value;
        const char* field = "";  // named in the refusal
    };
    const Case cases[] = {
        {"/suits/3/id", -1, "suits[3].id = -1"},  // every club a blank half card
        {"/suits/0/id", 4, "suits[0].id = 4"},
        {"/suits/1/id", 0, "suits[1].id = 0"},    // two suits of one id, none of another
        {"ranksPerSuit", 0},      // would divide by zero
        {"ranksPerSuit", false},  // booleans read as 0/1
        {"suitsPerDeck", 0},
        {"jokerSmallId", 51},
        {"cardCount", 53},
        {"/suits", nlohmann::json::array()},  // blank cards in every game
        {"/ranks/3", nlohmann::json::object()},
        {"/jokers", nlohmann::json::array()},
        {"/ranks/0/text", ""},
        {"/suits/1/symbol", std::string(100000, 'x')},
        {"/suits/2/glyphBase", -2147483648LL},
        {"/jokers/0/glyph", 0x110000},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, so that a refusal can come from this one change alone.
        nlohmann::json doc = shippedDocument();
        if (c.key[0] == '/') {
            const nlohmann::json::json_pointer at(c.key);
            if (c.value.is_object())
                doc[at.parent_pointer()].erase(std::stoul(at.back()));  // one entry fewer
            else
                doc[at] = c.value;
        } else {
            doc["deck"][c.key] = c.value;
        }
        // Only the table's own refusal is caught here. The JSON library's exceptions do not derive
        // from std::runtime_error, so one of those would escape and fail the test.
        try {
            cards::parseCardTable(doc);
            ADD_FAILURE() << c.key << " = " << c.value.dump() << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("poker_cards.json 不一致"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace

// Points the data directory at a scratch copy for one test and restores the
// process-wide table afterwards.
class CardTableLoad : public ::testing::Test {
protected:
    void SetUp() override {
        testutil::writeFile(dir.path() / "app.json", "{}");
        core::DataPackage::resetForTests();
    }
    void TearDown() override {
        // The override goes first, so that whatever is loaded after the two resets no longer looks
        // in the scratch directory.
        env.reset();
        core::DataPackage::resetForTests();
        cards::resetCardTableForTests();
    }
    // SetUp does not redirect anything; a test calls this before its first load.
    void useDir() { env.emplace("ORINVALE_DATA", dir.str()); }
    std::string path() const { return dir / "minigame/poker_cards.json"; }

    testutil::TempDir dir{"ov_cards"};
    std::optional<testutil::ScopedEnv> env;
};

namespace {

TEST_F(CardTableLoad, MissingFileIsReportedWithItsPathAndNeverThrowsThroughTheHelper) {
    useDir();
    // Drops a table that an earlier test in the same process may have built; with one in place
    // there would be no load to fail.
    cards::resetCardTableForTests();
    std::string error;
    EXPECT_EQ(cards::tryCardTable(error), nullptr);
    EXPECT_EQ(error, "poker_cards.json 不存在：" + core::joinPath(dir.str(), "minigame/poker_cards.json"));
    // The failed load leaves the table unbuilt; the next access tries again.
    testutil::writeFile(path(), shippedDocument().dump());
    error.clear();
    // No reset before this call: it has to succeed on the retry alone.
    const cards::CardTable* t = cards::tryCardTable(error);
    ASSERT_NE(t, nullptr) << error;
    EXPECT_EQ(t->cardCount, 54);
}

// Every refusal names the file first: the loader's own messages, and the
// JSON library's errors, which the loader lets through unchanged and the
// helper puts the file's name before.
TEST_F(CardTableLoad, BadFilesComeBackAsMessages) {
    useDir();
    struct Case { std::string content; std::string prefix; };
    nlohmann::json zeroRanks = shippedDocument();
    zeroRanks["deck"]["ranksPerSuit"] = 0;
    // The helper's prefix uses the translated colon, so the expectation is built from the same
    // text key and holds in whichever language is active.
    const std::string named = std::string("poker_cards.json") + ui::tr("ui.common.punct.colon");
    // The document inside a one-element array is valid JSON but not an object, so looking up a key
    // by name raises type_error 304.
    const std::string wrapped = nlohmann::json::array({shippedDocument()}).dump();
    const Case cases[] = {
        {"{\"deck\": // comment\n {}}", "poker_cards.json 解析失败："},
        {"{\"deck\": {}}", named + "[json.exception.out_of_range.403]"},
        {wrapped, named + "[json.exception.type_error.304]"},
        {zeroRanks.dump(), "poker_cards.json 不一致"},
    };
    for (const Case& c : cases) {
        testutil::writeFile(path(), c.content);
        cards::resetCardTableForTests();
        std::string error;
        EXPECT_EQ(cards::tryCardTable(error), nullptr);
        // rfind with position 0 tests for a prefix: it can match at the start or not at all.
        EXPECT_EQ(error.rfind(c.prefix, 0), 0u) << error;
    }
    testutil::writeFile(path(), wrapped);
    // The loader throws the library's error as it is; turning it into a message is the work of
    // tryCardTable.
    EXPECT_THROW(cards::loadCardTable(), nlohmann::json::type_error);
}

}  // namespace

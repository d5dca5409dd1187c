// What the built card tables tell the player about themselves: every key
// map is what the screen's input really does, and every status line, however
// long in English, stays inside its panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/cards/bieqi/bieqi_game.h"
#include "games/cards/bieqi/bieqi_screen.h"
#include "games/cards/card_table_screen.h"
#include "games/cards/doudizhu/doudizhu_screen.h"
#include "games/cards/fivetenk/fivetenk_screen.h"
#include "games/cards/qiwang523/qiwang523_screen.h"
#include "games/cards/qiwuzhang/qiwuzhang_screen.h"
#include "games/cards/tractor/tractor_screen.h"
#include "games/minigame_factory.h"
#include "services/i18n.h"
#include "services/settings.h"
#include "services/text_format.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"
#include "support/tractor_fixture.h"

// Named per file: the test sources are compiled in unity batches.
namespace card_screen_texts_test {

using testutil::ev;

// What one event did to a table, as far as the player can tell.
enum class Effect { None, Choose, Play, Pass, Ask, SkipDeclare, Hint, Rules, Leave };

// Turns an effect into words, so that a failed check prints "play" against "hint" instead of two
// numbers. The names are indexed by the enum's value: they must stay in the order of Effect, and a
// new effect needs its name at the same place.
const char* effectName(Effect e) {
    static const char* const kNames[] = {"nothing", "choose", "play",  "pass",  "ask",
                                         "skip declaring", "hint", "rules", "leave"};
    return kNames[static_cast<int>(e)];
}

// What a row's words promise.
Effect expectedEffect(const std::string& words) {
    // Keyed by the action id a row stores, not by its translated text, so the lookup gives the
    // same answer in every language.
    static const std::map<std::string, Effect> kEffects = {
        {cards::actions::kChooseCards, Effect::Choose}, {cards::actions::kPlay, Effect::Play},
        {cards::actions::kPass, Effect::Pass},          {"ui.bieqi.action.request", Effect::Ask},
        {"ui.tractor.action.no_declare", Effect::SkipDeclare}, {cards::actions::kHint, Effect::Hint},
        {cards::actions::kRules, Effect::Rules},        {cards::actions::kQuit, Effect::Leave},
    };
    const auto it = kEffects.find(words);
    // Words without an entry here promise Effect::None: a listed key with such an action passes
    // only if the snapshot shows no change that classify knows.
    return it == kEffects.end() ? Effect::None : it->second;
}

// The visible state an effect is read from.
struct Snapshot {
    int hand = 0;
    int selected = 0;
    int cursor = -1;  // -1: the screen does not show one to the tests
    bool rules = false;
    bool done = false;
    bool declined = false;
    std::string message;
};

// Reads the effect from the difference of two snapshots; the first test that holds wins, so the
// order matters. A play may also change the selection or move the cursor, and it still counts as
// Play because the hand is compared first. For example, a hand going from 17 to 16 with the cursor
// moving from 0 to 1 is Play, not Choose.
Effect classify(const Snapshot& before, const Snapshot& after) {
    if (after.rules && !before.rules) return Effect::Rules;
    if (after.done && !before.done) return Effect::Leave;
    if (after.hand < before.hand) return Effect::Play;
    // A request counts as Ask in two ways: a card arrived and the hand grew, or the hand stayed as
    // it was and the message says there is no next player to ask.
    if (after.hand > before.hand || after.message == ui::lookupText("ui.bieqi.status.no_next_player"))
        return Effect::Ask;
    // The tables start with the player to lead, so a pass leaves hand and selection alone; the
    // refusal text is the sign that the key was taken as a pass.
    if (after.message == ui::lookupText("ui.doudizhu.toast.lead_cannot_pass")) return Effect::Pass;
    if (after.declined && !before.declined) return Effect::SkipDeclare;
    // The tables start with nothing selected, so a hint shows as a selection that grew. It is
    // tested before the cursor, which a hint may move as well.
    if (after.selected > before.selected) return Effect::Hint;
    // A screen that shows no cursor has -1 in both snapshots, so it can never be read as Choose.
    if (after.cursor != before.cursor) return Effect::Choose;
    return Effect::None;
}

// A table with the player to lead (or, for tractor's Enter, to declare),
// nothing selected and the cursor on the first card.
struct Table {
    // Tables are owned and destroyed through std::unique_ptr<Table>, which needs the virtual
    // destructor to reach the derived fixture and screen.
    virtual ~Table() = default;
    virtual void send(const input::Event& e) = 0;
    virtual Snapshot snapshot() const = 0;
    virtual const ui::KeyTable* keys() const = 0;
};

// Shared part of the tables whose screens offer selection(), cursor() and message() alike. Only
// the place of the player's hand differs from game to game, so a derived table supplies handSize()
// and brings its deal to the player's lead in its constructor.
template <class Screen>
struct ClimbingTable : Table {
    // Declared before the screen because members are built in this order: started() is called on
    // the finished fixture, and the screen is destroyed before the fixture it came from.
    testutil::CardScreenFixture<Screen> fixture;
    std::unique_ptr<Screen> screen;
    explicit ClimbingTable(int seed) : fixture(seed, true), screen(fixture.started()) {}
    void send(const input::Event& e) override { screen->onEvent(e); }
    const ui::KeyTable* keys() const override { return screen->keyTable(); }
    Snapshot snapshot() const override {
        Snapshot s;
        s.hand = handSize();
        s.selected = static_cast<int>(screen->selection().size());
        s.cursor = screen->cursor();
        s.rules = screen->rulesOpen();
        s.done = screen->done();
        s.message = screen->message();
        return s;
    }
    // Read anew for each snapshot, so it must count the cards in the live game; a stored size
    // would hide a play from classify.
    virtual int handSize() const = 0;
};

struct DouDiZhuTable : ClimbingTable<ui::DouDiZhuScreen> {
    DouDiZhuTable() : ClimbingTable(7) { screen->acceptBid(); }  // the player takes the landlord's role and leads
    int handSize() const override { return static_cast<int>(screen->game().hands[0].size()); }
};

struct QiWang523Table : ClimbingTable<ui::QiWang523Screen> {
    QiWang523Table() : ClimbingTable(11) {
        // The deal's pause is skipped and one update run before the game is edited, so the screen
        // handles the skip first and the turn set below is what the key meets.
        screen->skipDealPause();
        screen->update(fixture.now);
        qiwang523::Game& g = screen->gameForTests();
        // Seat 0 is the player's, the one handSize() counts. Clearing the current play and the
        // last player makes this a lead, whatever the bots did before; without it a key could meet
        // a play to beat instead of an open lead.
        g.turn = 0;
        g.current = {};
        g.lastPlayer = -1;
    }
    int handSize() const override { return static_cast<int>(screen->game().seats[0].hand.size()); }
};

struct QiWuZhangTable : ClimbingTable<ui::QiWuZhangScreen> {
    QiWuZhangTable() : ClimbingTable(5) {
        // Same order as for the other climbing table: skip the reveal, let one update take it in,
        // then hand the lead to seat 0 with no play to beat.
        screen->skipReveal();
        screen->update(fixture.now);
        qiwuzhang::Game& g = screen->gameForTests();
        g.turn = 0;
        g.current = {};
    }
    int handSize() const override { return static_cast<int>(screen->game().seats[0].hand.size()); }
};

// Looks for a suitable deal instead of editing one: the game stays just as the screen dealt it.
struct FiveTenKTable : Table {
    testutil::CardScreenFixture<ui::FiveTenKScreen> fixture{1, true};
    std::unique_ptr<ui::FiveTenKScreen> screen;
    FiveTenKTable() {
        // Tries the seeds from 1 upwards and keeps the first screen whose opening turn is seat
        // 0's; screens of other deals are dropped at the end of their pass.
        for (int seed = 1; seed < 100 && !screen; ++seed) {
            auto s = fixture.started(1280, 720, seed);
            if (s->game().turn == 0) screen = std::move(s);
        }
    }
    void send(const input::Event& e) override { screen->onEvent(e); }
    const ui::KeyTable* keys() const override { return screen->keyTable(); }
    Snapshot snapshot() const override {
        Snapshot s;
        s.hand = static_cast<int>(screen->game().seats[0].hand.size());
        s.selected = static_cast<int>(screen->selection().size());
        // This screen calls its cursor focus(); it fills the same field, so classify treats it
        // like the others.
        s.cursor = screen->focus();
        s.rules = screen->rulesOpen();
        s.done = screen->done();
        s.message = screen->message();
        return s;
    }
};

// A table with a hand-made game. Its snapshot leaves selected at 0 and the cursor at -1, so
// neither Hint nor Choose can be read from it; its entry in games() says that no cursor is shown.
struct BieQiTable : Table {
    testutil::CardScreenFixture<ui::BieQiScreen> fixture{3, true};
    std::unique_ptr<ui::BieQiScreen> screen = fixture.started();
    BieQiTable() {
        // Spades open at the seven; both of the player's cards fit beside it.
        bieqi::Game& g = screen->gameForTests();
        // Starts from an empty game, so nothing of the screen's own deal (chains, hands, turn)
        // survives beside the few cards set below.
        g = bieqi::Game{};
        g.hands = {std::vector<int>{bieqi::cardAt(2, 6), bieqi::cardAt(2, 8)}, std::vector<int>{bieqi::cardAt(0, 1)},
                   std::vector<int>{bieqi::cardAt(1, 1)}};
        g.phase = "play";
        g.opener = 0;
        bieqi::extendChain(g, 2, 7);
        g.turn = 0;
    }
    void send(const input::Event& e) override { screen->onEvent(e); }
    const ui::KeyTable* keys() const override { return screen->keyTable(); }
    Snapshot snapshot() const override {
        Snapshot s;
        s.hand = static_cast<int>(screen->game().hands[0].size());
        s.rules = screen->rulesOpen();
        s.done = screen->done();
        s.message = screen->message();
        return s;
    }
};

// Serves both tractor and shengji, which share a screen class and are told apart by the factory
// id.
struct TractorTable : Table {
    // The context holds pointers into this canvas, so it is declared first and outlives the
    // screen.
    rendertest::TextCanvas canvas;
    std::unique_ptr<ui::MiniGameScreen> screen;
    // The same object as screen, seen by its own type for the game, selection and layout; it owns
    // nothing.
    ui::TractorScreen* probe = nullptr;
    // The screen reads this through a lambda that holds this table's address, so a table must stay
    // where it was built. No code here moves the clock on, so no timed step falls between the two
    // snapshots.
    std::uint32_t clock = 1000;  // the screen's clock
    TractorTable(const std::string& id, bool declaring) {
        ui::MiniGameContext ctx;
        ctx.renderer = canvas.renderer();
        ctx.textCache = &canvas.text;
        ctx.width = 1280;
        ctx.height = 720;
        ctx.seed = 5;
        ctx.labList = true;
        ctx.ticks = [this] { return clock; };
        screen = ui::createMiniGame(id, ctx);
        probe = dynamic_cast<ui::TractorScreen*>(screen.get());
        EXPECT_TRUE(screen->init(nullptr));
        if (declaring) return;  // a new deal is drawing: the player may declare or not
        using testutil::tcard;
        // Replaces the deal after init with a small one already in play: two clubs in each of the
        // four hands. The two games differ only in the last argument, 1 for shengji and 2 for
        // tractor.
        probe->gameForTests() = testutil::playingDeal({{tcard(testutil::Clubs, 4), tcard(testutil::Clubs, 9)},
                                                      {tcard(testutil::Clubs, 5), tcard(testutil::Clubs, 6)},
                                                      {tcard(testutil::Clubs, 7), tcard(testutil::Clubs, 8)},
                                                      {tcard(testutil::Clubs, 10), tcard(testutil::Clubs, 11)}},
                                                     testutil::Hearts, 15, 0, 0, {}, id == "shengji" ? 1 : 2);
    }
    void send(const input::Event& e) override { screen->onEvent(e); }
    const ui::KeyTable* keys() const override { return screen->keyTable(); }
    // The message stays empty here, so the refusal texts are never matched; declining to declare
    // is read from the game's own flag for seat 0.
    Snapshot snapshot() const override {
        Snapshot s;
        s.hand = static_cast<int>(probe->game().hands[0].size());
        s.selected = static_cast<int>(probe->selection().size());
        s.rules = probe->rulesOpen();
        s.done = screen->done();
        s.declined = probe->game().declinedDeclare[0];
        return s;
    }
};

// The factory receives the event kind about to be sent, so a game can set up the state in which
// that key has a meaning. cursorShown tells the test whether Choose can be observed at all.
struct Game {
    const char* id;
    std::function<std::unique_ptr<Table>(int kind)> table;
    bool cursorShown;
};

// Only the last two games look at the kind: Enter gets a deal still drawing, where declaring can
// be skipped, and the other keys get one in play.
const std::vector<Game>& games() {
    static const std::vector<Game> kGames = {
        {"douDiZhu", [](int) { return std::make_unique<DouDiZhuTable>(); }, true},
        {"qiWang523", [](int) { return std::make_unique<QiWang523Table>(); }, true},
        {"qiWuZhang", [](int) { return std::make_unique<QiWuZhangTable>(); }, true},
        {"fiveTenK", [](int) { return std::make_unique<FiveTenKTable>(); }, true},
        {"bieQi", [](int) { return std::make_unique<BieQiTable>(); }, false},
        {"tractor", [](int k) { return std::make_unique<TractorTable>("tractor", k == input::Enter); }, false},
        {"shengji", [](int k) { return std::make_unique<TractorTable>("shengji", k == input::Enter); }, false},
    };
    return kGames;
}

// Whether the rules page's keys line states the item's keys with its words:
// every key among the names of one entry ("<names> <words>/<words>...", each
// key once) whose words hold the item's.
bool keysLineStates(const std::string& line, const ui::KeyTable::HintItem& item) {
    const std::string words = ui::translate(item.action);
    const std::string sep = ui::lookupText("ui.key.separator");
    for (const ui::KeyInput& in : item.inputs) {
        const std::string name = ui::keyName(in, ui::lastInputDevice());
        // A key without a name on the current device cannot appear in the line, so it is not asked
        // for.
        if (name.empty()) continue;
        bool found = false;
        for (std::size_t from = 0; !found && from < line.size();) {
            // The last entry has no separator after it: find gives npos, and the minimum cuts the
            // entry at the end of the line. The next start then lies past the end and stops the
            // loop.
            const std::size_t end = std::min(line.find(sep, from), line.size());
            const std::string entry = line.substr(from, end - from);
            const std::size_t space = entry.find(' ');
            const std::string names = entry.substr(0, space);
            // Slashes on both sides make the search match whole wordings only. "Esc Clear/Quit"
            // becomes "/Clear/Quit/", in which "/Quit/" is found and "/Qui/" is not. An entry
            // without a space has no words and matches nothing.
            const std::string said = space == std::string::npos ? "" : "/" + entry.substr(space + 1) + "/";
            // The key is searched for as a part of the names because several share an entry, as in
            // "Left/Right/AD", and because the line's label stands directly before the first one.
            found = names.find(name) != std::string::npos && said.find("/" + words + "/") != std::string::npos;
            from = end + sep.size();
        }
        if (!found) return false;
    }
    return true;
}

// Each key a table lists does what its words say on the screen; each key it
// leaves out does none of these things, or refuses. Every listed key is
// stated in the rules page's keys line too.
TEST(CardTableKeys, EachScreenDoesWhatItsKeyTableSays) {
    const int kinds[] = {input::Move, input::Confirm, input::Enter, input::PagePrev, input::Help, input::Back};
    for (const Game& game : games()) {
        SCOPED_TRACE(game.id);
        for (int kind : kinds) {
            // Built anew for every key, so that an opened rules page or a played card does not
            // change what the next key meets.
            std::unique_ptr<Table> table = game.table(kind);
            const ui::KeyTable* keys = table->keys();
            ASSERT_NE(keys, nullptr);
            // Only Move carries a direction, one step in its fourth argument; for the other kinds
            // all the numbers are 0.
            const input::Event event = ev(kind, 0, 0, kind == input::Move ? 1 : 0, 0);
            Effect expected = Effect::None;
            std::string listed;
            // Takes the first listed item that answers the event; once listed is filled, later
            // matches are passed over. Tap inputs are left out, as this test is about keys.
            for (const ui::KeyTable::HintItem& item : keys->hintItems())
                for (const ui::KeyInput& in : item.inputs)
                    if (in.kind != input::Tap && in.matches(event) && listed.empty()) {
                        expected = expectedEffect(item.action);
                        listed = cards::keyItemText(item);
                        EXPECT_TRUE(keysLineStates(cards::keyRulesLine(*keys), item))
                            << listed << " in " << cards::keyRulesLine(*keys);
                    }
            // A key the table leaves out may still answer with a refusal:
            // Enter on a lead says that the leader cannot pass.
            if (listed.empty() && keys->handles(event) && !keys->rowFor(event)) expected = Effect::Pass;
            // The move cannot be seen on such a table and would read as None. The keys line has
            // already been checked by this point, so only the effect is skipped.
            if (expected == Effect::Choose && !game.cursorShown) continue;
            const Snapshot before = table->snapshot();
            table->send(event);
            EXPECT_STREQ(effectName(classify(before, table->snapshot())), effectName(expected))
                << "event kind " << kind << " listed as \"" << listed << "\"";
        }
    }
}

// The longest English status each table can show, drawn where the table
// draws it, stays inside that area; the area lies inside the side panel or
// the top bar, at the full size and at a compact one.
TEST(CardTableStatus, TheLongestStatusStaysInsideItsPanel) {
    // Both the lookups of the composed lines and the screens' own texts must be English, to match
    // the English table read from disk below.
    const testutil::ScopedLanguage english("en");
    rendertest::TextCanvas tc;
    // Without the font, widths and drawn pixels would say nothing about the real texts.
    ASSERT_TRUE(tc.fontLoaded);
    // The status keys of each table, and the names that may stand before them.
    struct Case {
        const char* id;
        std::vector<const char*> prefixes;  // every en text under these key prefixes is a candidate
        std::vector<std::string> extras;    // composed lines
    };
    const std::string seat = ui::lookupText("seat.2");
    const Case cases[] = {
        {"douDiZhu", {"ui.doudizhu.status."}, {}},
        {"qiWang523", {"ui.qiwang523.status."}, {}},
        {"qiWuZhang", {"ui.qiwuzhang.status."}, {}},
        {"fiveTenK", {"ui.fivetenk.status."}, {}},
        {"bieQi", {"ui.bieqi.status."},
         {seat + ui::lookupText("ui.bieqi.status.playing_spade7"), seat + ui::lookupText("ui.bieqi.status.playing")}},
        {"tractor", {"ui.tractor.status.", "ui.tractor.tip."},
         {ui::lookupText("ui.tractor.status.your_turn"), seat + ui::lookupText("ui.tractor.status.declaring")}},
    };
    // Read straight from the data file, so a status text added later under one of the prefixes is
    // measured without a change here.
    const nlohmann::json table = nlohmann::json::parse(std::ifstream(OV_SOURCE_DIR "/data/i18n_en.json"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<std::string> texts = c.extras;
        for (const auto& [key, value] : table.items())
            for (const char* prefix : c.prefixes)
                if (key.rfind(prefix, 0) == 0) texts.push_back(ui::replaceAll(value.get<std::string>(), "{p0}", "100"));
        // Compared by drawn width, not by number of letters, since letters differ in width. On a
        // tie the earlier text stays.
        std::string longest;
        for (const std::string& t : texts)
            if (cards::textWidth(tc.text, t, 20) > cards::textWidth(tc.text, longest, 20)) longest = t;

        // The area of each size, with what it must stay inside.
        struct Place {
            // The font size to start from and the smallest one the fitted drawing may go down to,
            // along with the two rectangles.
            SDL_Rect area, within;
            int size, minSize;
        };
        std::vector<Place> places;
        // Only lends its contexts to the screens built below; its own size does not matter, as
        // each call names a window size.
        testutil::CardScreenFixture<ui::DouDiZhuScreen> f(5, true);
        // The kit's tables: a side panel at full size, the top bar when compact.
        auto kitTable = [&](auto* tag) {
            using Screen = std::remove_pointer_t<decltype(tag)>;
            for (auto [w, h] : {std::pair{1280, 720}, std::pair{640, 360}}) {
                Screen s(f.context(w, h));
                // A failed ASSERT leaves only the lambda, not the test; the failure is still
                // recorded.
                ASSERT_TRUE(s.init(nullptr));
                const cards::TableGeometry& l = s.layout();
                places.push_back({s.statusArea(),
                                  l.compact ? SDL_Rect{0, 0, w, 34} : SDL_Rect{l.panelX, l.panelY, l.panelW, l.panelH},
                                  l.compact ? 14 : 20, l.compact ? 9 : 12});
            }
        };
        const std::string id = c.id;
        if (id == "douDiZhu") {
            kitTable(static_cast<ui::DouDiZhuScreen*>(nullptr));
        } else if (id == "qiWang523") {
            kitTable(static_cast<ui::QiWang523Screen*>(nullptr));
        } else if (id == "qiWuZhang") {
            kitTable(static_cast<ui::QiWuZhangScreen*>(nullptr));
        } else if (id == "fiveTenK") {
            // This screen has a layout type of its own, with tableW and barH for the top bar, so
            // it cannot go through kitTable.
            for (auto [w, h] : {std::pair{1280, 720}, std::pair{640, 360}}) {
                ui::FiveTenKScreen s(f.context(w, h));
                ASSERT_TRUE(s.init(nullptr));
                const ui::FiveTenKLayout& l = s.layout();
                places.push_back({s.statusArea(),
                                  l.compact ? SDL_Rect{0, 0, l.tableW, l.barH} : SDL_Rect{l.panelX, l.panelY, l.panelW, l.panelH},
                                  l.compact ? 14 : 20, l.compact ? 9 : 12});
            }
        } else if (id == "bieQi") {
            ui::BieQiScreen s(f.context(1280, 720));
            ASSERT_TRUE(s.init(nullptr));
            places.push_back({s.statusArea(), SDL_Rect{12, 12, 1256, 58}, 22, 12});
        } else {
            for (auto [w, h] : {std::pair{1280, 720}, std::pair{640, 360}, std::pair{720, 1280}}) {
                // The layout is asked for each window size directly, upright 720 by 1280 included,
                // so the table's own screen can stay at 1280 by 720.
                TractorTable t("tractor", true);
                const ui::TractorLayout l = t.probe->layout(w, h);
                // Two points above the label size but never under 13: a label size of 10 gives 13,
                // one of 14 gives 16.
                places.push_back({l.statusArea(), l.tableRect(), std::max(l.labelSize + 2, 13), 9});
            }
        }
        for (const Place& p : places) {
            SCOPED_TRACE(longest);
            const SDL_Rect& a = p.area;
            // Touching edges are allowed: an area from x 12 with width 1256 ends at 1268 and still
            // lies inside a panel ending at 1268.
            EXPECT_TRUE(a.x >= p.within.x && a.y >= p.within.y && a.x + a.w <= p.within.x + p.within.w &&
                        a.y + a.h <= p.within.y + p.within.h)
                << a.x << "," << a.y << " " << a.w << "x" << a.h;
            // Cleared to black for each place, so any pixel that is not black below belongs to the
            // text just drawn and not to an earlier one.
            SDL_SetRenderDrawColor(tc.renderer(), 0, 0, 0, 255);
            SDL_RenderClear(tc.renderer());
            ui::drawTextInRectFitted(tc.renderer(), tc.text, longest, a, 0xffffffff, p.size, p.minSize);
            for (int y = 0; y < 720; ++y) {
                for (int x = 0; x < 1280; ++x) {
                    if ((tc.canvas.pixel(x, y) & 0xFFFFFF) == 0) continue;
                    // The right and bottom edges are exclusive: with x 12 and width 100, ink may
                    // reach column 111 but not 112. ASSERT ends the test at the first stray pixel,
                    // so one overflow does not print thousands of lines.
                    ASSERT_TRUE(x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h) << "ink at " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace card_screen_texts_test

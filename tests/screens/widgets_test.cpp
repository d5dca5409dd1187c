// Toasts, popup, choice dialog, option grid and the blocking modal choice:
// their geometry, focus, callbacks and drawing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/box_draw.h"
#include "app/drawn_text_sink.h"
#include "app/text_cache.h"
#include "data/text_chars.h"
#include "net/update_check.h"
#include "screens/choice_dialog.h"
#include "screens/modal_choice.h"
#include "screens/option_grid.h"
#include "screens/popup.h"
#include "screens/toast_queue.h"
#include "services/text_format.h"
#include "support/render_fixture.h"
#include "support/scoped_language.h"

namespace {

using rendertest::Canvas;

TEST(ToastQueueTest, DefaultDurationAndAtMostThree) {
    ui::ToastQueue q(nullptr, nullptr);
    q.push("a", 0);
    q.push("b", -5);
    EXPECT_EQ(q.toasts.front().duration, 1200);
    EXPECT_EQ(q.toasts.back().duration, 1200);
    q.push("c", 100);
    q.advance(50);  // only the front toast ages
    EXPECT_EQ(q.toasts.front().elapsed, 50);
    EXPECT_EQ(q.toasts[1].elapsed, 0);
    q.push("d", 100);  // a fourth pushes out the one on screen
    ASSERT_EQ(q.toasts.size(), 3u);
    EXPECT_EQ(q.toasts.front().text, "b");
    EXPECT_EQ(q.toasts.front().elapsed, 0);  // shown from its start
    q.advance(1199);
    EXPECT_EQ(q.toasts.front().text, "b");
    q.advance(1);
    EXPECT_EQ(q.toasts.front().text, "c");
}

TEST(ToastQueueTest, FadeRisesAndFalls) {
    EXPECT_DOUBLE_EQ(ui::ToastQueue::fade(0, 1200), 0.0);
    EXPECT_DOUBLE_EQ(ui::ToastQueue::fade(150, 1200), 1.0);
    EXPECT_EQ(static_cast<int>(ui::ToastQueue::fade(150, 1200) * 242), 242);
    EXPECT_DOUBLE_EQ(ui::ToastQueue::fade(1200, 1200), 0.0);
    EXPECT_DOUBLE_EQ(ui::ToastQueue::fade(1125, 1200), 0.5);
    // Short toasts never reach full strength.
    EXPECT_LT(ui::ToastQueue::fade(149, 250), 1.0);
    EXPECT_NEAR(ui::ToastQueue::fade(150, 250), 100.0 / 150.0, 1e-9);
}

TEST(PopupTest, TapEdges) {
    struct Case {
        int x, y;
        int answer;  // 1 yes, 0 no, -1 ignored
    };
    const Case cases[] = {{427, 397, 1}, {586, 462, 1}, {852, 397, 0}, {693, 462, 0},
                          {586, 463, -1}, {587, 400, -1}, {426, 400, -1}, {853, 400, -1}, {700, 396, -1}};
    for (const Case& c : cases) {
        ui::Popup p(nullptr, nullptr);
        int got = -1;
        p.show("m", [&](bool yes) { got = yes ? 1 : 0; });
        p.onTap(c.x, c.y);
        EXPECT_EQ(got, c.answer) << c.x << "," << c.y;
        EXPECT_EQ(p.visible, c.answer < 0) << c.x << "," << c.y;
    }
}

TEST(PopupTest, ACallbackMayAskTheNextQuestion) {
    ui::Popup p(nullptr, nullptr);
    std::deque<bool> answers;
    p.show("first", [&](bool yes) {
        answers.push_back(yes);
        p.show("second", [&](bool y2) { answers.push_back(y2); }, "detail");
    });
    p.confirm();
    EXPECT_TRUE(p.visible);  // the second question stays up
    EXPECT_EQ(p.message, "second");
    p.cancel();
    EXPECT_FALSE(p.visible);
    EXPECT_EQ(answers, (std::deque<bool>{true, false}));
    p.confirm();  // hidden: nothing
    EXPECT_EQ(answers.size(), 2u);
}

// A width of 10 per character, counting every measurement and every byte
// measured: the popup's detail must be fitted in a frame's budget however
// long the text a reply brings.
struct CountingWidth {
    int calls = 0;
    std::size_t bytes = 0;
    ui::Popup::MeasureWidth fn() {
        return [this](const std::string& t) {
            ++calls;
            bytes += t.size();
            int chars = 0;
            for (unsigned char c : t) chars += (c & 0xC0) != 0x80;
            return chars * 10;
        };
    }
};

std::string repeated(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

TEST(PopupTest, ALongDetailIsFittedWithFewMeasurements) {
    struct Case {
        const char* what;
        std::string detail;
        int maxWidth;
        std::string shown;
    };
    const Case cases[] = {
        {"fits whole", "新版说明", 485, "新版说明"},
        {"exactly the width", repeated("a", 48), 480, repeated("a", 48)},
        {"one character over", repeated("a", 49), 485, repeated("a", 45) + "..."},
        {"60,000 characters", repeated("a", 60000), 485, repeated("a", 45) + "..."},
        {"20,000 wide characters", repeated("新", 20000), 485, repeated("新", 45) + "..."},
        {"mixed widths cut on a character", "a" + repeated("新", 30000), 485, "a" + repeated("新", 44) + "..."},
        {"only wide characters, nothing fits", "新新新", 20, "..."},
        {"a narrow first character stays", "ab新", 20, "a..."},
        {"a one-byte text is kept", "a", 5, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingWidth count;
        EXPECT_EQ(ui::Popup::fitDetail(c.detail, c.maxWidth, count.fn()), c.shown);
        // A few dozen measurements, of little more than the text once over.
        EXPECT_LE(count.calls, 40);
        EXPECT_LE(count.bytes, c.detail.size() + 4096);
    }
}

TEST(PopupTest, TheFitIsComputedOnceAndKeptAcrossFrames) {
    ui::Popup p(nullptr, nullptr);
    const std::string notes = repeated("a", 60000);
    p.show("m", nullptr, notes);
    CountingWidth count;
    const std::string first = p.fittedDetail(17, 485, count.fn());
    EXPECT_EQ(first, repeated("a", 45) + "...");
    const int fitted = count.calls;
    for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(p.fittedDetail(17, 485, count.fn()), first);
    EXPECT_EQ(count.calls, fitted);  // later frames measure nothing

    // A new text, size or width is fitted anew.
    p.show("m", nullptr, "short");
    EXPECT_EQ(p.fittedDetail(17, 485, count.fn()), "short");
    EXPECT_GT(count.calls, fitted);
    int before = count.calls;
    EXPECT_EQ(p.fittedDetail(17, 40, count.fn()), "s...");
    EXPECT_GT(count.calls, before);
    before = count.calls;
    EXPECT_EQ(p.fittedDetail(16, 40, count.fn()), "s...");
    EXPECT_GT(count.calls, before);
}

// Drawn with the game's font, 60,000 characters cost the first frame a
// handful of measurements and the next frames none.
TEST(PopupTest, ALongDetailIsDrawnWithoutMeasuringEveryCut) {
    rendertest::TextCanvas tc;
    if (!tc.fontLoaded) GTEST_SKIP() << "no font";
    ui::Popup p(tc.renderer(), &tc.text);
    p.show("发现新版本 1.4.0，是否前往下载？", nullptr, repeated("新", 20000));
    const std::size_t before = tc.text.measures.size();
    p.render();
    const std::size_t afterFirst = tc.text.measures.size();
    EXPECT_LE(afterFirst - before, 48u);
    p.render();
    EXPECT_EQ(tc.text.measures.size(), afterFirst);
}

// The update popup asks its question around the latest version a reply
// names. However long a reply's "latest", the check passes on at most
// kMaxLatestChars characters of it, and the question drawn around them stays
// whole on the canvas, and inside the panel in the languages a player picks.
TEST(PopupTest, TheUpdateQuestionStaysShownAroundTheLongestLatest) {
    rendertest::TextCanvas tc;
    if (!tc.fontLoaded) GTEST_SKIP() << "no font";
    std::vector<std::string> drawn;
    ui::setDrawnTextSink([&](const std::string& t) { drawn.push_back(t); });
    std::vector<ui::TextMisfit> misfits;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) { misfits.push_back(m); });
    for (const char* language : {"zh", "zh_tw", "en", "ja"}) {
        testutil::ScopedLanguage lang(language);
        for (const std::string& reply : {repeated("a", 60000), repeated("W", 60000), repeated("新", 20000)}) {
            const std::string latest = core::utf8Prefix(reply, update::kMaxLatestChars);
            const std::string question = ui::trFormat("ui.updateFoundAsk", latest);
            SCOPED_TRACE(question);
            ui::Popup p(tc.renderer(), &tc.text);
            p.show(question, nullptr, "notes");
            drawn.clear();
            misfits.clear();
            p.render();
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), question), drawn.end());
            int size = 22, w = 0, h = 0;
            tc.text.measureText(question, size, w, h);
            while (w > 485 && size > 14) tc.text.measureText(question, size -= 2, w, h);
            // Inside the panel, with a margin; Japanese, reached only through
            // the language override, asks the longest question: it may pass
            // the panel's edges but stays on the canvas.
            if (std::string(language) != "ja") {
                EXPECT_LE(w, 533 - 8);
            }
            EXPECT_GE(size, 14);
            EXPECT_TRUE(misfits.empty());
        }
    }
    ui::setDrawnTextSink({});
    ui::setTextMisfitSink({});
}

TEST(ChoiceDialogTest, GeometryForOneAndNineOptions) {
    EXPECT_EQ(ui::ChoiceDialog::topFor(1), 255);
    EXPECT_EQ(ui::ChoiceDialog::topFor(9), 20);
    ui::ChoiceDialog d(nullptr, nullptr);
    d.show("t", {"only"}, [](int) {});
    EXPECT_EQ(d.rowTop(0), 351);
}

TEST(ChoiceDialogTest, FocusWrapsAndConfirmNeedsASelection) {
    ui::ChoiceDialog d(nullptr, nullptr);
    int chosen = -1, calls = 0;
    d.show("字", {"子美", "子瞻", "子厚"}, [&](int i) {
        chosen = i;
        ++calls;
    });
    d.confirm();  // no selection yet
    EXPECT_EQ(calls, 0);
    d.moveSelection(-1);
    EXPECT_EQ(d.selection, 2);
    d.moveSelection(1);
    EXPECT_EQ(d.selection, 0);
    d.onTap(959, d.rowTop(1) + 55);
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(d.visible);
    d.show("t", {}, [&](int) { ++calls; });  // an empty list does not appear
    EXPECT_FALSE(d.visible);
}

TEST(ChoiceDialogTest, ACallbackMayShowTheDialogAgain) {
    ui::ChoiceDialog d(nullptr, nullptr);
    int second = -1;
    d.show("a", {"x", "y"}, [&](int) { d.show("b", {"z"}, [&](int i) { second = i; }); });
    d.moveSelection(1);
    d.confirm();
    ASSERT_TRUE(d.visible);
    EXPECT_EQ(d.title, "b");
    d.onTap(320, d.rowTop(0));
    EXPECT_EQ(second, 0);
}

TEST(OptionGridTest, CellGeometryAndHeights) {
    ui::OptionGrid g;
    EXPECT_EQ(g.height(), 0);
    g.show({"1", "2", "3", "4", "5"}, 3, 0, [](int) {});
    g.place(41, 100, 711);
    ASSERT_EQ(g.cells.size(), 5u);
    EXPECT_EQ(g.cells[0].x, 95);
    EXPECT_EQ(g.cells[0].w, 192);
    EXPECT_EQ(g.cells[4].x, 95 + 205);
    EXPECT_EQ(g.cells[4].y, 100 + 72);
    EXPECT_EQ(g.height(), 72 * 2 - 13);

    g.show({"a", "b", "c", "d"}, 4, 1, [](int) {});
    g.place(41, 100, 711);
    EXPECT_EQ(g.cells[0].x, 41);
    EXPECT_EQ(g.cells[0].w, 168);
    EXPECT_EQ(g.height(), 59);

    g.show({"a", "b", "c", "d"}, 3, 2, [](int) {});
    EXPECT_EQ(g.height(), 85 * 2 - 20);
    g.show({"a"}, 3, 3, [](int) {});
    EXPECT_EQ(g.height(), 54);
    g.show({"a"}, 0, 9, [](int) {});  // columns at least 1, unknown style as 0
    EXPECT_EQ(g.columns, 1);
    EXPECT_EQ(g.height(), 59);
}

// The longest labels of the opening pages, in English: each shrinks into its
// cell, and its white is ringed so that no white pixel touches the light
// fill (the ring stands 4.5:1 or more against the label).
TEST(OptionGridTest, LabelsFitTheirCellsAndStandOutFromTheFill) {
    EXPECT_GE(ui::contrastRatio(ui::OptionGrid::kLabel, ui::OptionGrid::kLine), 4.5);
    EXPECT_GE(ui::contrastRatio(ui::OptionGrid::kLabel, ui::OptionGrid::kSelectedLine), 4.5);
    Canvas canvas(1280, 720);
    ui::TextCache text(canvas.renderer);
    ASSERT_TRUE(text.loadFont(rendertest::systemFontPath(), 24));
    struct Case {
        std::vector<std::string> options;
        int columns, style, selection;
    };
    const Case cases[] = {
        {{"Sword & book", "Beads", "Clay toy", "Rouge", "Brush & ink", "Abacus", "Jade ruyi"}, 3, 2, 1},
        {{"Continue the family", "Found a new family"}, 2, 0, -1},
        {{"Birthplace", "Milk name", "Birth time"}, 3, 0, 0},
    };
    auto rgb = [&canvas](int x, int y) { return canvas.pixel(x, y) & 0xFFFFFFu; };
    const Uint32 white = 0xFFFFFF;
    for (const Case& c : cases) {
        SDL_SetRenderDrawColor(canvas.renderer, 0, 0, 0, 255);
        SDL_RenderClear(canvas.renderer);
        ui::OptionGrid g;
        g.show(c.options, c.columns, c.style, [](int) {});
        g.place(41, 100, 711);
        g.selection = c.selection;
        g.render(canvas.renderer, &text);
        for (size_t i = 0; i < g.cells.size(); ++i) {
            const SDL_Rect& r = g.cells[i];
            const Uint32 fill = static_cast<int>(i) == std::max(0, c.selection) ? 0x4CAF50u : 0xF4A460u;
            int whites = 0;
            for (int y = r.y - 4; y < r.y + r.h + 4; ++y) {
                for (int x = r.x - 12; x < r.x + r.w + 12; ++x) {
                    if (rgb(x, y) != white) continue;
                    ++whites;
                    EXPECT_TRUE(x > r.x && x < r.x + r.w - 1 && y > r.y && y < r.y + r.h - 1)
                        << c.options[i] << " ink at " << x << "," << y;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            EXPECT_NE(rgb(x + dx, y + dy), fill) << c.options[i] << " at " << x << "," << y;
                }
            }
            EXPECT_GT(whites, 20) << c.options[i];
        }
    }
}

TEST(OptionGridTest, FocusRules) {
    ui::OptionGrid g;
    int chosen = -1;
    g.show({"a", "b", "c", "d", "e"}, 3, 0, [&](int i) { chosen = i; });
    g.moveSelection(-1, 0);  // the first move selects cell 0 whatever its direction
    EXPECT_EQ(g.selection, 0);
    g.moveSelection(-1, 0);  // dx wraps
    EXPECT_EQ(g.selection, 4);
    g.moveSelection(0, 1);  // past the last row: unchanged
    EXPECT_EQ(g.selection, 4);
    g.moveSelection(0, -1);
    EXPECT_EQ(g.selection, 1);
    g.moveSelection(1, 0);
    EXPECT_EQ(g.selection, 2);
    g.confirm();
    EXPECT_EQ(chosen, 2);
    EXPECT_FALSE(g.visible);
    g.show({"a", "b"}, 2, 0, [&](int i) { chosen = i; });
    g.confirm();  // no selection: the first option
    EXPECT_EQ(chosen, 0);
}

// Confirm with no selection takes the first option, so a grid just shown
// draws its first cell focused and every other plain: the answer Space
// gives is the one on screen. The focus then follows the moves.
TEST(OptionGridTest, TheCellConfirmTakesIsDrawnFocusedFromTheStart) {
    Canvas canvas(1280, 720);
    ui::TextCache text(canvas.renderer);
    ASSERT_TRUE(text.loadFont(rendertest::systemFontPath(), 24));
    const Uint32 focusedFill = 0x4CAF50u, plainFill = 0xF4A460u;
    // Inside the fill, clear of the outlines and the label.
    auto fillAt = [&canvas](const SDL_Rect& r) { return canvas.pixel(r.x + 4, r.y + 4) & 0xFFFFFFu; };
    struct Case {
        std::vector<std::string> options;
        int columns, style;
    };
    const Case cases[] = {
        {{"No", "Yes"}, 2, 0},                       // the two asks of a new family
        {{"Start now", "Minigame lab"}, 2, 1},       // the start menu
        {{"a", "b", "c", "d", "e", "f", "g"}, 3, 2},  // the first-birthday grab
        {{"a", "b", "c", "d"}, 3, 3},
    };
    for (const Case& c : cases) {
        ui::OptionGrid g;
        g.show(c.options, c.columns, c.style, [](int) {});
        g.place(41, 100, 711);
        g.render(canvas.renderer, &text);
        ASSERT_EQ(g.cells.size(), c.options.size());
        for (std::size_t i = 0; i < g.cells.size(); ++i)
            EXPECT_EQ(fillAt(g.cells[i]), i == 0 ? focusedFill : plainFill) << c.options[i] << " style " << c.style;
        g.moveSelection(1, 0);  // the first move selects the cell already shown
        g.moveSelection(1, 0);
        g.render(canvas.renderer, &text);
        EXPECT_EQ(fillAt(g.cells[0]), plainFill) << "style " << c.style;
        EXPECT_EQ(fillAt(g.cells[1]), focusedFill) << "style " << c.style;
    }
}

TEST(OptionGridTest, TapsBetweenCellsDoNothingAndCallbacksMayReopen) {
    ui::OptionGrid g;
    int chosen = -1, reopened = 0;
    g.show({"a", "b"}, 2, 0, [&](int i) {
        chosen = i;
        g.show({"c"}, 1, 0, [&](int) { ++reopened; });
    });
    g.place(41, 100, 711);
    const SDL_Rect a = g.cells[0];
    EXPECT_FALSE(g.onTap(a.x + a.w, a.y));  // the gap after cell 0
    EXPECT_TRUE(g.visible);
    EXPECT_TRUE(g.onTap(a.x + a.w + 13, a.y + a.h - 1));
    EXPECT_EQ(chosen, 1);
    ASSERT_TRUE(g.visible);
    EXPECT_EQ(g.options, (std::vector<std::string>{"c"}));
    g.close();
    EXPECT_FALSE(g.visible);
    EXPECT_EQ(reopened, 0);
}

TEST(ModalChoiceTest, LayoutAndMoves) {
    const ui::ModalChoiceLayout L = ui::modalChoiceLayout(5);
    EXPECT_EQ(L.rows, 3);
    EXPECT_EQ(L.T, (744 - 288) / 2 + 40);
    EXPECT_EQ(L.panel.y, L.T - 120);
    EXPECT_EQ(L.option(4).x, 368);
    EXPECT_EQ(L.option(1).x, 652);
    EXPECT_EQ(ui::modalChoiceMove(4, 5, 1, 0), 4);  // alone in the last row
    EXPECT_EQ(ui::modalChoiceMove(0, 5, 1, 0), 1);
    EXPECT_EQ(ui::modalChoiceMove(1, 5, 0, 1), 3);
    EXPECT_EQ(ui::modalChoiceMove(3, 5, 0, 1), 3);  // would be 5, not an option
    EXPECT_EQ(ui::modalChoiceMove(2, 5, 0, -1), 0);
    const SDL_Rect b = L.option(2);
    EXPECT_EQ(ui::modalChoiceHit(5, b.x + b.w, b.y + b.h), 2);  // edges included
    EXPECT_EQ(ui::modalChoiceHit(5, b.x - 1, b.y), -1);
}

struct ModalRun {
    std::deque<input::Event> events;
    ui::WaitEventFn wait() {
        return [this](input::Event& ev) {
            if (events.empty()) return false;
            ev = events.front();
            events.pop_front();
            return true;
        };
    }
};

TEST(ModalChoiceTest, AnswersByKindOfEvent) {
    Canvas canvas(1280, 720);
    ui::TextCache text(canvas.renderer);
    ASSERT_TRUE(text.loadFont(rendertest::systemFontPath(), 24));
    const std::vector<std::string> four = {"a", "b", "c", "d"};
    auto runWith = [&](std::deque<input::Event> evs, int focus) {
        ModalRun m;
        m.events = std::move(evs);
        return ui::runModalChoice(canvas.renderer, &text, "t", four, focus, m.wait());
    };
    ui::ModalChoiceResult r = runWith({{input::Confirm, 0, 0, 0, 0}}, 7);  // bad focus starts at 0
    EXPECT_EQ(r.index, 0);
    EXPECT_FALSE(r.cancelled);
    r = runWith({{input::Move, 0, 0, 1, 0}, {input::Back, 0, 0, 0, 0}}, 0);
    EXPECT_EQ(r.index, 1);
    EXPECT_TRUE(r.cancelled);
    const SDL_Rect d = ui::modalChoiceLayout(4).option(3);
    r = runWith({{input::Enter, 0, 0, 0, 0}, {input::Tap, d.x + 1, d.y + 1, 0, 0}}, 0);
    EXPECT_EQ(r.index, 3);
    r = runWith({{input::Start, 0, 0, 0, 0}}, 2);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.index, 2);
    r = runWith({}, 1);  // no more events (quitting): the focus, not cancelled
    EXPECT_EQ(r.index, 1);
    EXPECT_FALSE(r.cancelled);
    // Nothing to draw on: the focus at once.
    ModalRun m;
    m.events = {{input::Move, 0, 0, 1, 0}};
    r = ui::runModalChoice(nullptr, &text, "t", four, 0, m.wait());
    EXPECT_EQ(m.events.size(), 1u);
    EXPECT_EQ(r.index, 0);
}

TEST(ModalChoiceTest, DrawsTheSnapshotUnderEveryPass) {
    Canvas canvas(1280, 720);
    ui::TextCache text(canvas.renderer);
    ASSERT_TRUE(text.loadFont(rendertest::systemFontPath(), 24));
    int backdrops = 0;
    auto backdrop = [&] {
        ++backdrops;
        SDL_SetRenderDrawColor(canvas.renderer, 250, 0, 0, 255);
        SDL_RenderClear(canvas.renderer);
    };
    ModalRun m;
    m.events = {{input::Move, 0, 0, 1, 0}, {input::Move, 0, 0, -1, 0}, {input::Confirm, 0, 0, 0, 0}};
    int passes = 0;
    auto wait = [&](input::Event& ev) {
        ++passes;
        // Whatever the last pass left, the corner shows the dimmed backdrop.
        EXPECT_NEAR(canvas.red(5, 5), 250 * (255 - 190) / 255, 2);
        // Scribble over the buffer: the next pass must not build on it.
        SDL_SetRenderDrawColor(canvas.renderer, 0, 0, 250, 255);
        SDL_RenderClear(canvas.renderer);
        return m.wait()(ev);
    };
    ui::runModalChoice(canvas.renderer, &text, "t", {"a", "b"}, 0, wait, "detail", backdrop);
    EXPECT_EQ(backdrops, 1);
    EXPECT_EQ(passes, 3);
}

// A title and a detail longer than the panel is wide wrap inside it: nothing
// is drawn beside the panel, and the fit check finds nothing out of its box.
TEST(ModalChoiceTest, LongTextsWrapInsideThePanel) {
    Canvas canvas(1280, 720);
    ui::TextCache text(canvas.renderer);
    ASSERT_TRUE(text.loadFont(rendertest::systemFontPath(), 24));
    std::vector<std::string> misfits;
    ui::setTextMisfitSink([&](const ui::TextMisfit& m) { misfits.push_back(m.text); });
    auto plain = [&] {
        SDL_SetRenderDrawColor(canvas.renderer, 0, 0, 0, 255);
        SDL_RenderClear(canvas.renderer);
    };
    ModalRun m;
    m.events = {{input::Confirm, 0, 0, 0, 0}};
    auto wait = [&](input::Event& ev) {
        for (int y = 0; y < 720; y += 2)
            for (int x : {0, 100, 300, 318, 962, 1000, 1279}) EXPECT_EQ(canvas.pixel(x, y) & 0xFFFFFFu, 0u) << x << "," << y;
        return m.wait()(ev);
    };
    ui::runModalChoice(canvas.renderer, &text,
                       "A question of the court that takes more than one line of the panel to ask in full",
                       {"Accept", "Decline"}, 1, wait,
                       "The court offers you the title Lady of the Commandery and 160 taels of silver, with "
                       "the thanks of the throne.",
                       plain);
    ui::setTextMisfitSink({});
    EXPECT_TRUE(misfits.empty()) << testing::PrintToString(misfits);
}

}  // namespace

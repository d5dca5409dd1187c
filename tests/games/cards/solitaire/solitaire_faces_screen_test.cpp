// Copies of painted-once pictures (the solitaire card faces, Pyramid's still
// table) must match painting in place pixel for pixel, and a move must
// repaint them.
#include <gtest/gtest.h>

#include <cstring>

#include "app/draw.h"
#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_utils.h"
#include "games/cards/solitaire/pyramid_screen.h"
#include "games/cards/solitaire/solitaire_screen.h"
#include "support/card_screen_fixture.h"
#include "support/input_events.h"
#include "support/render_fixture.h"

namespace {

using input::EventKind;
using testutil::ev;

// The first row at which two canvases of the same size differ, or -1.
int firstDifferentRow(rendertest::Canvas& a, rendertest::Canvas& b) {
    SDL_RenderFlush(a.renderer);
    SDL_RenderFlush(b.renderer);
    for (int y = 0; y < a.surface->h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a.surface->pixels) + y * a.surface->pitch;
        const auto* rb = static_cast<const Uint8*>(b.surface->pixels) + y * b.surface->pitch;
        if (std::memcmp(ra, rb, static_cast<std::size_t>(a.surface->w) * 4) != 0) return y;
    }
    return -1;
}

// While it lives, the fit check listens: cached pictures are painted in place.
struct PaintInPlace {
    PaintInPlace() { ui::setTextMisfitSink([](const ui::TextMisfit&) {}); }
    ~PaintInPlace() { ui::setTextMisfitSink(nullptr); }
};

TEST(SolitaireFaces, CopiesMatchFacesDrawnInPlace) {
    rendertest::TextCanvas direct(400, 300), copied(400, 300);
    ASSERT_TRUE(direct.fontLoaded && copied.fontLoaded);
    for (const int card : {0, 12, 25, 38, 51}) {
        for (rendertest::TextCanvas* c : {&direct, &copied}) {
            SDL_SetRenderDrawColor(c->renderer(), 22, 26, 30, 255);
            SDL_RenderClear(c->renderer());
        }
        cards::drawCardFace(direct.renderer(), direct.text, cards::cardGlyph52(card), ui::solitaire_look::inkOf(card),
                            40, 30, ui::solitaire_look::kCardW, ui::solitaire_look::kCardH, false, false);
        // Drawn into the cache and copied, then copied again.
        ui::drawSolitaireFace(copied.renderer(), copied.text, card, 40, 30, false);
        ui::drawSolitaireFace(copied.renderer(), copied.text, card, 40, 30, false);
        EXPECT_EQ(firstDifferentRow(direct.canvas, copied.canvas), -1) << card;
        // A selected face is drawn in place, outlined: not the cached one.
        ui::drawSolitaireFace(copied.renderer(), copied.text, card, 200, 30, true);
        cards::drawCardFace(direct.renderer(), direct.text, cards::cardGlyph52(card), ui::solitaire_look::inkOf(card),
                            200, 30, ui::solitaire_look::kCardW, ui::solitaire_look::kCardH, true, true);
        EXPECT_EQ(firstDifferentRow(direct.canvas, copied.canvas), -1) << card;
    }
    // A renderer forgotten takes its faces with it; the next draw paints anew.
    ui::forgetRenderer(copied.renderer());
    ui::drawSolitaireFace(copied.renderer(), copied.text, 7, 40, 30, false);
    cards::drawCardFace(direct.renderer(), direct.text, cards::cardGlyph52(7), ui::solitaire_look::inkOf(7), 40, 30,
                        ui::solitaire_look::kCardW, ui::solitaire_look::kCardH, false, false);
    EXPECT_EQ(firstDifferentRow(direct.canvas, copied.canvas), -1);
}

TEST(PyramidScreen, FramesAfterMovesMatchATablePaintedInPlace) {
    testutil::ClockedScreenFixture<ui::PyramidScreen> f;
    auto s = f.clocked();
    s->onEvent(ev(EventKind::Back));  // the chooser
    testutil::CardScreenFixture<ui::PyramidScreen> ref(5, true);
    auto draw = [](auto& fixture, ui::PyramidScreen& screen) {
        screen.render(fixture.canvas.renderer, fixture.text, 1280, 720);
    };
    auto compare = [&](const char* after) {
        draw(f, *s);
        auto fresh = ref.started();
        fresh->onEvent(ev(EventKind::Back));
        fresh->setGameForTests(s->game());
        {
            const PaintInPlace inPlace;
            draw(ref, *fresh);
        }
        EXPECT_EQ(firstDifferentRow(f.canvas, ref.canvas), -1) << after;
    };
    compare("the deal");
    // Turns up to a waste card short of a king (a king would go at once).
    do s->tapStock();
    while (cards::faceValue52(s->game().waste.back()) == 13);
    compare("a turn of the stock");
    s->tapWaste();
    ASSERT_EQ(s->game().selKind, pyramid::pick_kind::Waste);
    compare("the waste picked");
    s->tapWaste();
    ASSERT_EQ(s->game().selKind, pyramid::pick_kind::None);
    compare("the waste dropped");
}

}  // namespace

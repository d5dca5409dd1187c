// What the dominoes table draws: the title bar and its buttons, the
// computer's tiles face down, the chain with its end markers, the message
// line, the player's hand, the action bar, the rules page and the result.
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "app/text_cache.h"
#include "games/cards/card_table.h"
#include "games/domino/domino_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace domino {

// The Unicode domino block lists 49 faces for each direction, seven to a first value, so the order
// of a and b matters. A horizontal 2-5 is 0x1F031 + 7 * 2 + 5 = 0x1F044, and the vertical one is
// 0x1F076. Values outside 0 to 6 are clamped, as they would land on another character.
std::string tileGlyph(int a, int b, bool vertical) {
    a = std::clamp(a, 0, 6);
    b = std::clamp(b, 0, 6);
    return cards::codePointToUtf8((vertical ? 0x1F063u : 0x1F031u) + static_cast<std::uint32_t>(7 * a + b));
}

// The back sits directly before the first horizontal face in the block.
std::string tileBackGlyph() { return cards::codePointToUtf8(0x1F030u); }

}  // namespace domino

namespace ui {
namespace {

namespace colors {
constexpr std::uint32_t table = 0xff1f3216;
constexpr std::uint32_t markerPlain = 0xff1a2712;
constexpr std::uint32_t highlight = 0xff51c4f5;
constexpr std::uint32_t faceFill = 0xffcfe7f2;
constexpr std::uint32_t faceLine = 0xff6a9bb4;
constexpr std::uint32_t facePips = 0xff11161c;
// The dim set is for tiles that cannot be played while the player is to move.
constexpr std::uint32_t dimFill = 0xff8fa2aa;
constexpr std::uint32_t dimLine = 0xff4a6c7e;
constexpr std::uint32_t dimPips = 0xff2a343c;
constexpr std::uint32_t backFill = 0xff2e4c26;
constexpr std::uint32_t backLine = 0xff688f6e;
constexpr std::uint32_t backGlyph = 0xff90cb9a;
constexpr std::uint32_t backInner = 0xff70a078;
constexpr std::uint32_t plate = 0xffc4d8c9;
constexpr std::uint32_t message = 0xffa8d9e8;
constexpr std::uint32_t emptyTable = 0xff688f6e;
constexpr std::uint32_t choice = 0xff416b3f;
constexpr std::uint32_t backCancel = 0xff2a3a4a;
constexpr std::uint32_t passButton = 0xff2e5a6e;
constexpr std::uint32_t variantButton = 0xff2c4a28;
constexpr std::uint32_t topButton = 0xff304a2e;
constexpr std::uint32_t variantLabel = 0xff60a4f4;
// The one colour here that is not opaque: its top byte, c3, lets about a quarter of the table show
// through, and takes effect only with blending switched on, as in drawResult.
constexpr std::uint32_t dimming = 0xc3000000;
constexpr std::uint32_t resultPanel = 0xff202e1b;
constexpr std::uint32_t resultLine = 0xff4a7a4e;
constexpr std::uint32_t resultTitle = 0xffb8e6f5;
}  // namespace colors

// The keyboard cursor's bar, just under the hand's playable outline.
constexpr int kCursorBarTop = domino::kHandTop + domino::kHandTileH + 6;

// Centres across only; y goes to drawText as it is. The width is measured at the same size as the
// text is drawn.
void drawCentered(TextCache& text, const std::string& s, int cx, int y, std::uint32_t color, int size) {
    int w = 0, h = 0;
    text.measureText(s, size, w, h);
    text.drawText(s, cx - w / 2, y, color, size);
}

// A filled disc, one row at a time.
void fillDisc(SDL_Renderer* r, int x, int y, int radius, std::uint32_t color) {
    // Each row reaches as far as the circle does at that height: with radius 5, row 3 has k =
    // sqrt(25 - 9) = 4 and so runs from x - 4 to x + 4. The outermost rows shrink to a single
    // point.
    for (int i = -radius; i <= radius; ++i) {
        const int k = static_cast<int>(std::sqrt(static_cast<double>(std::max(radius * radius - i * i, 0))));
        drawLine(r, x - k, y + i, x + k, y + i, color);
    }
}

// Ink sizes at size 100, per text, for the process.
struct InkSize {
    int w = 0, h = 0;
};
// Keyed by the text alone, so glyphs in different colours and box sizes share one entry. The map
// lives in a function, so it is built at its first use.
std::map<std::string, InkSize>& inkSizes() {
    static std::map<std::string, InkSize> cache;
    return cache;
}

}  // namespace

// Works in two passes: the ink at size 100 gives the scale, then the ink at the final size gives
// the position. The first is cached per glyph, the second is asked for on each draw.
void drawFittedGlyph(SDL_Renderer*, TextCache& text, const std::string& glyph, int x, int y, int w, int h,
                     std::uint32_t color) {
    auto& cache = inkSizes();
    auto it = cache.find(glyph);
    if (it == cache.end()) {
        int ix = 0, iy = 0, iw = 0, ih = 0;
        // Nothing is drawn or stored when the glyph has no measurable ink, so the next draw tries
        // again. This also keeps zero out of the divisions below.
        if (!text.computeInkBounds(glyph.c_str(), 100, ix, iy, iw, ih) || iw <= 0 || ih <= 0) return;
        it = cache.emplace(glyph, InkSize{iw, ih}).first;
    }
    const InkSize ink = it->second;
    // The tighter side decides, after a small margin. For a box of 52 by 104 and ink of 40 by 80,
    // the height allows 93 * 100 / 80 = 116 and the width 48 * 100 / 40 = 120, so 116 is used. The
    // floor of 1 keeps a tiny box from asking for size 0.
    const int size =
        std::max(1, std::min(static_cast<int>(h * 0.9) * 100 / ink.h, static_cast<int>(w * 0.94) * 100 / ink.w));
    int ix = 0, iy = 0, iw = 0, ih = 0;
    if (text.computeInkBounds(glyph.c_str(), size, ix, iy, iw, ih) && iw > 0 && ih > 0) {
        // Ink need not begin at the drawing point, so its offset is subtracted; without that the
        // glyph would sit off centre in its tile.
        text.drawText(glyph, x + (w - iw) / 2 - ix, y + (h - ih) / 2 - iy, color, size);
    } else {
        // If the second measurement fails, the text's own box is centred instead.
        int tw = 0, th = 0;
        text.measureText(glyph, size, tw, th);
        text.drawText(glyph, x + (w - tw) / 2, y + (h - th) / 2, color, size);
    }
}

// Paints from back to front, so the order of the calls decides what covers what. The positions are
// fixed numbers that onTableTap and onTap repeat for their hit tests, so a button moved here has
// to be moved there too.
void DominoScreen::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    fillRect(r, 0, 0, w, h, colors::table);
    // The variant, rules and restart buttons share the title bar: the title
    // and status keep to the room between them.
    drawTitleBarBetween(r, text, w, contextGameName(context_, gameId()), statusText(), 260, 796);

    const std::string variantText = trFormat("ui.domino.variant", variantName());
    // A label and not a button, since onTableTap ignores this spot in a campaign. Outside one, x
    // 16 with a width of 236 matches its range of 16 to 251.
    if (context_.campaign) {
        drawTextInRectFitted(r, text, variantText, SDL_Rect{16, 20, 236, 52}, colors::variantLabel, 20, 12, false);
    } else {
        drawButton(r, text, buttonOn(SDL_Rect{16, 20, 236, 52}, variantText, colors::variantButton), 20);
    }
    drawButton(r, text, buttonOn(SDL_Rect{804, 20, 144, 52}, lookupText("ui.domino.rules"), colors::topButton), 20);
    drawButton(r, text, buttonOn(SDL_Rect{958, 20, 144, 52}, lookupText("ui.domino.restart"), colors::topButton), 20);

    drawOpponent(r, text);
    drawChain(r, text);
    const std::string message = messageText();
    if (!message.empty()) drawCentered(text, message, 640, 424, colors::message, 18);
    // Its ink ends above the hand's highlight (y 466), descenders included.
    drawCentered(text, plateText(0), 640, 445, colors::plate, 17);
    drawHand(r, text);
    drawActionBar(r, text);
    if (rulesShown_) drawRules(r, text, w, h);
    // The same condition as in keyTable, so the panel and its keys appear together.
    if (state_.over && resultRecorded_ == 1) drawResult(r, text, w, h);
    // The keys of the moment, last: above the result panel's dimming (the
    // rules page has them in its own footer).
    if (!rulesShown_)
        drawTextInRectFitted(r, text, keyTable()->hint(), SDL_Rect{16, 648, w - 32, 30}, theme::textDim, 16, 12);
}

void DominoScreen::drawOpponent(SDL_Renderer* r, TextCache& text) {
    drawCentered(text, plateText(1), 640, 92, colors::plate, 17);
    const int n = static_cast<int>(state_.hands[1].size());
    const std::string back = domino::tileBackGlyph();
    for (int i = 0; i < n; ++i) {
        const int x = domino::opponentTileX(i, n);
        fillRect(r, x, 112, domino::kOpponentTileW, domino::kOpponentTileH, colors::backFill);
        strokeRect(r, x, 112, domino::kOpponentTileW, domino::kOpponentTileH, colors::backLine);
        // The inner frame has a fixed size, unlike the tile around it, so it has to be adjusted by
        // hand if the tile's constants change.
        strokeRect(r, x + 3, 115, 70, 32, colors::backInner);
        drawFittedGlyph(r, text, back, x, 112, domino::kOpponentTileW, domino::kOpponentTileH, colors::backGlyph);
    }
}

// Lays the chain out afresh on each frame from the state alone. endMarkerAt goes through the same
// layout and view, which is what makes a tap land on the marker that is seen.
void DominoScreen::drawChain(SDL_Renderer* r, TextCache& text) {
    // Leaves before any layout is made; an empty table has no end markers either.
    if (state_.chain.empty()) {
        drawCentered(text, lookupText("ui.domino.table.empty"), 640, 269, colors::emptyTable, 20);
        return;
    }
    const domino::ChainLayout layout = domino::layoutChain(state_);
    const domino::ChainView view = domino::chainView(layout);
    for (const domino::TileBox& b : layout.boxes) {
        const int x = view.toX(b.left), y = view.toY(b.top);
        // Boxes are in the layout's own units and are scaled to pixels by the view. The floor of 2
        // keeps a tile visible when a long chain is scaled down.
        const int bw = std::max(static_cast<int>(std::lround(b.w * view.scale)), 2);
        const int bh = std::max(static_cast<int>(std::lround(b.h * view.scale)), 2);
        fillRect(r, x, y, bw, bh, colors::faceFill);
        strokeRect(r, x, y, bw, bh, colors::faceLine);
        // Screen order: a first when the step goes right or down.
        const bool forward = b.dx > 0 || b.dy > 0;
        // A tile with a 3 and b 4 that steps to the left is drawn as 4-3, so the 3 stays on the
        // side it was joined by.
        const int first = forward ? b.a : b.b, second = forward ? b.b : b.a;
        drawFittedGlyph(r, text, domino::tileGlyph(first, second, !b.horizontal), x, y, bw, bh, colors::facePips);
    }
    const bool picking = playersTurn() && selectedTile_ >= 0;
    for (int end = 0; end <= 1; ++end) {
        // Only ends that the selected tile can be played at light up, and endMarkerAt accepts the
        // same ones.
        const bool live = picking && selectedHasEnd(end);
        const domino::EndMarker m = domino::endMarker(layout, view, end, live);
        // Both discs of a live marker have the same colour, so it simply comes out 2 pixels larger
        // all round.
        if (live) fillDisc(r, m.x, m.y, m.radius + 2, colors::highlight);
        fillDisc(r, m.x, m.y, m.radius, live ? colors::highlight : colors::markerPlain);
        const std::string value = std::to_string(end == 0 ? state_.headValue : state_.tailValue);
        drawTextCenteredAt(text, value, m.x, m.y, live ? colors::facePips : colors::plate,
                         std::max(static_cast<int>(m.radius * 1.25), kMinReadableTextSize));
    }
}

void DominoScreen::drawHand(SDL_Renderer* r, TextCache& text) {
    const auto& hand = state_.hands[0];
    const int n = static_cast<int>(hand.size());
    const bool myTurn = playersTurn();
    // Left empty when it is not the player's turn. Nothing is outlined as playable then, and
    // nothing is dimmed either, because the dimming also asks for myTurn.
    const std::vector<domino::Move> legal = myTurn ? domino::legalMoves(state_, 0) : std::vector<domino::Move>{};
    // With choice buttons up the keyboard cursor walks them, not the hand.
    const bool cursorOnHand = keyboardMode_ && cursor_ >= 0 && cursor_ < n && choiceButtons().empty();
    for (int i = 0; i < n; ++i) {
        const int tile = hand[static_cast<std::size_t>(i)];
        const int x = domino::handTileX(i, n);
        // A tile may appear several times among the legal moves, once per end or direction; one
        // match is enough.
        const bool playable =
            std::any_of(legal.begin(), legal.end(), [tile](const domino::Move& m) { return m.tile == tile; });
        std::uint32_t fill = colors::faceFill, line = colors::faceLine, pips = colors::facePips;
        if (myTurn && !playable) {
            fill = colors::dimFill;
            line = colors::dimLine;
            pips = colors::dimPips;
        }
        // The selected tile and the one under the cursor take the highlighted border even when
        // they have no legal move.
        if (playable || tile == selectedTile_ || (cursorOnHand && i == cursor_))
            line = colors::highlight;
        fillRect(r, x, domino::kHandTop, domino::kHandTileW, domino::kHandTileH, fill);
        strokeRect(r, x, domino::kHandTop, domino::kHandTileW, domino::kHandTileH, line);
        const auto [lo, hi] = domino::tilePips(tile);
        drawFittedGlyph(r, text, domino::tileGlyph(lo, hi, true), x, domino::kHandTop, domino::kHandTileW,
                        domino::kHandTileH, pips);
        // A second outline, 2 pixels outside the first. The fixed 56 by 108 leaves an even margin
        // around a tile of 52 by 104, so it depends on those constants.
        if (playable) strokeRect(r, x - 2, domino::kHandTop - 2, 56, 108, colors::highlight);
    }
    // The keyboard cursor on the hand: its outline alone is the playable
    // tiles' outline, so a bar under the tile shows where the keys are.
    if (cursorOnHand)
        fillRect(r, domino::handTileX(cursor_, n), kCursorBarTop, domino::kHandTileW, 4, colors::highlight);
}

// Shows what onTap and confirm would act on, with the same tests in the same order: choice
// buttons, then the advice to pick a tile, then draw or pass. While the computer is to move the
// bar stays empty.
void DominoScreen::drawActionBar(SDL_Renderer* r, TextCache& text) {
    if (!playersTurn()) return;
    const std::vector<Choice> choices = choiceButtons();
    if (!choices.empty()) {
        for (std::size_t i = 0; i < choices.size(); ++i) {
            const Choice& c = choices[i];
            std::string label;
            switch (c.kind) {
                case Choice::kEnd:
                    label = trFormat(c.end == 0 ? "ui.domino.end.head" : "ui.domino.end.tail", std::to_string(c.value));
                    break;
                case Choice::kDirection: {
                    // A horizontal step is looked at first, and the dot is for a choice without a
                    // unit step.
                    const char* arrow = c.dx == 1 ? ">" : c.dx == -1 ? "<" : c.dy == 1 ? "v" : c.dy == -1 ? "^" : ".";
                    label = std::string(arrow) + " " + std::to_string(c.value);
                    break;
                }
                case Choice::kBackKind: label = lookupText("ui.domino.dir.back"); break;
                default: label = lookupText("ui.common.action.cancel"); break;
            }
            const bool quiet = c.kind == Choice::kBackKind || c.kind == Choice::kCancel;
            Button b = buttonOn(SDL_Rect{c.x, c.y, c.w, c.h}, label, quiet ? colors::backCancel : colors::choice);
            // The keyboard cursor borrows the look of a hovered button. The comparison works
            // because cursor_ counts in the order of choiceButtons.
            b.hovered = keyboardMode_ && static_cast<int>(i) == cursor_;
            drawButton(r, text, b, 20);
        }
        return;
    }
    if (domino::hasLegalMove(state_, 0)) {
        drawCentered(text, trString("ui.domino.tip.pick"), 640, 602, theme::textDim, 18);
        return;
    }
    // Both buttons take the same rectangle, the one onTap tests, and the boneyard decides in both
    // places which action it stands for.
    if (state_.boneyard.empty())
        drawButton(r, text,
                   buttonOn(SDL_Rect{520, 590, 240, 48}, trString("ui.domino.action.pass"), colors::passButton), 20);
    else
        drawButton(r, text,
                   buttonOn(SDL_Rect{520, 590, 240, 48},
                            trFormat("ui.domino.action.draw", std::to_string(state_.boneyard.size())),
                            colors::choice),
                   20);
}

void DominoScreen::drawRules(SDL_Renderer* r, TextCache& text, int w, int h) {
    RulesSection section;
    // Expects ten texts, with keys from ui.domino.rule.0 to ui.domino.rule.9; a line added to the
    // texts also needs this bound raised.
    for (int i = 0; i <= 9; ++i) section.lines.push_back(trString(("ui.domino.rule." + std::to_string(i)).c_str()));
    drawRulesOverlay(r, text, w, h, contextGameName(context_, gameId()), {section}, rulesKeys_.hint());
}

// The order of the tests matters: a draw has no winner to name, so it is ruled out first. In a
// scoring game 15 to 10 is explained by points, while 10 to 10 falls through to the played-out
// hand or the block.
std::string DominoScreen::resultReason() const {
    if (state_.reason == "draw") return lookupText("ui.domino.result.by_draw");
    // Points decide a scoring game only when they differ; level points leave
    // it to the played-out hand or the pip totals, as in the other variants.
    if (domino::isScoringVariant(state_.variant) && state_.scores[0] != state_.scores[1])
        return trFormat("ui.domino.result.by_multi", std::to_string(domino::scoringMultiple(state_.variant)));
    if (state_.reason == "domino") return trFormat("ui.domino.result.by_domino", seatName(state_.winner));
    return lookupText("ui.domino.result.by_blocked");
}

void DominoScreen::drawResult(SDL_Renderer* r, TextCache& text, int w, int) {
    // Blending is needed for the dimming alone and is switched off again straight after, so the
    // panel is painted solid and later drawing does not inherit it.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 0, w, context_.height, colors::dimming);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // On a width of 1280 the panel runs from 360 to 919 with its centre at 640. The buttons below
    // do not follow px: their fixed positions leave 20 pixels to each edge at that width.
    const int px = (w - 560) / 2;
    fillRect(r, px, 200, 560, 280, colors::resultPanel);
    strokeRect(r, px, 200, 560, 280, colors::resultLine);
    const int cx = px + 280;

    std::string title;
    if (state_.winner == 0)
        title = lookupText("ui.domino.result.win");
    else if (state_.winner < 0)
        title = trString("ui.domino.result.draw");
    else
        title = trFormat("ui.domino.result.lose", seatName(state_.winner));
    drawCentered(text, title, cx, 236, colors::resultTitle, 32);

    // Scoring variants compare the points collected, the others the pips stored at the end of the
    // game.
    const bool scoring = domino::isScoringVariant(state_.variant);
    const std::string score =
        scoring ? trFormat("ui.domino.result.multi", std::to_string(state_.scores[0]), std::to_string(state_.scores[1]))
                : trFormat("ui.domino.result.pips", std::to_string(state_.pips[0]), std::to_string(state_.pips[1]));
    drawCentered(text, score, cx, 296, theme::text, 22);

    drawCentered(text, resultReason(), cx, 336, theme::textDim, 18);

    // These two rectangles are what the tap handler of resultKeys_ tests, in the same order: again
    // on the left, leave on the right.
    drawButton(r, text, buttonOn(SDL_Rect{380, 396, 240, 56}, lookupText("ui.common.action.again")), 24);
    drawButton(r, text, buttonOn(SDL_Rect{660, 396, 240, 56}, lookupText("ui.common.action.exit")), 24);
}

}  // namespace ui

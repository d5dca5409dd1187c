// The national-standard mahjong screen: the table, the title bar, the action
// buttons, the result panel and the rules page.
#include <algorithm>
#include <cmath>

#include "app/text_cache.h"
#include "games/mahjong/gb/mahjong_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {

namespace {

constexpr std::uint32_t kScreenGold = 0xff4fd5ff;
// UTF-8 bytes of U+3000, the full-width space, used to separate parts of a line.
const char* const kIdeographicSpace = "\xE3\x80\x80";

// Fills at most three placeholders; the fourth argument of fillPlaceholders is passed as an empty
// string.
std::string fillText(const std::string& text, const std::string& p0, const std::string& p1 = "",
                     const std::string& p2 = "") {
    return fillPlaceholders(text, p0, p1, p2, "");
}

// Adds the plus sign that std::to_string leaves out: 8 gives "+8", -8 gives "-8" and 0 stays "0".
std::string signedText(int v) { return (v > 0 ? "+" : "") + std::to_string(v); }

}  // namespace

// First tile position of each wall side. The starts leave spans of 46, 26, 46 and 26 tiles, which
// at two tiles a stack is 23, 13, 23 and 13 stacks and 144 tiles in all. A side outside 0 to 3 is
// clamped to the nearest valid one.
int MahjongScreen::wallSideStart(int side) {
    static const int kStarts[4] = {0, 46, 72, 118};
    return kStarts[std::clamp(side, 0, 3)];
}

int MahjongScreen::wallSideOf(int position) {
    // The second modulo brings negative positions into range, because % keeps the sign in C++: -1
    // becomes 143, on side 3, and 144 wraps to 0.
    const int p = ((position % 144) + 144) % 144;
    // Checks the starts from the highest down, so the first one not above p is the right side: 71
    // fails 118 and 72 but passes 46, giving side 1. Side 0 needs no test.
    for (int side = 3; side > 0; --side)
        if (p >= wallSideStart(side)) return side;
    return 0;
}

// Short state line, also used by statusText once the hand is over. The order of the tests sets the
// priority: a reached target outranks a negative score, and both outrank the outcome of the hand
// itself. With no target (zero or less) the first two tests are skipped.
std::string MahjongScreen::debugState() const {
    if (handOver_) {
        if (session_.target > 0 && session_.scores[0] >= session_.target) return lookupText("ui.mahjong.status.passed");
        if (session_.target > 0 && session_.scores[0] < 0) return lookupText("ui.mahjong.result.lose_short");
        if (state_.lastResult.washout) return lookupText("ui.mahjong.status.draw");
        if (state_.lastResult.winner == 0) return lookupText("ui.mahjong.log.you_win");
        return lookupText("ui.qiwang523.status.this_round_over");
    }
    // drawIndex counts tiles taken from the front while the vector still holds them, so the rest
    // of the wall is the difference.
    const int left = static_cast<int>(state_.wall.size()) - state_.drawIndex;
    return fillText(lookupText("ui.mahjong.label.round_wall"), std::to_string(session_.roundNumber),
                            std::to_string(left));
}

// The dice and deal phases are tested before handOver_, so their text wins while either phase
// runs. During play the line names the current seat and where the wall was broken, as a side and a
// stack.
std::string MahjongScreen::statusText() const {
    if (deal_.phase == mahjong::kCyclePhaseDice) return lookupText("ui.mahjong.rule.dice_flow");
    if (deal_.phase == mahjong::kCyclePhaseDeal) return lookupText("ui.mahjong.rule.deal");
    if (handOver_) return debugState();
    const int b = ((state_.breakOffset % 144) + 144) % 144;
    const int side = wallSideOf(b);
    // Two tiles make a stack and stacks are counted from 1. A break offset of 50 lies on side 1,
    // which starts at 46, so (50 - 46) / 2 + 1 gives stack 3.
    const int stack = (b - wallSideStart(side)) / 2 + 1;
    std::string out = fillText(lookupText("ui.mahjong.log.round_open"), mahjongSeatName(state_.currentSeat),
                                       mahjongSeatName(side), std::to_string(stack));
    if (session_.dealer == 0) out += lookupText("ui.mahjong.fragment.dealer_suffix");
    return out;
}

// Picks the key help for the current state. A finished hand comes first, then anything outside the
// play phase yields an empty string, so the claim and turn tests below run only during play.
std::string MahjongScreen::hintText() const {
    if (handOver_)
        return std::string(tr("ui.common.key.arrows_wasd")) + " " + lookupText("ui.bigtwo.action.switch") +
               kIdeographicSpace + tr("ui.common.key.space_enter") + " " + lookupText("ui.bigtwo.action.confirm");
    if (deal_.phase != mahjong::kCyclePhasePlay) return std::string();
    if (state_.phase == mahjong::kPhaseClaim)
        return lookupText("ui.mahjong.tip.click_button_or_key") + " " + tr("ui.common.key.space_enter") + " " +
               lookupText("ui.mahjong.action.pass");
    if (state_.currentSeat == 0) {
        std::string out = lookupText("ui.mahjong.tip.click_hand");
        // With waiting tiles in the prompt, their names are joined and added to the click hint; an
        // empty list leaves the hint as it is.
        if (!state_.prompt.waitingTiles.empty()) {
            std::string names;
            for (std::size_t i = 0; i < state_.prompt.waitingTiles.size(); ++i) {
                if (i > 0) names += "、";
                names += mahjongTileName(state_.prompt.waitingTiles[i]);
            }
            out += trFormat("ui.mahjong.tpl.tenpai", names);
        }
        return out;
    }
    return lookupText(switches_.autoplay ? "ui.mahjong.status.demo" : "ui.mahjong.status.waiting_players");
}

// Takes the dealer mark from session_ but the score from state_.scores, whereas the title bar
// reads session_.scores. A score of zero is left out, so a seat without points shows only its name
// and possibly the mark.
std::string MahjongScreen::seatLabel(int seat) const {
    std::string out = mahjongSeatName(seat);
    if (seat == session_.dealer) out += lookupText("ui.mahjong.label.dealer_mark");
    const int score = state_.scores[seat];
    if (score != 0) out += " \xC2\xB7 " + std::to_string(score) + lookupText("ui.fivetenk.label.points_short");
    return out;
}

// Draws one frame from back to front, so later calls cover earlier ones. The view is fitted first
// because the scale and mapped coordinates used afterwards depend on it. Drawing also changes
// state: it can set selected_, and it updates the river counts and the last discard.
void MahjongScreen::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    view_.fitTo(w, h);
    fillRect(r, 0, 0, w, h, 0xff141516);
    // The preset selection applies only on the player's own turn and while no tile is selected, so
    // it does not override an existing choice.
    if (switches_.select >= 0 && selected_ < 0 && ownTurn()) selected_ = switches_.select;
    layoutRegions();
    drawTitleBar(r, text, w);
    // At a tiny scale the table is skipped, while the title bar, buttons and overlays are still
    // drawn.
    if (view_.scale > 0.1f) {
        std::array<std::string, 4> labels;
        for (int s = 0; s < 4; ++s) labels[s] = seatLabel(s);
        std::array<int, 2> dice{state_.die1, state_.die2};
        // front and tail are the numbers of tiles missing from the two ends of the wall; the wall
        // drawing and the count in the info panel both rely on them.
        int front = state_.drawIndex;
        int tail = 0;
        const bool playing = deal_.phase == mahjong::kCyclePhasePlay;
        if (playing) {
            // Tiles missing from the vector count as taken from the tail. With 141 tiles held and
            // drawIndex at 60, tail is 3 and 144 - 60 - 3 leaves 81, the same as 141 - 60 in
            // debugState. The max keeps tail from going negative.
            tail = std::max(0, 144 - static_cast<int>(state_.wall.size()));
        } else {
            // Before play the wall shrinks with the tiles dealt on screen so far, not with the
            // finished deal in state_. The cap keeps it from losing more than were really drawn.
            front = std::min(state_.drawIndex, deal_.dealt[0] + deal_.dealt[1] + deal_.dealt[2] + deal_.dealt[3]);
            if (deal_.phase == mahjong::kCyclePhaseDice) dice = deal_.shownDice;
        }
        MahjongTableView::SeatPanel panel;
        for (int s = 0; s < 4; ++s) {
            // Flowers are filtered out of the hand lists, since the panel gets its flowers
            // separately from state_.flowers.
            for (int t : state_.hands[s])
                if (!mahjong::isFlower(t)) panel.hands[s].push_back(t);
            panel.melds[s] = state_.melds[s];
            panel.flowers[s] = state_.flowers[s];
            panel.names[s] = labels[s];
        }
        const SDL_Rect felt = toScreenRect(24, 64, 1232, 648);
        fillRect(r, felt.x, felt.y, felt.w, felt.h, 0xff19212a);
        // Each inset is painted over the one before and is smaller by its k on every side, which
        // leaves nested bands of colour around the centre.
        const std::pair<int, std::uint32_t> insets[] = {{2, theme::border}, {4, 0xff1c240e},  {16, 0xff212b11},
                                                        {44, 0xff273214},   {84, 0xff2c3a18}, {130, 0xff32421c}};
        // An inset that would have no width or height left on a small window is skipped.
        for (const auto& [k, colour] : insets)
            if (felt.w > 2 * k && felt.h > 2 * k) fillRect(r, felt.x + k, felt.y + k, felt.w - 2 * k, felt.h - 2 * k, colour);
        view_.drawWall(r, text, front, state_.breakOffset, tail);
        if (playing) {
            // Finds the newest discard by comparing each river with its size at the previous
            // frame. Only growth moves the marker; a river that shrinks or is emptied just updates
            // the remembered size, so the next tile added there is noticed again.
            for (int s = 0; s < 4; ++s) {
                const int size = static_cast<int>(state_.rivers[s].size());
                if (size > riverSeen_[s] && size > 0) {
                    lastDiscardSeat_ = s;
                    lastDiscardTile_ = state_.rivers[s].back();
                }
                riverSeen_[s] = size;
            }
        }
        view_.drawRivers(r, text, state_.rivers, lastDiscardSeat_, lastDiscardTile_);
        // Limits the tiles shown per seat to those dealt so far. The panel receives a pointer to
        // the deal_ member, not a copy, and it is set only outside play.
        if (!playing) panel.visibleCounts = &deal_.dealt;
        panel.showFlowerTag = true;
        view_.drawSeatPanel(r, text, panel);
        // Outside play the layout gets empty melds and flowers and the number of tiles dealt to
        // seat 0, so it does not reveal the state of the completed deal. During play it gets the
        // real sets, with -1 in place of the count.
        const MahjongHandLayout layout =
            playing ? view_.layoutHand(panel.hands[0], state_.melds[0], state_.flowers[0], apartTile_, -1)
                    : view_.layoutHand(panel.hands[0], emptyMelds_, emptyFlowers_, -1, deal_.dealt[0]);
        view_.drawTingBadge(r, text, layout, selected_, -1, 0, std::string());
        // Seat 0's label sits above its hand.
        text.drawText(labels[0], view_.mapX(206), view_.mapY(598), kScreenGold, fontSize(14));
        drawInfoPanel(r, text, dice, 144 - front - tail);
    }
    // Both this call and drawResultPanel draw regions_, so only one of them runs in a frame. The
    // result panel comes last and therefore covers an open rules page.
    if (!handOver_) drawActionButtons(r, text);
    if (rulesOpen_) drawRules(r, text, w, h);
    if (handOver_) drawResultPanel(r, text, w, h);
}

// The bar is a fixed 56 pixels high and the title is centred on the real window width, while the
// score, status and hint positions go through the view's mapping.
void MahjongScreen::drawTitleBar(SDL_Renderer* r, TextCache& text, int w) {
    fillRect(r, 0, 0, w, 56, 0xff161a1e);
    drawLine(r, 0, 55, w, 55, theme::border);
    const std::string score =
        session_.target > 0
            ? fillText(lookupText("ui.mahjong.label.your_score_target"), std::to_string(session_.scores[0]),
                               std::to_string(session_.target))
            : fillText(lookupText("ui.mahjong.result.your_score"), std::to_string(session_.scores[0]), "");
    text.drawText(score, view_.mapX(24), view_.mapY(6), kScreenGold, fontSize(15));
    // The status starts further right when there is a target, because the score text before it
    // then carries two numbers.
    text.drawText(statusText(), view_.mapX(session_.target > 0 ? 236 : 150), view_.mapY(6), theme::textDim,
                  fontSize(15));
    text.drawText(hintText(), view_.mapX(24), view_.mapY(28), theme::textDim, fontSize(13));
    drawTextCentered(r, text, lookupText("ui.mahjong.title"), w / 2, 10, theme::accent, fontSize(30));
    // The button rectangles are members that must already hold this frame's positions; render
    // calls layoutRegions before it draws the bar.
    const std::pair<SDL_Rect, std::pair<const char*, std::uint32_t>> buttons[] = {
        {rulesRect_, {"ui.mahjong.label.rules", 0xff323e46}},
        {restartRect_, {"ui.bluff.action.restart", 0xff323e46}},
        {exitRect_, {"ui.common.action.exit", 0xff2a3a8b}}};
    for (const auto& [rect, what] : buttons) {
        Button b;
        b.x = rect.x;
        b.y = rect.y;
        b.w = rect.w;
        b.h = rect.h;
        b.label = lookupText(what.first);
        b.fill = what.second;
        drawButton(r, text, b, fontSize(18));
    }
}

// Centre of the table. The dice are 28 units wide at 609 and 643, so they span 609 to 637 and 643
// to 671, evenly about the text axis at 640. wallLeft comes from the caller, so it follows the
// dealing animation too.
void MahjongScreen::drawInfoPanel(SDL_Renderer* r, TextCache& text, std::array<int, 2> dice, int wallLeft) {
    const int d = scaleLength(28);
    drawMahjongDie(r, dice[0], view_.mapX(609), view_.mapY(330), d);
    drawMahjongDie(r, dice[1], view_.mapX(643), view_.mapY(330), d);
    drawTextCentered(r, text, trFormat("ui.mahjong_table.tpl.wall_prefix_card_unit", std::to_string(wallLeft)),
                     view_.mapX(640), view_.mapY(362), 0xffaec09f, fontSize(15));
    drawTextCentered(r, text, trFormat("ui.mahjong_table.tpl.circle", mahjongTileName(session_.prevailingWind)),
                     view_.mapX(640), view_.mapY(380), kScreenGold, fontSize(13));
    drawTextCentered(r, text,
                     trFormat("ui.mahjong_table.tpl.dealer_prefix_round_sep_game_unit",
                              mahjongSeatName(state_.dealer), std::to_string(state_.roundNumber)),
                     view_.mapX(640), view_.mapY(398), 0xffb8c6cf, fontSize(13));
}

void MahjongScreen::drawActionButtons(SDL_Renderer* r, TextCache& text) {
    for (std::size_t i = 0; i < regions_.size(); ++i) {
        const auto& region = regions_[i];
        const bool focused = static_cast<int>(i) == focus_;
        const SDL_Rect& b = region.rect;
        // The first match wins: a region's own colour, recognised by a non-zero top byte, then the
        // disabled colour, then the focus colour, then the default. A region with its own colour
        // therefore keeps it when disabled or focused, and the outline below still shows the
        // focus.
        const std::uint32_t fill = (region.fill >> 24) != 0 ? region.fill
                                   : region.disabled        ? 0xff404a50
                                   : focused                ? theme::highlight
                                                            : 0xff405c78;
        fillRect(r, b.x, b.y, b.w, b.h, fill);
        strokeSdlRect(r, b, theme::border);
        if (focused) strokeRect(r, b.x - 3, b.y - 3, b.w + 6, b.h + 6, theme::accent);
        const int size = fontSize(20);
        int tw = 0, th = 0;
        text.measureText(region.label, size, tw, th);
        // Keeps 8 pixels free on each side of the label. A wider label is wrapped, and the block
        // of lines is centred as a whole: two lines at size 20 take 48 pixels, so in a button 80
        // high they start 16 down.
        if (tw > b.w - 16) {
            const auto lines = wrapText(text, region.label, size, b.w - 16);
            int y = b.y + (b.h - static_cast<int>(lines.size()) * (size + 4)) / 2;
            for (const auto& line : lines) {
                drawTextCentered(r, text, line, b.x + b.w / 2, y, theme::white, size);
                y += size + 4;
            }
        } else {
            drawTextCentered(r, text, region.label, b.x + b.w / 2, b.y + (b.h - th) / 2, theme::white, size);
        }
    }
}

// Covers the whole frame with the outcome of the hand: headline, winning line, a row per seat and
// the closing buttons. Scores come from session_, while tiles, dealer and result come from state_,
// so both have to describe the same finished hand.
void MahjongScreen::drawResultPanel(SDL_Renderer* r, TextCache& text, int w, int h) {
    const auto& result = state_.lastResult;
    const double s = view_.scale;
    // Blending is on only for the dark veil, whose top byte 0xbe makes it about 75 percent opaque.
    // It is switched off again so that the panel fills overwrite what lies beneath.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 0, w, h, 0xbe000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const SDL_Rect P = toScreenRect(48, 26, 1184, 604);
    fillRect(r, P.x, P.y, P.w, P.h, 0xff1b2126);
    strokeSdlRect(r, P, theme::border);
    // Both flags need a positive target. They are tested in the same order as in debugState, but
    // here a win by another seat is announced by that seat's name.
    const bool passed = session_.target > 0 && session_.scores[0] >= session_.target;
    const bool fell = session_.target > 0 && session_.scores[0] < 0;
    std::string headline;
    if (passed)
        headline = lookupText("ui.mahjong.status.passed");
    else if (fell)
        headline = lookupText("ui.mahjong.result.lose_short");
    else if (result.washout)
        headline = lookupText("ui.mahjong.status.draw");
    else if (result.winner == 0)
        headline = lookupText("ui.mahjong.log.you_win");
    else
        headline = mahjongSeatName(result.winner) + lookupText("ui.mahjong.action.win");
    // Reaching the target brightens the headline even if another seat won the hand or it ended in
    // a draw.
    const bool bright = (!result.washout && result.winner == 0) || passed;
    const int cx = P.x + P.w / 2;
    drawTextCentered(r, text, headline, cx, P.y + scaleLength(14), bright ? theme::good : theme::accent, fontSize(32));
    std::string winLine;
    if (result.washout) {
        winLine = lookupText("ui.mahjong.status.draw_end");
    } else {
        winLine = fillText(
            lookupText(result.selfDrawn ? "ui.mahjong.log.tsumo_fan" : "ui.mahjong.log.ron_fan"),
            mahjongTileName(result.winTile), std::to_string(result.fanTotal));
        // A self-drawn win has no discarder, so fromSeat is read only for a win on a discard.
        if (!result.selfDrawn)
            winLine += std::string(kIdeographicSpace) +
                       fillText(lookupText("ui.mahjong.log.discarder"), mahjongSeatName(result.fromSeat), "");
    }
    drawTextCentered(r, text, winLine, cx, P.y + scaleLength(56), theme::text, fontSize(18));
    if (!result.washout)
        drawTextEllipsized(r, text, mahjongFanNames(result.fans),
                           SDL_Rect{P.x + scaleLength(30), P.y + scaleLength(84), P.w - scaleLength(60), scaleLength(52)},
                           theme::highlight, fontSize(14), scaleLength(18), 2);
    for (int seat = 0; seat < 4; ++seat) {
        const int top = P.y + scaleLength(146) + seat * scaleLength(104);
        const bool winnerRow = !result.washout && result.winner == seat;
        if (winnerRow) {
            // The band is given in table units and top in scaled offsets from the panel, and the
            // two have to agree: the panel starts at 26, and 26 + 146 gives the 172 used here.
            // Changing the row height of 104 means changing it in both places.
            const SDL_Rect band = toScreenRect(52, 172 + 104 * seat, 1176, 100);
            fillRect(r, band.x, band.y, band.w, band.h, 0xff222f3c);
        }
        std::string fanText;
        if (winnerRow) {
            fanText = lookupText("ui.mahjong.fragment.fan_prefix") + std::to_string(result.fanTotal);
        } else {
            // The other seats show the best total found by the winning-tile hint, or a "not
            // formed" text if it found nothing. This also applies to every seat after a draw.
            const auto hint = mahjong::gb::winningTileHint(state_, seat);
            fanText = hint.found ? lookupText("ui.mahjong.fragment.fan_prefix") + std::to_string(hint.bestTotal)
                                 : lookupText("ui.mahjong.status.not_formed");
        }
        drawTextRight(r, text, fanText, P.x + P.w - scaleLength(24), top + scaleLength(14),
                      winnerRow ? theme::highlight : theme::textDim, fontSize(13));
        std::string name = mahjongSeatName(seat);
        if (seat == state_.dealer) name += lookupText("ui.mahjong.label.dealer_mark");
        if (winnerRow) name += std::string(kIdeographicSpace) + lookupText("ui.mahjong.action.win");
        text.drawText(name, P.x + scaleLength(24), top + scaleLength(14), winnerRow ? theme::accent : theme::text,
                      fontSize(19));
        std::string points = trFormat("ui.mahjong.tpl.points_prefix", std::to_string(session_.scores[seat]));
        if (result.deltas[seat] != 0) points += "（" + signedText(result.deltas[seat]) + "）";
        text.drawText(points, P.x + scaleLength(24), top + scaleLength(42), theme::textDim, fontSize(13));
        // The tiles: hand, the tile won on a discard, melds, flowers.
        std::vector<int> tiles = state_.hands[seat];
        // Indices into the combined tile list of the tiles to outline; -1 matches no tile.
        int markedHand = -1;
        int markedExtra = -1;
        if (winnerRow) {
            auto it = std::find(tiles.begin(), tiles.end(), result.winTile);
            if (it != tiles.end()) markedHand = static_cast<int>(it - tiles.begin());
            // For a win on a discard the winning tile is appended right after the hand, before
            // melds and flowers, so the old list size is its index. If the hand already holds an
            // equal tile, both get an outline; a self-drawn win marks just the first equal tile in
            // the hand.
            if (!result.selfDrawn) {
                markedExtra = static_cast<int>(tiles.size());
                tiles.push_back(result.winTile);
            }
        }
        for (const auto& meld : state_.melds[seat]) tiles.insert(tiles.end(), meld.tiles.begin(), meld.tiles.end());
        tiles.insert(tiles.end(), state_.flowers[seat].begin(), state_.flowers[seat].end());
        const int n = static_cast<int>(tiles.size());
        int step = 40;
        // At 40 units a step, n tiles of width 38 take 40n - 2 units, so 24 tiles take 958 and fit
        // into 976. For 25 the step becomes 938 / 24 = 39, and the row ends at 24 * 39 + 38 = 974.
        // The step does not drop below 30, where neighbouring tiles overlap by 8.
        if (n > 1 && 40 * n - 2 > 976) step = std::max(30, 938 / (n - 1));
        const int tw = scaleLength(38);
        const int th = scaleLength(48);
        for (int k = 0; k < n; ++k) {
            // The full offset is scaled and then rounded, so rounding errors do not add up along
            // the row.
            const int x = P.x + scaleLength(176) + static_cast<int>(std::lround(k * step * s));
            const int y = top + scaleLength(28);
            view_.drawFace(r, text, tiles[k], SDL_Rect{x, y, tw, th});
            if (k == markedHand || k == markedExtra)
                strokeRect(r, x - scaleLength(3), y - scaleLength(3), tw + scaleLength(6), th + scaleLength(6),
                           theme::accent);
        }
    }
    // The line comparing score and target appears only in games with a target, and reuses the two
    // flags so that it agrees with the headline.
    if (session_.target > 0) {
        const std::string line =
            fillText(lookupText("ui.mahjong.label.level_score_target"), std::to_string(session_.scores[0]),
                             std::to_string(session_.target)) +
            kIdeographicSpace +
            lookupText(passed ? "ui.mahjong.status.passed"
                       : fell ? "ui.mahjong.result.lose_short"
                              : "ui.mahjong.status.not_passed");
        text.drawText(line, P.x + scaleLength(24), P.y + P.h - scaleLength(38),
                      passed ? theme::good : fell ? theme::bad : theme::highlight, fontSize(17));
    }
    // drawActionButtons is skipped once the hand is over, so the regions are drawn here.
    // exitFocus_ picks the highlighted one: 0 for the next hand, 1 for the exit.
    for (const auto& region : regions_) {
        Button b;
        b.x = region.rect.x;
        b.y = region.rect.y;
        b.w = region.rect.w;
        b.h = region.rect.h;
        b.label = region.label;
        b.fill = region.fill;
        b.hovered = (region.kind == MahjongHitRegion::NextHand && exitFocus_ == 0) ||
                    (region.kind == MahjongHitRegion::Exit && exitFocus_ == 1);
        drawButton(r, text, b, fontSize(22));
    }
}

void MahjongScreen::drawRules(SDL_Renderer* r, TextCache& text, int w, int h) {
    static const char* const kKeys[] = {
        "ui.mahjong.rule.deck_144",         "ui.mahjong.rule.flower_hold",
        "ui.mahjong.rule.flower_discard",   "ui.mahjong.rule.no_river_discard",
        "ui.mahjong.log.kan_draw_tail_flow", "ui.mahjong.rule.setup",
        "ui.mahjong.rule.actions",          "ui.mahjong.rule.kan_draw_tail",
        "ui.mahjong.rule.after_action_only_discard", "ui.mahjong.tip.opponent_win_direct",
        "ui.mahjong.rule.win_shape",        "ui.mahjong.rule.special_hands_short",
        "ui.mahjong.rule.min_fan",          "ui.mahjong.rule.fan_judgement",
        "ui.mahjong.rule.flower_fan",       "ui.mahjong.rule.settlement",
        "ui.mahjong.rule.ron_payment",      "ui.mahjong.rule.kan_fan",
        "ui.mahjong.rule.rob_kan_flow",     "ui.mahjong.rule.dice_dealer",
        "ui.mahjong.rule.dealer_continuation", "ui.mahjong.rule.dealer_rotation",
        "ui.mahjong.rule.multi_win_order",  "ui.mahjong.rule.draw_end"};
    std::vector<RulesSection> sections;
    // Each rule becomes a section of its own with an empty heading and a single text, looked up
    // anew on every draw.
    for (const char* key : kKeys) sections.push_back(RulesSection{std::string(), {lookupText(key)}});
    drawRulesOverlay(r, text, w, h, lookupText("ui.common.action.rules"),
                     sections, std::string(tr("ui.common.key.space_enter")) + " " + lookupText("ui.common.action.close"));
}

}  // namespace ui

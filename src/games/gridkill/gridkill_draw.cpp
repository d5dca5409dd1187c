// The grid-kill table: title bar, the four computer seats along the top and
// the player's seat at the right, the prompt bar, the battle log, the side
// panel, the hand, the action buttons and the hints, then the toast, the
// pick dialog, the result panel and the rules page on top.
#include <algorithm>

#include "app/text_audit.h"
#include "app/text_cache.h"
#include "games/gridkill/gridkill_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/minigame_helpers.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

// The table's colours by role.
constexpr std::uint32_t kPanel = theme::panel;
constexpr std::uint32_t kLine = theme::border;
constexpr std::uint32_t kBright = theme::accent;  // names, the current seat, chosen cards
constexpr std::uint32_t kText = theme::text;
constexpr std::uint32_t kDim = theme::textDim;
constexpr std::uint32_t kMark = theme::highlight;  // judge cards, the table frames, hints
constexpr std::uint32_t kGood = theme::good;
constexpr std::uint32_t kBad = theme::bad;
constexpr std::uint32_t kWell = 0xff14181c;

// The fill goes first because the outline lies on the edge of the same rectangle and would
// otherwise be painted over.
void box(SDL_Renderer* r, const SDL_Rect& rect, std::uint32_t fill, std::uint32_t outline) {
    fillSdlRect(r, rect, fill);
    strokeSdlRect(r, rect, outline);
}

}  // namespace

// The label is measured at size 22 and half of the spare space goes on each side: a 60 wide label
// in the 118 wide box at x 22 starts at 22 + 29 = 51. Nothing shrinks here, so a label wider than
// its box spills out evenly on both sides.
void GridKillGame::drawBox(SDL_Renderer* r, TextCache& text, const SDL_Rect& rect, const std::string& label) const {
    box(r, rect, 0xff323e46, kLine);
    int w = 0, h = 0;
    text.measureText(label, 22, w, h);
    text.drawText(label, rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, kText, 22);
}

void GridKillGame::drawActionButton(SDL_Renderer* r, TextCache& text, const SDL_Rect& rect, const std::string& label,
                                    bool enabled) const {
    Button b = buttonOn(rect, label, 0, !enabled);
    // Hover is forced on, so the look doesn't depend on where the pointer is.
    b.hovered = true;
    drawButton(r, text, b, 22);
}

// Painting runs back to front, and whatever is drawn later covers what came before. New table
// parts belong before the toast, and overlays after it in the order they should stack.
void GridKillGame::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    fillRect(r, 0, 0, width, height, theme::background);
    drawTitleBar(r, text, width, tr("ui.gridkill.title"), subtitle());
    drawBox(r, text, SDL_Rect{22, 18, 118, 52}, tr("ui.gridkill.btn.rules"));
    drawBox(r, text, SDL_Rect{148, 18, 118, 52}, tr("ui.gridkill.btn.restart"));
    for (int s : {1, 2, 3, 4, 0}) drawSeat(r, text, s);

    // The prompt bar turns bright while the player owes an answer, using the same test that
    // decides whether the action buttons appear.
    box(r, SDL_Rect{20, 234, 1240, 40}, kWell, kLine);
    text.drawText(promptText(), 36, 242, humanMustAnswer() ? kBright : kText, 22);

    drawLog(r, text);
    drawSidePanel(r, text);
    drawHand(r, text);
    drawActionButtons(r, text);
    drawFooter(r, text, width, height);

    // The toast covers y 250 to 290, across the lower part of the prompt bar and the top of the
    // log, so it has to follow both. The rectangle given to noticeOver is the one being filled;
    // change the two together. The text centre 640 is 410 + 460 / 2.
    if (toastShown()) {
        ui::noticeOver(SDL_Rect{410, 250, 460, 40});
        box(r, SDL_Rect{410, 250, 460, 40}, 0xff10141e, kBad);
        drawTextCentered(r, text, toastText_, 640, 260, 0xffb0c0f0, 18);
    }
    // These three tests are independent, so several layers can show in one frame. The rules page
    // comes last and ends up above the result panel and the pick dialog.
    if (pickOpen_) drawPickDialog(r, text, width, height);
    if (game_.over) drawResult(r, text, width, height);
    if (rulesOpen_) drawRulesPage(r, text, width, height);
}

// The order of the tests decides the colour: the player's own seat never gets the target colour,
// and a dead computer seat gets its dark frame before seatIsTarget is even asked.
std::uint32_t GridKillGame::seatFrameColour(int s) const {
    const bool dead = game_.players[static_cast<std::size_t>(s)].dead;
    if (s == 0) return dead ? kDim : kBright;
    if (dead) return 0xff3a4246;
    return seatIsTarget(s) ? kGood : kLine;
}

void GridKillGame::drawSeat(SDL_Renderer* r, TextCache& text, int s) const {
    const gridkill::Player& p = game_.players[static_cast<std::size_t>(s)];
    const SDL_Rect rect = seatRect(s);
    const int x = rect.x, y = rect.y;
    box(r, rect, p.dead ? 0xff14171a : kPanel, seatFrameColour(s));
    // The turn mark is a second frame 3 pixels inside the first, so a seat can show whose turn it
    // is and that it is a target at once. It goes away when the game ends.
    if (s == game_.turn && !game_.over) strokeRect(r, x + 3, y + 3, rect.w - 6, rect.h - 6, kBright);
    text.drawText(seatLabel(s), x + 12, y + 10, p.dead ? kDim : kBright, 20);

    // The player's own role and the roles of the dead are written as plain text. A living computer
    // seat gets a coloured badge instead, based on what shownIdentity reports rather than on the
    // seat's real identity.
    if (s == 0 || p.dead) {
        drawTextRight(r, text, roleText(s), x + rect.w - 12, y + 10, p.dead ? kDim : kText, 18);
    } else {
        const std::string shown = gridkill::shownIdentity(game_, s);
        // An answer other than the three named identities falls through to the dim colour.
        const std::uint32_t colour = shown == "rebel"   ? kBad
                                     : shown == "loyal" ? kGood
                                     : shown == "spy"   ? kBright
                                                        : kDim;
        const SDL_Rect badge = badgeRect(s);
        box(r, badge, 0xff1a2128, colour);
        // The text row 96 is a fixed screen position, while x follows the badge; if badgeRect
        // moves up or down, this number must move too.
        drawTextCentered(r, text, roleText(s), badge.x + 44, 96, colour, 17);
    }

    // One pip is drawn per point of maxHp, and those below hp are lit. With hp 3 of 4, pips start
    // at x + 12, 32, 52 and 72, the first three lit.
    for (int i = 0; i < p.maxHp; ++i) fillRect(r, x + 12 + 20 * i, y + 40, 14, 14, i < p.hp ? 0xff5a60c8 : 0xff1c242c);
    const std::string health =
        p.dead ? std::string(tr("ui.gridkill.dead")) : std::to_string(p.hp) + "/" + std::to_string(p.maxHp);
    // The number follows the pips: for maxHp 4 it starts at x + 102, 16 pixels after the last pip
    // ends at x + 86.
    text.drawText(health, x + 20 * p.maxHp + 22, y + 40, p.dead ? kDim : kText, 16);
    text.drawText(trFormat("ui.gridkill.handCount", std::to_string(p.hand.size())), x + 12, y + 66, kDim, 16);
    // Long equipment names (English) shrink to the panel instead of running
    // under the next seat's.
    drawTextInRectFitted(r, text, equipmentLine(s), SDL_Rect{x + 12, y + 86, rect.w - 24, 22}, kText, 15, 11, false);
    if (!p.judge.empty())
        drawTextInRectFitted(r, text, judgeLine(s), SDL_Rect{x + 12, y + 108, rect.w - 24, 22}, kMark, 15, 11, false);
}

// Shows the newest seven entries, oldest of them on top. With 10 entries first is 3, and rows run
// from y 290 to 404. An eighth row would start at 423 and cross the panel's bottom edge at 428.
void GridKillGame::drawLog(SDL_Renderer* r, TextCache& text) const {
    box(r, SDL_Rect{20, 280, 700, 148}, kWell, kLine);
    const std::size_t n = game_.log.size();
    // The sizes are unsigned, so the comparison must come before the subtraction; with fewer than
    // seven entries n - 7 would wrap to a huge index.
    const std::size_t first = n > 7 ? n - 7 : 0;
    for (std::size_t k = 0; first + k < n; ++k)
        text.drawText("\xC2\xB7 " + logLine(game_.log[first + k]), 32, 290 + 19 * static_cast<int>(k), kDim, 15);
}

// Shows the last four cards of game_.table, then the player's range, distances and keys. The card
// slots start at x 752, 872, 992 and 1112; a fifth would start at 1232 and run past the panel's
// edge at 1260.
void GridKillGame::drawSidePanel(SDL_Renderer* r, TextCache& text) const {
    box(r, SDL_Rect{740, 280, 520, 148}, kWell, kLine);
    text.drawText(tr("ui.gridkill.side.title"), 752, 286, kText, 18);
    const std::size_t n = game_.table.size();
    const std::size_t first = n > 4 ? n - 4 : 0;
    for (std::size_t k = 0; first + k < n; ++k) {
        const gridkill::Card& c = game_.table[first + k];
        const int bx = 752 + 120 * static_cast<int>(k);
        box(r, SDL_Rect{bx, 308, 112, 48}, 0xff1a2128, kMark);
        text.drawText(faceText(c.suit, c.num), bx + 6, 311, gridkill::isRedSuit(c.suit) ? kBad : kText, 15);
        drawTextCentered(r, text, cardName(c.kind), bx + 56, 329, kBright, 17);
    }
    if (n == 0) text.drawText("\xE2\x80\x94", 760, 316, kDim, 18);  // —
    // The range is that of seat 0 whoever's turn it is.
    text.drawText(trFormat("ui.gridkill.side.range", std::to_string(gridkill::attackRange(game_.players[0]))), 752, 364,
                  kDim, 16);
    text.drawText(distanceLine(), 752, 386, kDim, 16);
    drawTextInRectFitted(r, text, sideKeysLine(), SDL_Rect{752, 404, 500, 22}, kDim, 15, 11, false);
}

// Each card gets its state from three sources: whether the player must answer, which ids
// playableIds returns, and which ids are selected. Cards and rectangles are paired by index, so
// both must keep the order of the hand.
void GridKillGame::drawHand(SDL_Renderer* r, TextCache& text) const {
    const std::vector<gridkill::Card>& hand = game_.players[0].hand;
    if (hand.empty()) {
        text.drawText(tr("ui.gridkill.handEmpty"), 32, 466, kDim, 18);
        return;
    }
    const bool answering = humanMustAnswer();
    // The playable ids are fetched once per frame, before the loop. In two-card mode the list
    // stays empty because there any hand card may be part of the pair, which canUse below allows
    // for.
    const std::vector<int> usable = answering && !zhangbaMode() ? playableIds() : std::vector<int>{};
    const std::vector<SDL_Rect> rects = handCardRects(static_cast<int>(hand.size()));
    // From 12 cards on, the cards are treated as too narrow for a name across, and the name is
    // stacked downwards one character per row.
    const bool narrow = hand.size() >= 12;
    const auto has = [](const std::vector<int>& ids, int id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const gridkill::Card& c = hand[i];
        const SDL_Rect& rc = rects[i];
        const bool canUse = answering && (zhangbaMode() || has(usable, c.id));
        // Selections are matched by card id, not by position, so a mark stays on its card when the
        // hand changes around it.
        const bool chosen = c.id == selectedCard_ || has(discardSelection_, c.id) || has(zhangbaSelection_, c.id);
        // A chosen card's outline wins over the playable one, and the inner frame below sets it
        // further apart. The name colour depends on canUse alone.
        box(r, rc, 0xff1c242c, chosen ? kBright : canUse ? theme::highlightDeep : 0xff3c4e5a);
        if (chosen) strokeRect(r, rc.x + 3, rc.y + 3, rc.w - 6, rc.h - 6, kBright);
        const std::uint32_t face = gridkill::isRedSuit(c.suit) ? kBad : kText;
        const std::uint32_t nameColour = canUse ? kBright : kDim;
        const std::string name = cardName(c.kind);
        if (!narrow) {
            text.drawText(faceText(c.suit, c.num), rc.x + 6, rc.y + 6, face, 17);
            // The size is picked by bytes, not characters. Chinese characters commonly take three
            // bytes in UTF-8, so a name of two has 6 bytes and gets size 20, three have 9 and get
            // 16, and four have 12 and get 14.
            const int size = name.size() >= 12 ? 14 : name.size() < 9 ? 20 : 16;
            drawTextCentered(r, text, name, rc.x + rc.w / 2, rc.y + rc.h / 2 - 8, nameColour, size);
            continue;
        }
        text.drawText(gridkill::suitSymbol(c.suit), rc.x + 6, rc.y + 6, face, 15);
        text.drawText(gridkill::numberText(c.num), rc.x + 6, rc.y + 24, face, 15);
        const std::vector<std::string> chars = splitUtf8Chars(name);
        // An empty name must leave here, since the step below divides by the number of characters.
        if (chars.empty()) continue;
        // The name starts 48 below the card's top and shares the remaining room. On a card 112
        // high the room is 60: three characters would get 20 each but are capped at 16, while five
        // get 12 each.
        const int room = rc.h < 53 ? 0 : rc.h - 52;
        const int step = std::min(16, room / static_cast<int>(chars.size()));
        for (std::size_t k = 0; k < chars.size(); ++k)
            text.drawText(chars[k], rc.x + 6, rc.y + 48 + step * static_cast<int>(k), nameColour, 15);
    }
}

void GridKillGame::drawActionButtons(SDL_Renderer* r, TextCache& text) const {
    if (!humanMustAnswer() || game_.over) return;
    const gridkill::Prompt& q = game_.pending;
    // Three fixed slots with gaps of 10: a is used for ending the play phase, b for cancelling or
    // declining, c for the special or confirming action. Branches fill just the slots they need.
    const SDL_Rect a{20, 586, 180, 50}, b{210, 586, 150, 50}, c{370, 586, 190, 50};
    const auto label = [](const char* key) { return std::string(tr(key)); };
    const auto okCount = [](std::size_t chosen, int required) {
        return trFormat("ui.gridkill.btn.okCount", std::to_string(chosen), std::to_string(required));
    };
    // The branch order matters. Play and discard prompts are settled first, so the later two-card
    // branch handles answers alone, and it hides the decline button until that mode is left.
    if (q.kind == "play") {
        drawActionButton(r, text, a, label("ui.gridkill.btn.end"), true);
        if (zhangbaMode())
            drawActionButton(r, text, b, label("ui.gridkill.btn.cancel"), true);
        else if (gridkill::canUseZhangba(game_, 0))
            drawActionButton(r, text, c, label("ui.gridkill.btn.zhangba"), true);
    } else if (q.kind == "discard") {
        drawActionButton(r, text, c, okCount(discardSelection_.size(), q.count), true);
    } else if (zhangbaMode()) {
        drawActionButton(r, text, b, label("ui.gridkill.btn.cancel"), true);
        // The pair needs exactly two cards, and the button is drawn disabled for any other number.
        drawActionButton(r, text, c, okCount(zhangbaSelection_.size(), 2), zhangbaSelection_.size() == 2);
    } else if (q.kind == "shan" && q.canBagua) {
        drawActionButton(r, text, b, label("ui.gridkill.btn.no"), true);
        drawActionButton(r, text, c, label("ui.gridkill.btn.bagua"), true);
    } else if (q.kind == "sha" && q.canZhangba && gridkill::hasZhangba(game_, 0)) {
        drawActionButton(r, text, b, label("ui.gridkill.btn.no"), true);
        drawActionButton(r, text, c, label("ui.gridkill.btn.zhangbaAnswer"), true);
    } else {
        // A plain answer needs no confirm button: the cards that fit are highlighted in the hand,
        // leaving just the decline.
        drawActionButton(r, text, b, label("ui.gridkill.btn.no"), true);
    }
}

void GridKillGame::drawFooter(SDL_Renderer* r, TextCache& text, int width, int height) const {
    // The key hint keeps left of the badge hints at the bottom right.
    drawTextInRectFitted(r, text, keyTable()->hint(), SDL_Rect{20, height - 44, width - 440, 30}, kDim, 16, 11);
    // These two lines sit at fixed rows and end at width - 20. The key hint stops at width - 420,
    // which leaves them 400 pixels.
    drawTextRight(r, text, tr("ui.gridkill.markHint"), width - 20, 658, kMark, 13);
    drawTextRight(r, text, tr("ui.gridkill.markHint2"), width - 20, 678, kMark, 13);
}

void GridKillGame::drawPickDialog(SDL_Renderer* r, TextCache& text, int width, int height) const {
    fillRect(r, 0, 0, width, height, 0xaa000000);
    const int n = static_cast<int>(pickOptions_.size());
    const std::vector<SDL_Rect> rects = pickOptionRects(n);
    // The panel is centred in a height of 630 and raised by 40, but never starts above 90. Four
    // options give (630 - 216) / 2 = 207, so 167; seven give 126, which becomes 90. The rows come
    // from pickOptionRects, so its positions and the 54 per row used here have to agree.
    int top = (630 - 54 * n) / 2;
    top = top <= 130 ? 90 : top - 40;
    fillRect(r, 330, top, 620, 54 * n + 90, kPanel);
    // Four strips 2 pixels thick form the frame; the bottom one ends at the panel height of 54 * n
    // + 90.
    fillRect(r, 330, top, 620, 2, kBright);
    fillRect(r, 330, top + 54 * n + 88, 620, 2, kBright);
    fillRect(r, 330, top + 2, 2, 54 * n + 86, kBright);
    fillRect(r, 948, top + 2, 2, 54 * n + 86, kBright);
    text.drawText(trFormat("ui.gridkill.pick.title", seatLabel(pickTarget_)), 346, top + 14, kBright, 19);
    for (int i = 0; i < n; ++i) {
        const SDL_Rect& rc = rects[static_cast<std::size_t>(i)];
        box(r, rc, 0xff1a232a, 0xff334a5b);
        text.drawText(pickOptionLabel(pickOptions_[static_cast<std::size_t>(i)]), rc.x + 14, rc.y + 12, kText, 17);
    }
    drawTextCentered(r, text, tr("ui.gridkill.pick.cancel"), 640, top + 54 * n + 64, kDim, 13);
}

void GridKillGame::drawResult(SDL_Renderer* r, TextCache& text, int width, int height) const {
    fillRect(r, 0, 0, width, height, 0xc8000000);
    // SDL keeps the blend mode as renderer state, and with NONE plain fills replace what lies
    // below. The switch comes after the veil, which needs blending to let the table show through.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    box(r, SDL_Rect{340, 180, 600, 360}, kPanel, kLine);
    // The headline takes the player's view: a winner other than "lord" reads as a loss.
    const bool lordWon = game_.winner == "lord";
    drawTextCentered(r, text, tr(lordWon ? "ui.gridkill.result.win" : "ui.gridkill.result.lose"), width / 2, 208,
                     lordWon ? kBright : kBad, 46);
    // The key is built from the winner's name, so a new winner value needs a text under the same
    // prefix.
    drawTextCentered(r, text, lookupText("ui.gridkill.result." + game_.winner), width / 2, 276, kText, 24);
    drawTextCentered(r, text, resultIdentityLine(), width / 2, 320, kDim, 17);
    drawActionButton(r, text, SDL_Rect{470, 468, 160, 50}, tr("ui.gridkill.btn.again"), true);
    drawActionButton(r, text, SDL_Rect{650, 468, 160, 50}, tr("ui.gridkill.btn.exit"), true);
}

void GridKillGame::drawRulesPage(SDL_Renderer* r, TextCache& text, int width, int height) const {
    const auto t = [](const char* key) { return std::string(tr(key)); };
    // The sections are built afresh on each draw, so texts and key names are looked up at that
    // moment. The first has an empty heading and serves as the introduction.
    const std::vector<RulesSection> sections{
        {"", {t("ui.gridkill.rule.room")}},
        {t("ui.gridkill.rule.turn.h"),
         {t("ui.gridkill.rule.turn.judge"), t("ui.gridkill.rule.turn.draw"), t("ui.gridkill.rule.turn.play"),
          t("ui.gridkill.rule.turn.discard")}},
        {t("ui.gridkill.rule.cards.h"),
         {t("ui.gridkill.rule.card.sha"), t("ui.gridkill.rule.card.trick"), t("ui.gridkill.rule.card.equip"),
          t("ui.gridkill.rule.card.bagua"), t("ui.gridkill.rule.card.zhangba"), t("ui.gridkill.rule.card.delay")}},
        {t("ui.gridkill.rule.win.h"),
         {t("ui.gridkill.rule.win.lord"), t("ui.gridkill.rule.win.rebel"), t("ui.gridkill.rule.win.spy")}},
        {t("ui.gridkill.rule.op.h"),
         {t("ui.gridkill.rule.op.click"),
          trFormat("ui.gridkill.rule.op.key", keyName(input::Confirm), keyName(input::Back)),
          t("ui.gridkill.rule.op.scope")}},
    };
    drawRulesOverlay(r, text, width, height, t("ui.gridkill.rule.title"), sections, rulesKeys_.hint());
}

}  // namespace ui

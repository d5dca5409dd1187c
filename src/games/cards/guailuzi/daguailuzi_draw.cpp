// What the guailuzi tables draw: the shared hand, own pile, tip line, side
// panel, panels and rules page, and the six-seat table's opponents.
#include <algorithm>

#include "app/text_cache.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_table.h"
#include "games/cards/guailuzi/daguailuzi_screen.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace guailuzi_draw {

// A face is 56 x 75 while the hand steps 60 across and 79 down, leaving 4 pixels between
// neighbours. The pile helpers follow these constants, but the hand steps and the 58 x 77 focus
// frame are written out as numbers and must be changed along with them.
constexpr int kFaceW = 56;
constexpr int kFaceH = 75;
constexpr int kBackW = 22;
constexpr int kBackH = 30;
constexpr std::uint32_t kPanelOutline = 0xff242c34;
// The leading byte 0xd2 instead of 0xff makes this box translucent, so it has to be filled with
// blending on.
constexpr std::uint32_t kTipBox = 0xd21e3c78;
constexpr std::uint32_t kInkOther = 0xff335c7a;

// A count of zero or less gives an empty list; spread(55, 10, 3) gives 55, 65, 75.
std::vector<int> spread(int first, int step, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(first + i * step);
    return out;
}

// Turns an anchor point into the left edge of a run `width` pixels wide: with x 439 and width 106,
// Centre gives 386, Right gives 333 and the default keeps 439.
int anchoredFirst(int x, int width, cards::Anchor anchor) {
    switch (anchor) {
    case cards::Anchor::Centre: return x - width / 2;
    case cards::Anchor::Right: return x - width;
    default: return x;
    }
}

std::string number(int v) { return std::to_string(v); }

}  // namespace guailuzi_draw

// Cards wrap after 14, and each row is centred by its own count k, so a short last row sits in the
// middle. With 20 cards, index 0 is in a full row and lands at 12 + 9 = 21, while index 14 opens a
// row of 6 and lands at 12 + 249 = 261. The index must be below the count, or k does not describe
// its row.
int guailuziHandLeft(int index, int count) {
    const int row = index / 14;
    const int col = index % 14;
    const int k = std::min(count - 14 * row, 14);
    return 12 + 60 * col + (859 - 60 * k) / 2;
}

// Rows start at 546 and 625, and a selected card is lifted by 14. The second row ends at 700,
// inside the table frame that ends at 708; a third would start at 704 and run past it.
int guailuziHandTop(int index, bool selected) { return 546 + 79 * (index / 14) - (selected ? 14 : 0); }

// Shows no more than eight backs however many cards are held, so the run stays short; the exact
// count has to be told by other means, as the seat panel does in text.
std::vector<int> daguailuziBackLefts(int centre, int cards) {
    const int n = std::min(cards, 8);
    if (n <= 0) return {};
    // One card takes its own branch because n - 1 is the divisor. Eight backs give min(10, 125 / 7
    // = 17) = 10, a run of 92 pixels, and the first back lies 46 left of the centre.
    const int step = n == 1 ? 10 : std::min(10, std::max(3, 125 / (n - 1)));
    const int width = (n - 1) * step + guailuzi_draw::kBackW;
    return guailuzi_draw::spread(centre - width / 2, step, n);
}

// Squeezes the pile so that it fits `width`, overlapping cards when needed. Five cards in 151
// pixels step by (151 - 56) / 4 = 23 and span 148; around centre 101 they start at 27, 50, 73, 96
// and 119. The floor of 3 keeps the cards in order even if the room runs out, and the pile may
// then exceed `width`.
std::vector<int> daguailuziPileLefts(int centre, int width, int cards) {
    if (cards <= 0) return {};
    const int step = cards == 1 ? 60 : std::max(3, std::min(60, (width - guailuzi_draw::kFaceW) / (cards - 1)));
    return guailuzi_draw::spread(centre - ((cards - 1) * step + guailuzi_draw::kFaceW) / 2, step, cards);
}

// Same fan as the six-seat one, but x is a left edge, middle or right edge depending on the
// anchor. Eight backs step by 12 and span 106.
std::vector<int> zhongguailuziBackLefts(int x, int cards, cards::Anchor anchor) {
    const int n = std::min(cards, 8);
    if (n <= 0) return {};
    const int step = n == 1 ? 12 : std::min(12, std::max(4, 102 / (n - 1)));
    const int width = (n - 1) * step + guailuzi_draw::kBackW;
    return guailuzi_draw::spread(guailuzi_draw::anchoredFirst(x, width, anchor), step, n);
}

std::vector<int> zhongguailuziPileLefts(int x, int cards, cards::Anchor anchor) {
    if (cards <= 0) return {};
    // The span is the room for the steps alone, without the last card's 56 pixels. While the step
    // stays above its floor of 4, a left pile ends by 371 + 56 = 427 and a right pile starts no
    // earlier than 508 - 56 = 452, so the two do not meet.
    const int span = anchor == cards::Anchor::Centre ? 759 : anchor == cards::Anchor::Left ? 371 - x : x - 508;
    // Five centred cards get min(60, 759 / 4 = 189) = 60, which makes a run of 296 starting at x -
    // 148.
    const int step = cards == 1 ? 60 : std::min(60, std::max(4, span / (cards - 1)));
    const int width = (cards - 1) * step + guailuzi_draw::kFaceW;
    return guailuzi_draw::spread(guailuzi_draw::anchoredFirst(x, width, anchor), step, cards);
}

std::uint32_t guailuziCardInk(int id) {
    if (id < 0) return guailuzi_draw::kInkOther;
    const cards::CardTable& t = cards::cardTable();
    // Ids of further decks fold onto the first one, so each copy of a card gets the same ink. The
    // test on cardCount avoids a division by zero.
    const int c = t.cardCount > 0 ? id % t.cardCount : id;
    if (c == t.jokerBigId) return cards::kCardRed;
    if (c == t.jokerSmallId) return cards::kCardBlack;
    // Jokers are settled above, so this covers the suited cards; an id beyond them falls through
    // to the other ink.
    if (c < t.suitsPerDeck * t.ranksPerSuit) {
        const int suit = cards::suitOf(c);
        return suit == 0 || suit == 1 ? cards::kCardRed : cards::kCardBlack;
    }
    return guailuzi_draw::kInkOther;
}

void GuailuziTableScreen::drawFace(SDL_Renderer* r, TextCache& text, int id, int x, int y, bool selected) const {
    cards::drawCardBase(r, x, y, guailuzi_draw::kFaceW, guailuzi_draw::kFaceH);
    // The glyph needs the id reduced by baseCard, whereas guailuziCardInk takes the raw id and
    // folds it itself.
    cards::drawFittedGlyph(r, text, cards::cardGlyph(guailuzi::baseCard(id)), guailuziCardInk(id), x, y,
                           guailuzi_draw::kFaceW, guailuzi_draw::kFaceH, selected, cards::palette::kGold);
}

void GuailuziTableScreen::render(SDL_Renderer* r, TextCache& text, int w, int h) {
    drawTable(r, text);
    drawSidePanel(r, text);
    // Open rules cover the table and return early, so a round or match panel stays hidden until
    // they close. The table and side panel use fixed coordinates; w and h matter to the overlays.
    if (rulesOpen_) {
        drawRules(r, text, w, h);
        return;
    }
    if (phase_ == 2) drawMatchOver(r, text, w, h);
    if (phase_ == 1) drawRoundOver(r, text, w, h);
}

void GuailuziTableScreen::drawOwnPile(SDL_Renderer* r, TextCache& text) {
    // A pass wins over the pile: its text is shown even if piles_[0] still holds cards.
    if (passed_[0]) {
        drawTextCentered(r, text, lookupText("ui.common.action.pass"), 439, 476, cards::palette::kMuted, 20);
        return;
    }
    const auto& cards = piles_[0];
    const auto lefts = zhongguailuziPileLefts(439, static_cast<int>(cards.size()), cards::Anchor::Centre);
    for (size_t i = 0; i < cards.size(); ++i) drawFace(r, text, cards[i], lefts[i], 449, false);
}

void GuailuziTableScreen::drawTipLine(SDL_Renderer* r, TextCache& text) {
    if (tributePending()) {
        // Blending is switched on for the translucent box and off again, so that later fills do
        // not inherit it.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        fillRect(r, 84, 412, 711, 34, guailuzi_draw::kTipBox);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        const std::string tip = replaceAll(lookupText("ui.daguailuzi.tip.choose_return"), "{p0}",
                                           lookupText(daguailuzi::cardLabel(pendingCard())));
        drawTextCentered(r, text, tip, 439, 415, cards::palette::kGold, 18);
        return;
    }
    drawTextCentered(r, text, seatStatusLine(0), 439, 419, cards::palette::kGold, 18);
}

void GuailuziTableScreen::drawHand(SDL_Renderer* r, TextCache& text) {
    const auto& hand = seatAt(0).hand;
    const int n = static_cast<int>(hand.size());
    for (int i = 0; i < n; ++i) {
        const int id = hand[static_cast<size_t>(i)];
        // Selection is kept by card id, while the focus is a position in the hand, so the two need
        // different lookups.
        const bool selected = selection_.count(id) != 0;
        drawFace(r, text, id, guailuziHandLeft(i, n), guailuziHandTop(i, selected), selected);
    }
    // The focus may point past the hand after a return: no frame then.
    if (phase_ == 0 && (turn() == 0 || tributePending()) && cursor_ >= 0 && cursor_ < n) {
        // The frame is drawn after all the cards so that none covers it, and it repeats the
        // selected lift to stay around a raised card.
        const bool selected = selection_.count(hand[static_cast<size_t>(cursor_)]) != 0;
        strokeRect(r, guailuziHandLeft(cursor_, n) - 1, guailuziHandTop(cursor_, selected) - 1, 58, 77,
                   cards::palette::kCursor);
    }
}

void GuailuziTableScreen::drawSidePanel(SDL_Renderer* r, TextCache& text) {
    cards::drawFramedArea(r, 887, 12, 381, 696, cards::palette::kPanelFill, cards::palette::kPanelInner);
    drawTextCentered(r, text, gameName(names_.gameId), 1077, 30, cards::palette::kTitle, 34);
    drawTextCentered(r, text, statusText(), 1077, 78, cards::palette::kText, 20);
    drawLine(r, 907, 124, 1248, 124, cards::palette::kOutline);
    std::string levelLine = replaceAll(lookupText("ui.daguailuzi.label.level_round"), "{p0}", guailuzi_draw::number(level()));
    levelLine = replaceAll(levelLine, "{p1}", guailuzi_draw::number(roundNumber()));
    drawTextCentered(r, text, levelLine, 1077, 134, cards::palette::kMuted, 18);

    const bool myTurn = phase_ == 0 && turn() == 0;
    const bool pending = tributePending();
    // The first button serves two purposes: during a pending return it gives the tribute card and
    // works whoever is in turn, otherwise it plays. Pass also needs a combination on the table, so
    // a leading player cannot pass. Rules and quit stay enabled in every phase.
    const struct {
        const char* key;
        bool enabled;
    } buttons[5] = {
        {pending ? "ui.daguailuzi.action.return_tribute" : "ui.common.action.play", pending || myTurn},
        {"ui.common.action.pass", myTurn && !pending && tableCombo().kind != guailuzi::kNone},
        {"ui.common.action.hint", myTurn && !pending},
        {"ui.common.action.rules", true},
        {"ui.common.action.quit", true},
    };
    // Buttons start at 170 and step by 68, so the fifth ends at 498, above the first message line
    // at 518.
    for (int k = 0; k < 5; ++k) {
        drawButton(r, text,
                   cards::tableButton(SDL_Rect{927, 170 + 68 * k, 300, 56}, lookupText(buttons[k].key),
                                      buttons[k].enabled),
                   26);
    }

    static constexpr int kTops[4] = {518, 540, 562, 584};
    // A message takes the place of the key hints, and lines after the fourth are dropped.
    if (!message_.empty()) {
        const auto lines = wrapText(text, message_, 18, 345);
        for (size_t i = 0; i < lines.size() && i < 4; ++i)
            drawTextCentered(r, text, lines[i], 1077, kTops[i], cards::palette::kGold, 18);
        return;
    }
    cards::drawKeyHints(r, text, playKeys_, SDL_Rect{905, 512, 345, 186}, cards::palette::kMuted, 17);
}

// Shared by both result panels, which call it first and then write their text on top. The hovered
// look marks the button that holds resultFocus_, 0 for left and 1 for right.
void GuailuziTableScreen::drawOverlayFrame(SDL_Renderer* r, TextCache& text, int w, int h,
                                           const std::string& leftLabel) {
    const int cx = w / 2;
    const int cy = h / 2;
    cards::drawResultFrame(r, w, h, SDL_Rect{cx - 330, cy - 190, 660, 380}, cards::palette::kResultPanel);
    Button left = cards::tableButton(SDL_Rect{cx - 240, cy + 106, 220, 56}, leftLabel, true);
    left.hovered = resultFocus_ == 0;
    Button right = cards::tableButton(SDL_Rect{cx + 20, cy + 106, 220, 56}, lookupText("ui.common.action.quit"), true);
    right.hovered = resultFocus_ == 1;
    drawButton(r, text, left, 24);
    drawButton(r, text, right, 24);
}

void GuailuziTableScreen::drawRoundOver(SDL_Renderer* r, TextCache& text, int w, int h) {
    drawOverlayFrame(r, text, w, h, lookupText("ui.fivetenk.action.next_round"));
    const int cx = w / 2;
    // Matches the top edge of the 380-high frame, so the text offsets below count from the panel
    // and must move with its height.
    const int top = h / 2 - 190;
    const GuailuziRoundView last = lastRound();
    drawTextCentered(r, text,
                     replaceAll(lookupText("ui.fivetenk.status.round_end"), "{p0}", guailuzi_draw::number(roundNumber())),
                     cx, top + 30, cards::palette::kTitle, 28);
    drawTextCentered(r, text, roundOverPartnerLine(), cx, top + 78, cards::palette::kText, 20);
    drawTextCentered(r, text, guailuziTributeKindLabel(last.tributeCount), cx, top + 112, cards::palette::kMuted, 19);
    drawTextCentered(r, text,
                     replaceAll(lookupText(last.levelUp ? "ui.daguailuzi.log.level_up" : "ui.daguailuzi.label.level_stuck"),
                                "{p0}", guailuzi_draw::number(last.levelAfter)),
                     cx, top + 146, cards::palette::kMuted, 19);
    if (const std::string rank = roundOverRankLine(); !rank.empty())
        drawTextCentered(r, text, rank, cx, top + 180, cards::palette::kMuted, 18);
}

void GuailuziTableScreen::drawMatchOver(SDL_Renderer* r, TextCache& text, int w, int h) {
    drawOverlayFrame(r, text, w, h, lookupText("ui.fishing.status.ended"));
    const int cx = w / 2;
    const int cy = h / 2;
    drawTextCentered(r, text, lookupText(won_ ? "ui.doudizhu.result.win" : "ui.doudizhu.result.lose"), cx, cy - 146,
                     won_ ? cards::palette::kWin : cards::palette::kLose, 30);
    const std::string line = won_ ? lookupText("ui.daguailuzi.result.you_pass5")
                                  : replaceAll(lookupText("ui.daguailuzi.result.opponent_win"), "{p0}", "");
    drawTextCentered(r, text, line, cx, cy - 90, cards::palette::kText, 20);
    drawTextCentered(r, text,
                     replaceAll(lookupText("ui.daguailuzi.log.rounds_played"), "{p0}", guailuzi_draw::number(roundNumber())),
                     cx, cy - 48, cards::palette::kMuted, 19);
}

void GuailuziTableScreen::drawRules(SDL_Renderer* r, TextCache& text, int w, int h) {
    // Slot 0 is null because the key line is built from playKeys_ instead of a text key; the loop
    // below starts at 1 and must keep skipping it. The three names_.ruleKeys entries are where the
    // tables can differ.
    const char* keys[12] = {nullptr,
                            names_.ruleKeys[0],
                            "ui.daguailuzi.rule.power_order",
                            "ui.daguailuzi.rule.combo_types",
                            "ui.daguailuzi.rule.five_road_order",
                            "ui.daguailuzi.rule.junk",
                            "ui.daguailuzi.rule.rope",
                            "ui.daguailuzi.rule.wild",
                            "ui.daguailuzi.rule.level_card",
                            names_.ruleKeys[1],
                            "ui.daguailuzi.rule.tribute",
                            names_.ruleKeys[2]};
    std::vector<RulesSection> sections;
    sections.push_back({"", {cards::keyRulesLine(playKeys_)}});
    for (int i = 1; i < 12; ++i) sections.push_back({"", {lookupText(keys[i])}});
    drawRulesOverlay(r, text, w, h, lookupText("ui.common.action.rules"), sections, rulesKeys_.hint());
}

// --- The six-seat table --------------------------------------------------------

void DaGuaiLuZiScreen::drawTable(SDL_Renderer* r, TextCache& text) {
    cards::drawFramedArea(r, 12, 12, 855, 696, cards::palette::kTableFill, cards::palette::kTableInner);
    // Seat 0 is left out, as its pile and hand are drawn below. Panels are 163 wide and step by
    // 169, so they start at 20, 189, 358, 527 and 696, and the last ends at 859, inside the frame.
    static constexpr int kSeatsLeftToRight[5] = {5, 4, 3, 2, 1};
    for (int i = 0; i < 5; ++i) {
        const int s = kSeatsLeftToRight[i];
        const int x = 20 + 169 * i;
        const auto& seat = seatAt(s);
        strokeRect(r, x, 22, 163, 226, guailuzi_draw::kPanelOutline);
        std::string name = seatLabel(s);
        if (const std::string place = placeLabel(seat.place); !place.empty()) name += " · " + place;
        // Long seat names in some languages are fitted into the panel.
        drawTextFitted(r, text, name, x + 81, 28, cards::palette::kGold, 16, 11, 157);
        drawTextCentered(r, text,
                         replaceAll(lookupText("ui.doudizhu.label.remaining"), "{p0}",
                                    guailuzi_draw::number(static_cast<int>(seat.hand.size()))),
                         x + 81, 48, cards::palette::kMuted, 14);
        for (int left : daguailuziBackLefts(x + 81, static_cast<int>(seat.hand.size())))
            cards::drawCardBack(r, text, left, 74, guailuzi_draw::kBackW, guailuzi_draw::kBackH);
        // The pile is centred in the panel and given 151 of its 163 pixels, which leaves 6 on each
        // side.
        drawOpponentPile(r, text, s, x + 81, 126, 151);
    }
    drawOwnPile(r, text);
    drawTipLine(r, text);
    drawHand(r, text);
}

void DaGuaiLuZiScreen::drawOpponentPile(SDL_Renderer* r, TextCache& text, int seat, int cx, int top, int width) {
    // As with the own pile, a pass hides whatever the seat has lying there.
    if (passed_[static_cast<size_t>(seat)]) {
        drawTextCentered(r, text, lookupText("ui.common.action.pass"), cx, top + 27, cards::palette::kMuted, 18);
        return;
    }
    const auto& cards = piles_[static_cast<size_t>(seat)];
    const auto lefts = daguailuziPileLefts(cx, width, static_cast<int>(cards.size()));
    for (size_t i = 0; i < cards.size(); ++i) drawFace(r, text, cards[i], lefts[i], top, false);
}

}  // namespace ui

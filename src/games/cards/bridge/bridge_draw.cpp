// What the bridge table draws: the info line, the auction strip, the table
// with the four hands and the trick, South's hand, the bidding box or the
// play status, the rules page and the deal's result.
#include <algorithm>

#include "app/text_cache.h"
#include "games/cards/bridge/bridge_screen.h"
#include "games/cards/card_draw.h"
#include "games/cards/card_screen_common.h"
#include "games/cards/card_table.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

// Paints one frame from the screen's current state without assigning any of its members. render
// clears the canvas, draws the title line and the auction chips, hands over to drawTable and
// drawBottom, and lays the result panel and then the rules over them. Painting goes back to front,
// so the order of calls decides what covers what. drawTable and drawBottom dereference deal_
// unchecked, which is why render calls them only when there is a deal. Face-up cards go through
// drawCard, which also dims the ones that may not be played.
std::string bridgeText(const char* key, const std::string& p0) { return trFormat(key, p0); }

// Darkens each colour channel by alpha / 255 and puts alpha in the top byte in place of the
// colour's own. With alpha 110 a channel of 200 becomes 200 * 110 / 255 = 86. At 255 or more the
// colour comes back untouched, its own top byte included.
std::uint32_t bridgeDimmed(std::uint32_t c, int alpha) {
    if (alpha >= 255) return c;
    auto ch = [&](int shift) { return ((c >> shift) & 0xffu) * static_cast<std::uint32_t>(alpha) / 255u; };
    return (static_cast<std::uint32_t>(alpha) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace

// Index 0 of the totals is north-south and index 1 east-west. The top bar and the result panel
// both take their text from here, so they show the same figures.
std::string BridgeScreen::totalsLine() const {
    return trFormat("ui.bridge.tpl.totals", lookupText("ui.bridge.label.ns"), std::to_string(match_.totals[0]),
                    lookupText("ui.bridge.label.ew"), std::to_string(match_.totals[1]));
}

// Counts how many calls, from the first one on, fit in a single row. A chip is its text plus 16
// wide with a gap of 5, hence the step of 21: a 60 wide text at x 16 ends at 92 and the next chip
// starts at 97. The count stops at the first chip that would cross the right margin of 16. render
// repeats the same text, font size and step when it draws, so a change to one needs the same
// change in the other.
int BridgeScreen::chipsShown(TextCache& text) const {
    if (!deal_) return 0;
    int x = 16, shown = 0;
    for (const bridge::Call& c : deal_->auction) {
        const int tw = cards::textWidth(text, seatName(c.seat) + " " + bridgeCallText(c.type, c.level, c.strain), 16);
        if (x + tw + 16 > context_.width - 16) break;
        x += tw + 21;
        ++shown;
    }
    return shown;
}

// An id outside 0 to 51 shows the card back glyph instead of a rank and suit. Dimming takes two
// steps, because the ink colour affects only the glyph: the ink is darkened first, then a black
// veil goes over the whole card face.
void BridgeScreen::drawCard(SDL_Renderer* r, TextCache& text, int id, int x, int y, int w, int h, int alpha) const {
    cards::drawCardBase(r, x, y, w, h);
    std::string glyph;
    const cards::CardTable& t = cards::cardTable();
    if (id >= 0 && id < 52)
        glyph = cards::codePointToUtf8(cards::suitGlyphBase(cards::suitOf(id)) +
                                       static_cast<std::uint32_t>(cards::rankGlyphOffset(cards::rankOf(id))));
    else
        glyph = cards::codePointToUtf8(t.cardBackGlyph);
    cards::drawFittedGlyph(r, text, glyph, bridgeDimmed(cards::cardInk(id), alpha), x, y, w, h, false, 0);
    if (alpha < 255) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        // The shifted value has only its top byte set, so it is black with opacity 255 - alpha: a
        // card at alpha 110 gets a veil of 145. Blending is on just for this fill and goes off
        // again, so that later fills are painted solid.
        fillRect(r, x, y, w, h, static_cast<std::uint32_t>(255 - alpha) << 24);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    }
}

void BridgeScreen::drawTable(SDL_Renderer* r, TextCache& text, int W) {
    const bridge::Deal& d = *deal_;
    const bool playing = d.phase == bridge::kPlay;
    fillRect(r, 14, 120, W - 28, 300, 0xff2e3a1e);
    strokeRect(r, 14, 120, W - 28, 300, theme::border);
    // The count is the seat's real hand size, which matters where at most five backs stand for a
    // larger hand. The dummy mark waits for the play phase.
    auto label = [&](int seat) {
        std::string s = seatName(seat);
        if (playing && d.dummy == seat) s = trFormat("ui.bridge.tpl.dummy_mark", s, lookupText("ui.bridge.label.dummy"));
        return s + "  " + bridgeText("ui.bridge.label.cards", std::to_string(d.hands[static_cast<size_t>(seat)].size()));
    };
    // North's label sits high enough for the dummy's raised card and its
    // focus frame to pass under it.
    drawTextCentered(r, text, label(2), W / 2, 121, theme::accent, 18);
    const auto& north = d.hands[2];
    const int nn = static_cast<int>(north.size());
    if (playing && d.dummy == 2) {
        // While the player plays the dummy, its cursor and unplayable cards
        // show as on South's hand.
        const bool dummyPlays = !resultShown_ && humanPlays() && d.toPlay == 2;
        // The legal cards are worked out only while the player plays the dummy. Otherwise the list
        // stays empty, and dim tests dummyPlays first so that an empty list does not grey the
        // whole row.
        const std::vector<int> legal = dummyPlays ? bridge::legalCards(d, 2) : std::vector<int>{};
        // Cards are 40 wide and 26 apart, so the row measures nn * 26 + 14. Thirteen cards take
        // 352 and start 176 left of the middle.
        const int x0 = W / 2 - (nn * 26 + 14) / 2;
        for (int i = 0; i < nn; ++i) {
            const int id = north[static_cast<size_t>(i)];
            const bool focused = dummyPlays && i == handFocus_;
            const bool dim = dummyPlays && std::find(legal.begin(), legal.end(), id) == legal.end();
            drawCard(r, text, id, x0 + 26 * i, focused ? 147 : 152, 40, 56, dim ? 110 : 255);
        }
        // Drawn after the whole row, since the next card would otherwise cover the right part of
        // the frame. The raised card spans 147 to 203, and the frame goes 3 beyond it on each
        // side, from 144 to 206.
        if (dummyPlays && handFocus_ >= 0 && handFocus_ < nn)
            fillBorder(r, x0 + 26 * handFocus_ - 3, 144, 46, 62, 2, 0xffd7cd5a);
    } else {
        // A hidden hand is drawn as at most five backs with gaps of 3; the final - 3 drops the gap
        // after the last one so that the row is truly centred.
        const int k = std::min(nn, 5);
        const int x0 = W / 2 - (k * (sizes_.smallW + 3) - 3) / 2;
        for (int i = 0; i < k; ++i) cards::drawCardBack(r, text, x0 + i * (sizes_.smallW + 3), 150, sizes_.smallW, sizes_.smallH);
    }
    for (int seat : {1, 3}) {
        const auto& hand = d.hands[static_cast<size_t>(seat)];
        const bool faceUp = playing && d.dummy == seat;
        const int n = static_cast<int>(hand.size());
        const int drawn = faceUp ? n : std::min(n, 5);
        int step = 2 * sizes_.smallH / 3;
        const int labelled = std::min(drawn, 5);
        // v is the height left in the 300 high table once a column of up to five cards is placed.
        // With smallH 60 the step is 40, five cards take 220 and v is 80, so the column starts at
        // 120 + 40 + 8 = 168. Below 46 the centred column would leave too little room for the
        // label 24 above it, and the top is fixed at 150.
        const int v = 300 - (labelled - 1) * step - sizes_.smallH;
        int top = v < 46 ? 150 : 120 + v / 2 + 8;
        if (drawn > 5) {
            // A long face-up dummy column starts at the top, under its label,
            // and narrows its spacing so it stays inside the table.
            top = 150;
            // With smallH 60 and thirteen cards the step shrinks from 40 to (416 - 150 - 60) / 12
            // = 17, and the last card ends at 414, inside the table's lower edge at 420. The
            // branch needs more than five cards, so the divisor cannot be zero.
            step = std::min(step, (416 - top - sizes_.smallH) / (drawn - 1));
        }
        const int x = seat == 1 ? 26 : W - 26 - sizes_.smallW;
        // Late in a deal the short column sinks towards the middle; its
        // label stays above the seat's trick card, which lies beside it.
        const int labelTop = std::min(top - 24, 270 - sizes_.trickH / 2 - 26);
        cards::drawAnchoredText(r, text, label(seat), seat == 1 ? 26 : W - 26, labelTop, theme::accent, 18,
                                seat == 1 ? cards::Anchor::Left : cards::Anchor::Right);
        for (int i = 0; i < drawn; ++i) {
            if (faceUp)
                drawCard(r, text, hand[static_cast<size_t>(i)], x, top + i * step, sizes_.smallW, sizes_.smallH, 255);
            else
                cards::drawCardBack(r, text, x, top + i * step, sizes_.smallW, sizes_.smallH);
        }
    }
    // A non-empty shownTrick_ replaces the deal's own trick, whatever that holds at the moment.
    const std::vector<bridge::TrickCard>& trick = shownTrick_.empty() ? d.trick : shownTrick_;
    const int tw = sizes_.trickW, th = sizes_.trickH;
    for (const bridge::TrickCard& tc : trick) {
        // These values are seat 0's place, and the tests below move the card for the other seats.
        // Seats 1 and 3 are centred on y 270, the middle of the table.
        int x = W / 2 - tw / 2, y = 410 - th;
        if (tc.seat == 2) y = 212;
        if (tc.seat == 1) x = 124, y = 270 - th / 2;
        if (tc.seat == 3) x = W - 124 - tw, y = 270 - th / 2;
        drawCard(r, text, tc.card, x, y, tw, th, 255);
    }
    std::string centre;
    // A message takes precedence over the auction and contract lines, whatever the phase.
    if (!message_.empty()) {
        centre = message_;
    } else if (d.phase == bridge::kAuction) {
        centre = d.lastBidder < 0 ? lookupText("ui.bridge.label.bid_start")
                                  : bridgeText("ui.bridge.label.current_bid",
                                          bridgeCallText(bridge::kContractBid, d.level, d.strain));
    } else if (playing) {
        // bridgeCallText wants a strain while the deal keeps a trump suit, so the suit is
        // converted, and a negative one becomes 4 for no trump. The trick number is the count of
        // finished tricks plus one, capped so that it stays at 13 after the last trick.
        centre = trFormat("ui.bridge.tpl.contract_line", lookupText("ui.bridge.label.contract"),
                          bridgeCallText(bridge::kContractBid, d.contractLevel,
                                         d.trumpSuit < 0 ? 4 : bridge::strainOfSuit(d.trumpSuit)),
                          trFormat("ui.bridge.label.trick_no", std::to_string(std::min(d.tricksPlayed + 1, 13)),
                                   std::string("13")));
    }
    if (!centre.empty()) drawTextCentered(r, text, centre, W / 2, 300, theme::highlight, 22);
}

void BridgeScreen::drawBottom(SDL_Renderer* r, TextCache& text, int W) {
    const bridge::Deal& d = *deal_;
    strokeRect(r, 14, 424, W - 28, 104, 0xff303c46);
    const auto& hand = d.hands[0];
    const int n = static_cast<int>(hand.size());
    const bool southPlays = !resultShown_ && humanPlays() && d.toPlay == 0;
    // The list is filled only on South's own turn. At other times the hand is drawn undimmed and
    // without a cursor, because both are decided inside the southPlays test.
    const std::vector<int> legal = southPlays ? bridge::legalCards(d, 0) : std::vector<int>{};
    for (int i = 0; i < n; ++i) {
        const int id = hand[static_cast<size_t>(i)];
        const int x = handCardX(i, n);
        int y = sizes_.rowTop;
        int alpha = 255;
        if (southPlays) {
            if (std::find(legal.begin(), legal.end(), id) == legal.end()) alpha = 110;
            if (i == handFocus_) y -= 10;
        }
        drawCard(r, text, id, x, y, sizes_.cardW, sizes_.cardH, alpha);
        if (southPlays && i == handFocus_) fillBorder(r, x - 3, y - 3, sizes_.cardW + 6, sizes_.cardH + 6, 2, 0xffd7cd5a);
    }
    if (d.phase == bridge::kAuction) {
        // index follows the order of bidBox(), and bidFocus_ counts in that same order. The first
        // three entries get the larger font, so reordering the box moves both the focus and the
        // text size.
        int index = 0;
        // The focus ring shows on a disabled entry too while the player
        // calls, so the keys' cursor is never hidden.
        const bool calling = humanMayCall();
        for (const BidButton& b : bidBox()) {
            const bool focused = calling && index == bidFocus_;
            // Disabled is tested before focused, so a disabled entry keeps its grey fill under the
            // cursor and only the ring marks it.
            fillSdlRect(r, b.rect, !b.enabled ? 0xff404a50 : focused ? theme::highlight : 0xff405c78);
            strokeSdlRect(r, b.rect, theme::border);
            {
                const TextBox box(text, b.rect);
                drawTextCentered(r, text, b.label, b.rect.x + b.rect.w / 2,
                                 b.rect.y + (b.rect.h - (index < 3 ? 22 : 20)) / 2,
                                 b.enabled ? theme::white : theme::textDim, index < 3 ? 18 : 16);
            }
            if (focused) fillBorder(r, b.rect.x - 3, b.rect.y - 3, b.rect.w + 6, b.rect.h + 6, 2, theme::accent);
            ++index;
        }
    } else if (d.phase == bridge::kPlay) {
        std::string status;
        // Seat 0 as declarer plays two hands, its own and the dummy's at seat 2, and each has its
        // own prompt.
        if (d.declarer == 0 && d.toPlay == 0) status = lookupText("ui.bridge.status.play_me");
        else if (d.declarer == 0 && d.toPlay == 2) status = lookupText("ui.bridge.status.play_dummy");
        else status = bridgeText("ui.bridge.status.play_wait", seatName(d.toPlay));
        drawTextCentered(r, text, status, W / 2, 588, theme::text, 24);
    }
}

// Dims the whole canvas and writes the result down the panel, with y as the running line position.
// It reads result_ and the match totals, not the deal. A negative declarer means that everybody
// passed, which leaves only a title, the totals and the buttons.
void BridgeScreen::drawResultPanel(SDL_Renderer* r, TextCache& text, int W, int H) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 0, W, H, 0xbe000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    const SDL_Rect panel{W / 2 - 350, H / 2 - 210, 700, 420};
    fillSdlRect(r, panel, 0xff1b2126);
    strokeSdlRect(r, panel, theme::border);
    const TextBox box(text, panel);
    int y = panel.y + 22;
    const bridge::DealResult& res = result_;
    const bool passed = res.declarer < 0;
    if (passed) {
        drawTextCentered(r, text, lookupText("ui.bridge.result.passed"), W / 2, y, theme::accent, 34);
    } else {
        const std::string title =
            res.made ? bridgeText("ui.bridge.result.made", res.contract)
                     : trFormat("ui.bridge.result.down", res.contract, std::to_string(res.undertricks));
        drawTextCentered(r, text, title, W / 2, y, res.made ? theme::good : theme::bad, 32);
        y += 48;
        drawTextCentered(r, text,
                         trFormat("ui.bridge.tpl.declarer_tricks", seatName(res.declarer),
                                  std::to_string(res.tricksTaken), std::to_string(res.tricksNeeded)),
                         W / 2, y, theme::text, 20);
        y += 34;
        const int x = panel.x + 70;
        const auto scoreLine = [](const char* key, const std::string& points) {
            return trFormat("ui.bridge.tpl.score_line", lookupText(key), points);
        };
        if (res.made) {
            text.drawText(scoreLine("ui.bridge.result.trick_score", std::to_string(res.contractPoints)), x, y,
                          theme::text, 19);
            y += 28;
            // Bonuses appear in this order, and those worth zero are left out. A part score made
            // exactly and undoubled therefore shows the trick score, one bonus line and the total.
            const std::pair<const char*, int> parts[] = {
                {"ui.bridge.result.part_score", res.partScoreBonus},   {"ui.bridge.result.game", res.gameBonus},
                {"ui.bridge.result.small_slam", res.smallSlamBonus},   {"ui.bridge.result.grand_slam", res.grandSlamBonus},
                {"ui.bridge.result.doubled_made", res.doubledBonus},   {"ui.bridge.result.redoubled_made", res.redoubledBonus},
                {"ui.bridge.result.overtricks", res.overtrickPoints}};
            for (const auto& [key, points] : parts) {
                if (points == 0) continue;
                text.drawText(scoreLine(key, "+" + std::to_string(points)), x, y, theme::text, 19);
                y += 28;
            }
            text.drawText(scoreLine("ui.bridge.result.total", std::to_string(res.total)), x, y, theme::text, 19);
        } else {
            text.drawText(scoreLine("ui.bridge.result.penalty", std::to_string(res.penalty)), x, y, theme::bad, 19);
        }
        y += 28 + 6;
    }
    // The passed branch has not moved y since the title, so the gap below it is added here.
    if (passed) y += 48;
    drawTextCentered(r, text, totalsLine(), W / 2, y, theme::accent, 22);
    Button next;
    next.x = W / 2 - 230;
    next.y = H / 2 + 52;
    next.w = 210;
    next.h = 54;
    next.label = lookupText(passed ? "ui.bridge.result.redeal" : "ui.bridge.result.next");
    next.hovered = resultFocus_ == 0;
    drawButton(r, text, next, 24);
    // Copying next keeps both buttons the same size and on the same line; position, label and
    // focus are then replaced. They end and start 20 from the middle, which leaves 40 between
    // them.
    Button quit = next;
    quit.x = W / 2 + 20;
    quit.label = lookupText("ui.common.action.quit");
    quit.hovered = resultFocus_ == 1;
    drawButton(r, text, quit, 24);
    cards::drawKeyHint(r, text, resultKeys_, SDL_Rect{panel.x + 10, H / 2 + 112, panel.w - 20, 30}, theme::textDim, 20);
}

// Without a deal the background, title bar and rules button are still drawn. The result panel
// comes after the table and the rules button, so it covers them.
void BridgeScreen::render(SDL_Renderer* r, TextCache& text, int W, int H) {
    fillRect(r, 0, 0, W, H, 0xff141516);
    drawTitleBar(r, text, W, cards::gameTitle(context_, "bridge"), "");
    if (deal_) {
        const bridge::Deal& d = *deal_;
        // Index 0 is north-south and index 1 east-west. Both must be tested first, or a deal with
        // both sides vulnerable would be shown as north-south only.
        const char* vul = d.vulnerable[0] && d.vulnerable[1] ? "ui.bridge.vul.both"
                          : d.vulnerable[0]                  ? "ui.bridge.vul.ns"
                          : d.vulnerable[1]                  ? "ui.bridge.vul.ew"
                                                             : "ui.bridge.vul.none";
        text.drawText(bridgeText("ui.bridge.label.board", std::to_string(d.board)) + " · " + lookupText(vul), 16, 14,
                      theme::textDim, 20);
        drawTextRight(r, text, totalsLine(), W - 184, 14, theme::text, 20);
        const int shown = chipsShown(text);
        int x = 16;
        for (int i = 0; i < shown; ++i) {
            const bridge::Call& c = d.auction[static_cast<size_t>(i)];
            const std::string s = seatName(c.seat) + " " + bridgeCallText(c.type, c.level, c.strain);
            const int tw = cards::textWidth(text, s, 16);
            fillRect(r, x, 92, tw + 16, 22, 0xff18242c);
            strokeRect(r, x, 92, tw + 16, 22, 0xff3d6f8b);
            text.drawText(s, x + 8, 95, theme::text, 16);
            x += tw + 21;
        }
        drawTable(r, text, W);
        drawBottom(r, text, W);
    }
    Button rules;
    rules.x = W - 184;
    rules.y = 664;
    rules.w = 152;
    rules.h = 40;
    rules.label = lookupText("ui.common.action.rules");
    drawButton(r, text, rules, 20);
    // The table's key hint gives way while a panel is open, because the result panel and the rules
    // each show the keys that apply there.
    if (!resultShown_ && !rulesOpen_)
        cards::drawKeyHint(r, text, playKeys_, SDL_Rect{24, 692, W - 224, 24}, theme::textDim, 16);
    if (resultShown_) drawResultPanel(r, text, W, H);
    // Last: the rules open over the result panel too.
    if (rulesOpen_) {
        std::vector<RulesSection> sections;
        for (const char* key : {"ui.bridge.rule.setup", "ui.bridge.rule.bidding", "ui.bridge.rule.play",
                                "ui.bridge.rule.scoring", "ui.bridge.rule.vul"}) {
            // Each rule text becomes a section of its own with a single line, in the order of the
            // keys above.
            RulesSection s;
            s.lines.push_back(lookupText(key));
            sections.push_back(s);
        }
        drawRulesOverlay(r, text, W, H, lookupText("ui.common.action.rules"), sections, rulesKeys_.hint());
    }
}

}  // namespace ui

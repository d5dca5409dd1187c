/*
 * Runs a round of fishing on screen, with the player in seat 0 and the computer in the other
 * seats. Keys, taps and hints only change a selection and two cursors; collectSelected and
 * playSelected turn that selection into a move on game_. After a move the screen either enters the
 * ended phase or sets a due time, and update plays the computer's move once that time has come. An
 * automatic mode plays all seats through the same rule functions. Drawing reads this state each
 * time and works out card positions from the counts, so taps and pictures share one geometry.
 */
#include "games/cards/fishing/fishing_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "app/text_cache.h"
#include "games/cards/card_screens.h"
#include "games/cards/card_table.h"
#include "games/cards/card_utils.h"
#include "games/cards/fishing/capture_table_draw.h"
#include "games/cards/index_of.h"
#include "minigame/minigame_draw.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
// This file's helpers; named because sources compile in unity batches.
namespace fishv {

using namespace cards::palette;
constexpr std::uint32_t kAiDelayMs = 700;
constexpr std::uint32_t kMessageMs = 1800;
// Both message times for computer moves are longer than kAiDelayMs, so one seat's message is not
// cut short by its own timer before the next computer seat is due.
constexpr std::uint32_t kAiCollectMs = 1300;
constexpr std::uint32_t kAiPlayMs = 1000;
// An upper bound, not a target. Every accepted move uses up one hand card, and 15 dealt plus 32
// drawn cards pass through the hands, so a full round takes 47 moves.
constexpr int kAutoStepsPerFrame = 2000;
// The focus line sits above the cursor frame of a raised hand card (y 517).
constexpr int kFocusLineY = 492;

std::string label(int card) { return cards::cardLabel52(card); }
std::string num(int v) { return std::to_string(v); }

}  // namespace fishv

std::unique_ptr<MiniGameScreen> makeFishingScreen(const MiniGameContext& context) {
    return std::make_unique<FishingScreen>(context);
}

// One condition guards every binding added here, so the keys act only when humanMayAct holds. The
// action methods test it again, because they are not reached through these keys alone.
FishingScreen::FishingScreen(const MiniGameContext& context) : CaptureTableScreen(context, "OV_FISH_SEED") {
    auto mayAct = [this] { return humanMayAct(); };
    addChoosingKeys(mayAct);
    playKeys_.on(input::Confirm, "ui.fishing.action.collect", [this] { collectSelected(); }, mayAct)
        .on(input::Enter, "ui.common.action.play", [this] { playSelected(); }, mayAct);
    addActionExits(mayAct);
}

// --- Flow -------------------------------------------------------------------

bool FishingScreen::init(std::string* error) {
    if (!fullTableReady("ui.fishing.error", error)) return false;
    autoPlay_ = std::getenv("OV_FISH_AUTO") != nullptr;
    if (std::getenv("OV_FISH_RULES")) rulesOpen_ = true;
    if (!startRound(error)) return false;
    // The script runs after the deal, since its steps move over the cards in the hand and on the
    // table and need cursors that startRound has set.
    if (const char* script = std::getenv("OV_FISH_PAD_SCRIPT")) runPadScript(script);
    return true;
}

bool FishingScreen::startRound(std::string* error) {
    // A dealer_ that has been set replaces the normal deal; otherwise the seed makes a new game
    // that seat 0 starts.
    const auto deal = [this](std::uint32_t seed) { return dealer_ ? dealer_(seed) : fishing::newGame(seed, 0); };
    // A failed deal returns before the selection, cursors and zone are reset.
    if (!dealRound(game_, deal, error)) return false;
    selectedHand_ = selectedTable_ = -1;
    handCursor_ = tableCursor_ = 0;
    zone_ = kZoneHand;
    showMessage(lookupText("ui.fishing.toast.round_start"), fishv::kMessageMs);
    playSound(context_, "ddzDeal");
    // This does nothing when seat 0 starts. It matters when dealer_ returns a game in which
    // another seat is to move.
    scheduleAi();
    return true;
}

// In automatic mode the whole round is normally played within one call, and the normal timed path
// below is not reached. Otherwise at most one computer move is made per call, and only once its
// due time has come.
void FishingScreen::update(std::uint32_t now) {
    expireMessage(now);
    if (autoPlay_) {
        if (phase_ != 1) {
            bool accepted = true;
            // The loop ends when the round is over, a move is refused or the step limit is
            // reached. Only a refusal is reported as a stall; at the limit the next update carries
            // on.
            for (int steps = 0; phase_ == 0 && steps < fishv::kAutoStepsPerFrame && accepted; ++steps)
                accepted = autoStep();
            if (phase_ != 1) {
                // Say so once and hand the table back rather than retry every frame.
                if (!accepted) reportStall("[fish-auto]", game_.turn);
                return;
            }
        }
        autoFinish();
        return;
    }
    if (phase_ == 0 && !game_.over && game_.turn != 0 && cards::tickDue(now, aiDueAt_)) aiStep();
}

// May be called after any move: it sets a due time only while the round runs and a computer seat
// is to move.
void FishingScreen::scheduleAi() {
    if (phase_ == 0 && !game_.over && game_.turn != 0) aiDueAt_ = now() + fishv::kAiDelayMs;
}

// An empty zone gets cursor -1, which the drawing and selecting code treats as no card. A cursor
// on index 4 of a hand that shrinks to four cards moves to 3, and a -1 returns to 0 once the zone
// has cards.
void FishingScreen::clampCursors() {
    const int hand = static_cast<int>(game_.seats[0].hand.size());
    const int table = static_cast<int>(game_.table.size());
    handCursor_ = hand == 0 ? -1 : std::clamp(handCursor_, 0, hand - 1);
    tableCursor_ = table == 0 ? -1 : std::clamp(tableCursor_, 0, table - 1);
}

void FishingScreen::aiStep() {
    // turn <= 0 rules out both the player's seat and the -1 that marks a finished round, so turn
    // can be used as an index below.
    if (phase_ != 0 || game_.over || game_.turn <= 0) return;
    // The seat is copied because a successful move advances game_.turn, and the message afterwards
    // must still name the seat that moved.
    const int t = game_.turn;
    const fishing::AiMove move = fishing::aiChooseMove(game_, t);
    if (move.action == "collect") {
        // The score shown counts both cards, as both go to the captures. Weights 12 and 4 make 16
        // twelfths, shown as "1.33".
        const std::string score =
            fishing::formatTwelfths(fishing::suitWeight(move.tableCard) + fishing::suitWeight(move.handCard));
        if (fishing::collect(game_, t, move.handCard, move.tableCard).ok) {
            showMessage(trFormat("ui.fishing.log.collect", cards::seatName(t), fishv::label(move.handCard),
                                 fishv::label(move.tableCard), score),
                        fishv::kAiCollectMs);
            playSound(context_, "ddzPlay");
        } else if (!game_.seats[static_cast<size_t>(t)].hand.empty()) {
            // A refused capture still moves: the seat lays its first card.
            fishing::playToTable(game_, t, game_.seats[static_cast<size_t>(t)].hand.front());
        }
    } else if (move.handCard >= 0 && fishing::playToTable(game_, t, move.handCard).ok) {
        showMessage(trFormat("ui.fishing.log.play", cards::seatName(t), fishv::label(move.handCard)), fishv::kAiPlayMs);
        playSound(context_, "cardClick");
    }
    if (game_.over) {
        enterEnded();
        return;
    }
    // Only the table side needs repair, because a computer move does not touch the player's hand.
    const int table = static_cast<int>(game_.table.size());
    tableCursor_ = table == 0 ? -1 : std::clamp(tableCursor_, 0, table - 1);
    // The selection is a card id, not an index, so it survives other cards shifting on the table.
    // It is dropped only when the selected card itself has gone.
    if (selectedTable_ >= 0 && cards::indexOf(game_.table, selectedTable_) < 0) selectedTable_ = -1;
    scheduleAi();
}

void FishingScreen::collectSelected() {
    if (!humanMayAct()) return;
    if (selectedHand_ < 0) {
        showMessage(lookupText("ui.fishing.tip.select_hand"), fishv::kMessageMs);
        return;
    }
    if (selectedTable_ < 0) {
        showMessage(lookupText("ui.fishing.tip.select_table"), fishv::kMessageMs);
        return;
    }
    const int hand = selectedHand_;
    const int table = selectedTable_;
    // The check runs first, without changing the game, so that a refusal can be explained from its
    // reason and sum. The collect below sees the same state and therefore passes the same tests.
    const fishing::MoveResult check = fishing::checkCollect(game_, 0, hand, table);
    if (check.ok) {
        const std::string score = fishing::formatTwelfths(fishing::suitWeight(hand) + fishing::suitWeight(table));
        fishing::collect(game_, 0, hand, table);
        showMessage(trFormat("ui.fishing.log.collect_result", fishv::label(hand), fishv::label(table), score),
                    fishv::kMessageMs);
        playSound(context_, "ddzPlay");
        afterHumanMove();
        return;
    }
    playSound(context_, "illegal");
    // Only this refusal has numbers worth showing, such as 9 + 6 = 15. The selection stays after
    // any refusal, so the player can change just one of the two cards.
    if (check.reason == "sum")
        showMessage(trFormat("ui.fishing.tip.sum_not_14_detail", fishv::num(cards::faceValue52(hand)),
                             fishv::num(cards::faceValue52(table)), fishv::num(check.sum)),
                    fishv::kMessageMs);
    else
        showMessage(lookupText("ui.fishing.error.pair_uncollectable"), fishv::kMessageMs);
}

// A selected table card plays no part here. It is merely deselected afterwards, along with the
// hand card.
void FishingScreen::playSelected() {
    if (!humanMayAct()) return;
    if (selectedHand_ < 0) {
        showMessage(lookupText("ui.fishing.tip.select_hand"), fishv::kMessageMs);
        return;
    }
    const int card = selectedHand_;
    if (fishing::playToTable(game_, 0, card).ok) {
        showMessage(trFormatP0("ui.fishing.log.play_cards", fishv::label(card)), fishv::kMessageMs);
        playSound(context_, "ddzPass");
        afterHumanMove();
        return;
    }
    playSound(context_, "illegal");
    showMessage(lookupText("ui.fishing.error.card_unplayable"), fishv::kMessageMs);
}

// Call this only after an accepted move by seat 0. The used cards have left their lists, so the
// selection is cleared first, and the cursors are clamped because the hand and the table may have
// changed length.
void FishingScreen::afterHumanMove() {
    selectedHand_ = selectedTable_ = -1;
    if (game_.over) {
        enterEnded();
        return;
    }
    clampCursors();
    zone_ = kZoneHand;
    scheduleAi();
}

// Selects cards but makes no move; the player still has to confirm. The pair comes from the front
// of the same sorted list that the computer seats use, so the hint matches what they would play
// with these cards.
void FishingScreen::hint() {
    if (!humanMayAct()) return;
    const std::vector<fishing::CaptureOption> options = fishing::captureOptions(game_, 0);
    if (!options.empty()) {
        const fishing::CaptureOption& best = options.front();
        selectedHand_ = best.handCard;
        selectedTable_ = best.tableCard;
        // The cursors follow the selected cards, so that later key steps start from them.
        handCursor_ = cards::indexOf(game_.seats[0].hand, best.handCard);
        tableCursor_ = cards::indexOf(game_.table, best.tableCard);
        zone_ = kZoneHand;
        showMessage(trFormat("ui.fishing.tip.selected_pair", fishv::label(best.handCard), fishv::label(best.tableCard)),
                    fishv::kMessageMs);
        playSound(context_, "cardClick");
        return;
    }
    // With no capture to offer, aiChooseMove can only suggest a card to lay. It gives -1 for an
    // empty hand, and then the selection stays as it was.
    const fishing::AiMove move = fishing::aiChooseMove(game_, 0);
    if (move.handCard < 0) return;
    selectedHand_ = move.handCard;
    selectedTable_ = -1;
    handCursor_ = cards::indexOf(game_.seats[0].hand, move.handCard);
    zone_ = kZoneHand;
    showMessage(trFormatP0("ui.fishing.tip.no_pair", fishv::label(move.handCard)), fishv::kMessageMs);
    playSound(context_, "cardClick");
}

void FishingScreen::enterEnded() {
    if (!game_.over) return;
    phase_ = 1;
    // A shared first rank counts as a win too. The standings exist by now, because the rules fill
    // them in the same step that sets over.
    won_ = fishing::resultKey(game_.over, fishing::seatRanks(game_.standings)) == "win";
    selectedHand_ = selectedTable_ = -1;
    playSound(context_, won_ ? "winSoft" : "loseSoft");
}

// Moves for whichever seat is next, the player's included, without a message or a delay. A false
// result tells the loop in update to stop, since repeating the same choice on an unchanged game
// would be refused again.
bool FishingScreen::autoStep() {
    if (phase_ != 0 || game_.over) return false;
    const int seat = game_.turn;
    const fishing::AiMove move = fishing::aiChooseMove(game_, seat);
    const fishing::MoveResult r = move.action == "collect"
                                      ? fishing::collect(game_, seat, move.handCard, move.tableCard)
                                      : fishing::playToTable(game_, seat, move.handCard);
    if (r.ok && game_.over) enterEnded();
    return r.ok;
}

std::string FishingScreen::seatStatsText(const fishing::Standing& standing) {
    return fillNumbered(lookupText("ui.fishing.log.seat_stats"),
                        {fishv::num(standing.seat), fishing::formatTwelfths(standing.points),
                         fishv::num(standing.cards), fishv::num(standing.spades), fishv::num(standing.rank)});
}

void FishingScreen::autoFinish() {
    std::vector<std::string> entries;
    for (const fishing::Standing& s : game_.standings) entries.push_back(seatStatsText(s));
    // The deck and table sizes go into the report as well. The deck is empty at the end, while the
    // table may still hold cards that no seat captured.
    reportRanking("[fish-auto] over ranking:", entries,
                  " deck=" + fishv::num(static_cast<int>(game_.deck.size())) +
                      " table=" + fishv::num(static_cast<int>(game_.table.size())) + "\n",
                  "OV_FISH_AUTO_HOLD");
}

// --- Cursor and input -------------------------------------------------------

void FishingScreen::moveCursor(int direction) {
    if (!humanMayAct() || direction == 0) return;
    const int d = direction < 0 ? -1 : 1;
    const int hand = static_cast<int>(game_.seats[0].hand.size());
    const int table = static_cast<int>(game_.table.size());
    // The cursor walks its zone and steps into the other one at either end
    // (or wraps when that one is empty); from an empty zone it steps over.
    const auto step = [&](int& cursor, int count, int& otherCursor, int otherCount, int otherZone) {
        if (count > 0) {
            // On the last of five hand cards, a step right gives 5, which is outside the hand, so
            // the cursor enters the table at its first card. A step left from hand card 0 enters
            // the table at its last card.
            const int next = cursor + d;
            if (next >= 0 && next < count) {
                cursor = next;
            } else if (otherCount > 0) {
                zone_ = otherZone;
                otherCursor = d > 0 ? 0 : otherCount - 1;
            } else {
                cursor = d > 0 ? 0 : count - 1;
            }
            return true;
        }
        // With both zones empty nothing can move, and the false result also suppresses the click
        // sound.
        if (otherCount == 0) return false;
        zone_ = otherZone;
        otherCursor = d < 0 ? otherCount - 1 : 0;
        return true;
    };
    const bool moved = zone_ == kZoneTable ? step(tableCursor_, table, handCursor_, hand, kZoneHand)
                                           : step(handCursor_, hand, tableCursor_, table, kZoneTable);
    if (!moved) return;
    playSound(context_, "cardClick");
}

// Up selects the card under the cursor in the current zone, replacing that zone's earlier choice.
// Down drops the zone's selection wherever the cursor stands. The other zone's selection is left
// alone, so a pair can be built in two steps.
void FishingScreen::moveVertical(int dy) {
    if (!humanMayAct() || dy == 0) return;
    const bool handZone = zone_ == kZoneHand;
    const std::vector<int>& cards = handZone ? game_.seats[0].hand : game_.table;
    const int cursor = handZone ? handCursor_ : tableCursor_;
    int& selected = handZone ? selectedHand_ : selectedTable_;
    if (dy < 0) {
        if (cursor < 0 || cursor >= static_cast<int>(cards.size())) return;
        selected = cards[static_cast<size_t>(cursor)];
        playSound(context_, "cardClick");
    } else if (selected >= 0) {
        selected = -1;
        playSound(context_, "cardClick");
    }
}

// L and R move the cursor, U selects and D deselects; other characters are skipped without output.
// A line is printed after each step even when the step changed nothing, so the output has one line
// per recognised letter.
void FishingScreen::runPadScript(const std::string& script) {
    for (const char c : script) {
        if (c == 'L' || c == 'R')
            moveCursor(c == 'L' ? -1 : 1);
        else if (c == 'U' || c == 'D')
            moveVertical(c == 'U' ? -1 : 1);
        else
            continue;
        std::printf("[fish-pad] %c zone=%d hand=%d/%d table=%d/%d selH=%d selT=%d\n", c, zone_, handCursor_,
                    static_cast<int>(game_.seats[0].hand.size()), tableCursor_, static_cast<int>(game_.table.size()),
                    selectedHand_, selectedTable_);
    }
    std::fflush(stdout);
}

// Returns whether there was anything to clear, so a caller can tell a used request from an idle
// one.
bool FishingScreen::clearSelection() {
    if (selectedHand_ < 0 && selectedTable_ < 0) return false;
    selectedHand_ = selectedTable_ = -1;
    return true;
}

void FishingScreen::tapBoard(int x, int y) {
    if (!humanMayAct()) return;
    const std::vector<int>& hand = game_.seats[0].hand;
    const int n = static_cast<int>(hand.size());
    // The hand's band (520 to 673) whether a card is lifted or not.
    const int picked = cards::topmostCardAt(n, x, y, [&](int index) {
        // The unselected rectangle is enough here, because lifting a card changes only its y. The
        // fixed band covers both positions: 520 to 659 when lifted and 534 to 673 when not.
        const SDL_Rect card = handCardRect(index, n, false);
        return SDL_Rect{card.x, 520, card.w, 154};
    });
    if (picked >= 0) {
        const int id = hand[static_cast<size_t>(picked)];
        // Tapping the selected card again deselects it. The cursor and zone follow the tap in
        // either case, so keys continue from the tapped card.
        selectedHand_ = selectedHand_ == id ? -1 : id;
        zone_ = kZoneHand;
        handCursor_ = picked;
        playSound(context_, "cardClick");
        return;
    }
    const int t = static_cast<int>(game_.table.size());
    for (int i = 0; i < t; ++i) {
        if (!rectContains(tableCardRect(i, t), x, y)) continue;
        const int id = game_.table[static_cast<size_t>(i)];
        selectedTable_ = selectedTable_ == id ? -1 : id;
        zone_ = kZoneTable;
        tableCursor_ = i;
        playSound(context_, "cardClick");
        return;
    }
}

std::string FishingScreen::debugState() const {
    if (phase_ == 1) return lookupText(won_ ? "ui.doudizhu.result.win" : "ui.doudizhu.result.lose");
    return lookupText("ui.doudizhu.status.playing");
}

// --- Texts ------------------------------------------------------------------

std::string FishingScreen::selectionTip() const {
    if (selectedHand_ < 0 && selectedTable_ < 0) return lookupText("ui.fishing.tip.your_turn");
    if (selectedHand_ < 0) return trFormatP0("ui.fishing.tip.selected_table", fishv::label(selectedTable_));
    if (selectedTable_ < 0) return trFormatP0("ui.fishing.tip.selected_hand", fishv::label(selectedHand_));
    const int sum = fishing::pairSum(selectedHand_, selectedTable_);
    if (sum == fishing::kPairSum)
        return trFormat("ui.fishing.tip.collect_hint", fishv::label(selectedHand_), fishv::label(selectedTable_));
    return trFormat("ui.fishing.tip.sum_not_14", fishv::label(selectedHand_), fishv::label(selectedTable_),
                    fishv::num(sum));
}

// In the ended phase the standings are filled and turn is -1, so this case has to be handled
// before the seat to move is named.
std::string FishingScreen::statusText() const {
    if (phase_ == 1) return playerRankText(fishing::seatRanks(game_.standings), "ui.fishing.result.rank");
    if (!humanMayAct()) return trFormat("ui.fishing.status.waiting", cards::seatName(game_.turn));
    return selectionTip();
}

// --- Geometry ---------------------------------------------------------------

SDL_Rect FishingScreen::handCardRect(int index, int count, bool selected) {
    return SDL_Rect{(867 - 116 * count) / 2 + 116 * index + 12, selected ? 520 : 534, 104, 140};
}

// Lays the table out in rows of nine, each row centred by its own length. With 20 cards there are
// (20 + 8) / 9 = 3 rows at a step of 112, and the last row holds 2 cards starting at x = (835 -
// 172) / 2 + 26 = 357.
SDL_Rect FishingScreen::tableCardRect(int index, int count) {
    const int rows = (count + 8) / 9;
    const int row = index / 9;
    const int column = index % 9;
    const int inRow = std::min(count - 9 * row, 9);
    const int gaps = std::max(rows - 1, 0);
    // A single row has no gaps, and testing for that avoids a division by zero. With more rows the
    // step shrinks, so the spacing stays within 225.
    const int step = gaps == 0 ? 113 : std::min(225 / gaps, 113);
    return SDL_Rect{(835 - 86 * inRow) / 2 + 86 * column + 26, (225 - gaps * step) / 2 + row * step + 122, 78, 105};
}

// --- Drawing ----------------------------------------------------------------

void FishingScreen::render(SDL_Renderer* r, TextCache& text, int width, int height) {
    drawBoard(r, text);
    drawPanel(r, text, gameName("fishing"), statusText(), 1, static_cast<int>(game_.deck.size()),
              {lookupText("ui.fishing.action.collect"), lookupText("ui.common.action.play"),
               lookupText("ui.common.action.hint")},
              humanMayAct());
    // The message box and the rules exclude each other: while the rules are open a pending message
    // is not drawn.
    if (!rulesOpen_) {
        capture::drawMessageBox(r, text, message_, 600, 424, 424);
        return;
    }
    std::vector<std::string> lines;
    for (const char* key : {"ui.fishing.rule.deck", "ui.fishing.rule.deal", "ui.fishing.rule.turn_choice",
                            "ui.fishing.rule.collect_exact_two", "ui.fishing.rule.refill", "ui.fishing.rule.scoring",
                            "ui.fishing.rule.end_condition", "ui.fishing.rule.table_refill",
                            "ui.fishing.rule.table_cards_stay", "ui.fishing.tip.ai_strategy",
                            "ui.fishing.rule.controls"})
        lines.push_back(lookupText(key));
    // This line is built from playKeys_ rather than a fixed text, so it is drawn from the bindings
    // that the constructor set up.
    lines.push_back(cards::keyRulesLine(playKeys_));
    capture::drawRulesLines(r, text, width, height, lines);
}

void FishingScreen::drawBoard(SDL_Renderer* r, TextCache& text) {
    capture::drawBoardFrame(r);
    std::array<capture::SeatBox, 3> boxes;
    for (int seat = 0; seat < fishing::kSeats; ++seat) {
        capture::SeatBox& box = boxes[static_cast<size_t>(seat)];
        box.name = cards::seatName(seat) + (seat == 0 ? lookupText("ui.fishing.label.first_hand") : "");
        box.score = trFormatP0("ui.fishing.label.fish_count",
                               fishing::formatTwelfths(fishing::suitWeightSum(game_, seat)));
        box.stats = trFormat("ui.fishing.label.collect_stats", fishv::num(fishing::capturedCount(game_, seat)),
                             fishv::num(fishing::spadeCount(game_, seat)));
    }
    // Passing -1 in place of a seat once the round has ended means that no seat is given as the
    // one to move.
    capture::drawSeatBoxes(r, text, boxes, phase_ == 0 ? game_.turn : -1);
    // The results take the place of the table and hand, so neither cards nor the focus line are
    // drawn after the end.
    if (phase_ == 1) {
        drawResults(r, text);
        return;
    }
    drawTable(r, text);
    drawHand(r, text);
    if (humanMayAct()) {
        const std::string row =
            lookupText(zone_ == kZoneTable ? "ui.fishing.label.table_row" : "ui.fishing.label.hand_row");
        drawTextCentered(r, text, trFormatP0("ui.fishing.label.focus", row), capture::kBoardCentreX, fishv::kFocusLineY,
                         fishv::kCursor, 18);
    }
}

void FishingScreen::drawCursor(SDL_Renderer* r, const SDL_Rect& card) {
    capture::drawDoubleOutline(r, card, 1, 3, fishv::kCursor);
}

void FishingScreen::drawTable(SDL_Renderer* r, TextCache& text) {
    const int n = static_cast<int>(game_.table.size());
    if (n == 0) {
        drawTextCentered(r, text, lookupText("ui.fishing.status.table_empty"), capture::kBoardCentreX, 275,
                         fishv::kMuted, 20);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const int id = game_.table[static_cast<size_t>(i)];
        capture::drawCard52(r, text, id, tableCardRect(i, n), id == selectedTable_);
    }
    // The outline is drawn after all the cards, so no card drawn later can cover it. The range
    // test keeps a cursor of -1 or one past the end from being drawn.
    if (humanMayAct() && zone_ == kZoneTable && tableCursor_ >= 0 && tableCursor_ < n)
        drawCursor(r, tableCardRect(tableCursor_, n));
}

void FishingScreen::drawHand(SDL_Renderer* r, TextCache& text) {
    const std::vector<int>& hand = game_.seats[0].hand;
    const int n = static_cast<int>(hand.size());
    for (int i = 0; i < n; ++i) {
        const int id = hand[static_cast<size_t>(i)];
        capture::drawCard52(r, text, id, handCardRect(i, n, id == selectedHand_), id == selectedHand_);
    }
    if (humanMayAct() && zone_ == kZoneHand && handCursor_ >= 0 && handCursor_ < n) {
        const int id = hand[static_cast<size_t>(handCursor_)];
        // The frame gets the same selected flag as the card, so it moves up with a raised card.
        drawCursor(r, handCardRect(handCursor_, n, id == selectedHand_));
    }
}

// The rows keep the order of the standings, which are already ranked, so no sorting is needed
// here. The first value of a row marks the player's own seat.
void FishingScreen::drawResults(SDL_Renderer* r, TextCache& text) {
    std::vector<capture::ResultRow> rows;
    for (const fishing::Standing& s : game_.standings)
        rows.push_back({s.seat == 0,
                        trFormat("ui.fishing.label.rank_with_score", fishv::num(s.rank), cards::seatName(s.seat)),
                        trFormatP0("ui.fishing.label.fish_count", fishing::formatTwelfths(s.points)),
                        trFormat("ui.fishing.label.cards_spades", fishv::num(s.cards), fishv::num(s.spades))});
    capture::drawResultTable(r, text, 140, 300, lookupText("ui.fishing.label.fish"),
                             lookupText("ui.fishing.label.collect_spades"), rows);
}

}  // namespace ui

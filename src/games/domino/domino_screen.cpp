/*
 * Runs a two-seat dominoes game: it turns taps and keys into moves for seat 0, lets the turn
 * driver play seat 1 on a timer, and builds the texts to be drawn. Input goes through onEvent to
 * one of three key tables, then to onTap, confirm or moveCursor, and ends in playMove,
 * drawFromBoneyard or passTurn. The driver calls back through its rules into computerStep. A play
 * or a pass on either path changes the same state_, checks for the end and calls recordResult.
 * init has to come before play, because it settles the variant and deals through newRound.
 */
#include "games/domino/domino_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/app_services.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace {

// The fixed chain of OV_DOMINO_LAYOUT=turn: 1-2 right, 2-3 down, 3-4 right.
const std::vector<domino::ChainTile>& turnLayout() {
    // Each entry has to follow from the one before: its a repeats the previous b, and its middle
    // pair of numbers repeats the previous last pair, so 1-2 finishes on (1, 0) and 2-3 starts
    // there.
    static const std::vector<domino::ChainTile> chain = {
        {domino::tileId(1, 2), 1, 2, 0, 0, 1, 0},
        {domino::tileId(2, 3), 2, 3, 1, 0, 1, 1},
        {domino::tileId(3, 4), 3, 4, 1, 1, 2, 1},
    };
    return chain;
}

// Both bounds belong to the range, so a button 240 wide at x 380 is tested as 380 to 619.
bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

// atoi stops at the first character that is not a digit, so "300ms" gives 300, while "abc", "0"
// and "-5" all end at 520.
std::uint32_t dominoStepMsFrom(const char* text) {
    const int ms = text ? std::atoi(text) : 0;
    return ms > 0 ? static_cast<std::uint32_t>(ms) : 520u;
}

namespace {

// The static makes the first call decide for the whole process; changing the environment later has
// no effect on new screens.
std::uint32_t processStepMs() {
    static const std::uint32_t ms = dominoStepMsFrom(std::getenv("OV_DOMINO_STEP_MS"));
    return ms;
}

}  // namespace

// Members are built in the order of their declaration, not of this list, so clock_ has to stay
// declared before driver_, which takes it. The driver's rules and the key tables hold lambdas that
// captured this: the screen has to stay at one address while they are in use.
DominoScreen::DominoScreen(const MiniGameContext& context)
    : context_(context),
      rng_(contextSeed(context)),
      clock_(contextTicks(context)),
      driver_("domino", clock_, driverRules()) {
    // Presence alone counts, so a value of "0" turns auto play on as well.
    autoPlay_ = std::getenv("OV_DOMINO_AUTO") != nullptr;
    stepMs_ = processStepMs();
    driver_.playerSeat = 0;
    driver_.autoRun.on = autoPlay_;
    driver_.autoRun.budget = kAutoBudget;
    buildKeys();
}

// Fills the three key tables once. Their conditions are lambdas that read the live state, so the
// tables need no rebuilding when the turn, the selection or the deal changes.
void DominoScreen::buildKeys() {
    const auto rules = [this] { showRules(); };
    const auto backOut = [this] {
        if (selectedTile_ >= 0)
            cancelSelection();
        else
            exitGame();
    };
    // What Confirm does depends on what the cursor is on.
    const auto onChoice = [this] {
        // The buttons are built anew for each test, so the cursor is checked against the row as it
        // is now and not as it was at the last key.
        const int m = static_cast<int>(choiceButtons().size());
        return !state_.over && cursor_ >= 0 && cursor_ < m;
    };
    // The next three conditions exclude one another and follow the branches of confirm(): with no
    // buttons up the player draws, passes or picks a tile. A change to one side needs the same
    // change on the other, or the key hint names the wrong action.
    const auto noChoices = [this] { return playersTurn() && choiceButtons().empty(); };
    const auto mustDraw = [this, noChoices] {
        return noChoices() && !domino::hasLegalMove(state_, 0) && !state_.boneyard.empty();
    };
    const auto mustPass = [this, noChoices] {
        return noChoices() && !domino::hasLegalMove(state_, 0) && state_.boneyard.empty();
    };
    const auto onHandTile = [this, noChoices] {
        return noChoices() && domino::hasLegalMove(state_, 0) && cursor_ >= 0 &&
               cursor_ < static_cast<int>(state_.hands[0].size());
    };
    // Inside its own initialiser the name confirm means this variable, so the method has to be
    // reached through this.
    const auto confirm = [this] { this->confirm(); };
    // One kind of event can have several entries with different labels, told apart by their
    // conditions. The entry without a condition comes after the conditional ones of its kind, as
    // the catch-all.
    playKeys_.on(input::Tap, "ui.domino.key.tap", [this](const input::Event& e) { onTableTap(e.x, e.y); })
        .on(input::Move, "ui.domino.key.cursor", [this](const input::Event& e) { moveCursor(e.dx, e.dy); },
            [this] { return !choiceButtons().empty() || !state_.hands[0].empty(); })
        .on(input::Confirm, "ui.domino.key.choose", confirm, onChoice)
        .on(input::Confirm, "ui.domino.key.pick", confirm, onHandTile)
        .on(input::Confirm, "ui.domino.key.draw", confirm, mustDraw)
        .on(input::Confirm, "ui.domino.key.pass", confirm, mustPass)
        // On nothing to act on, Confirm still shows the cursor, unnamed.
        .on(input::Confirm, "", confirm)
        .on(input::Back, "ui.domino.key.cancel", backOut, [this] { return selectedTile_ >= 0; })
        .on(input::Back, "ui.domino.key.leave", backOut)
        .on(input::Start, "", backOut)
        .on(input::Help, "ui.domino.key.rules", rules)
        .on(input::PageNext, "", rules);

    // Setting finished_ is enough here, because recordResult has already settled playerWon_ by the
    // time this table is in use.
    const auto leave = [this] { finished_ = true; };
    // A tap is compared with the two buttons that drawResult paints at y 396, 56 high: 380 to 619
    // plays again and 660 to 899 leaves. The numbers have to be changed in both places together.
    resultKeys_
        .on(input::Tap, "",
            [this](const input::Event& e) {
                if (!inRange(e.y, 396, 451)) return;
                if (inRange(e.x, 380, 619))
                    newRound();
                else if (inRange(e.x, 660, 899))
                    finished_ = true;
            })
        .on(input::Confirm, "ui.domino.key.again", [this] { newRound(); })
        .on(input::Back, "ui.domino.key.leave", leave)
        .on(input::Start, "", leave);

    const auto close = [this] { rulesShown_ = false; };
    // A tap closes the page wherever it lands, as its position is not looked at.
    for (const std::int32_t kind : {input::Tap, input::Confirm, input::Enter, input::Back, input::Help})
        rulesKeys_.on(kind, "ui.domino.key.close", close);
    rulesKeys_.on(input::Start, "", close);
}

// The rules page comes first, so its keys work over a running game. The result's keys wait for
// recordResult and not just for state_.over, which keeps them in step with the panel that render
// shows under the same condition.
const KeyTable* DominoScreen::keyTable() const {
    if (rulesShown_) return &rulesKeys_;
    return state_.over && resultRecorded_ == 1 ? &resultKeys_ : &playKeys_;
}

// A campaign with the variant "fives" gives "domino_fives". The name comes from the context and
// not from variant_, so OV_DOMINO_VARIANT does not alter it.
std::string DominoScreen::gameId() const {
    return context_.campaign && !context_.variant.empty() ? "domino_" + context_.variant : "domino";
}

// Connects the driver to this game. The lambdas look at state_ when they are called, so building
// them in the constructor, before any deal, is fine.
TurnDriver<domino::AiChoice>::Rules DominoScreen::driverRules() {
    TurnDriver<domino::AiChoice>::Rules rules;
    // With -1 no seat is to move, which holds the driver off both after the end and while the
    // rules are being read.
    rules.seatToMove = [this] { return state_.over || rulesShown_ ? -1 : state_.turn; };
    rules.computerMove = [this](int) { return domino::aiChooseMove(state_); };
    // An empty string means the move was made; otherwise the word tells why it was refused. A
    // choice worked out for a seat that is no longer to move is turned down before it touches the
    // state.
    rules.apply = [this](int seat, const domino::AiChoice& c) {
        return seat == state_.turn ? computerStep(c) : std::string("turn");
    };
    // Builds a plain move without the AI: the first legal one, else a draw while the boneyard has
    // tiles, else a pass. These are the same conditions under which computerStep accepts each
    // kind.
    rules.fallbackMove = [this](int) {
        domino::AiChoice c;
        const std::vector<domino::Move> moves = domino::legalMoves(state_, state_.turn);
        if (!moves.empty()) {
            c.kind = domino::AiChoice::kPlay;
            c.tile = moves.front().tile;
            c.end = moves.front().end;
            c.dx = moves.front().dx;
            c.dy = moves.front().dy;
        } else {
            c.kind = state_.boneyard.empty() ? domino::AiChoice::kPass : domino::AiChoice::kDrawTiles;
        }
        return c;
    };
    rules.over = [this] { return state_.over; };
    return rules;
}

// Fails before anything is dealt when the canvas check does. On success a round is already running
// when it returns.
bool DominoScreen::init(std::string* error) {
    if (!canvasReady(context_, "domino", 1240, 714, error, {"ui.domino.error.no_renderer", "ui.domino.error.res_1280"}))
        return false;
    // A negative lookup result becomes variant 0, so the campaign's name always yields a usable
    // index.
    if (!context_.variant.empty()) variant_ = std::max(domino::variantFromName(context_.variant), 0);
    // Read after the context so that the switch wins. A result of 0 or less leaves the variant
    // chosen so far.
    if (const char* forced = std::getenv("OV_DOMINO_VARIANT")) {
        const int v = domino::variantFromName(forced);
        if (v > 0) variant_ = v;
    }
    newRound();
    return true;
}

// Starts over at any time, also in the middle of a game. The selection has to go with the old
// hands, and resultRecorded_ and autoRun.reported are cleared so that the new game can be recorded
// and reported in its turn. variant_ is kept.
void DominoScreen::newRound() {
    state_ = domino::newGame(rng_, variant_);
    resultRecorded_ = 0;
    clearSelection();
    keyboardMode_ = false;
    finished_ = false;
    playerWon_ = false;
    moves_ = 0;
    plays_ = 0;
    driver_.autoRun.reported = false;
    // Gives the computer a full step before its first move, should it be the one to open.
    driver_.schedule(stepMs_);
    playSound(context_, "ddzDeal");
    // Unlike the step time, this switch is read again for each round.
    const char* layout = std::getenv("OV_DOMINO_LAYOUT");
    if (layout && std::string(layout) == "turn") {
        // The chain's tiles leave the hands and the boneyard, so that every
        // tile stays where it is only once.
        const std::vector<domino::ChainTile>& chain = turnLayout();
        const auto onChain = [&chain](std::int32_t id) {
            return std::any_of(chain.begin(), chain.end(), [id](const domino::ChainTile& t) { return t.tile == id; });
        };
        // Hands may come out shorter than dealt: one that held 1-2 and 3-4 starts two tiles down.
        for (auto& hand : state_.hands) hand.erase(std::remove_if(hand.begin(), hand.end(), onChain), hand.end());
        state_.boneyard.erase(std::remove_if(state_.boneyard.begin(), state_.boneyard.end(), onChain),
                              state_.boneyard.end());
        state_.chain = chain;
        // The open ends have to agree with the chain just put in place; here they become 1 and 4.
        state_.headValue = chain.front().a;
        state_.tailValue = chain.back().b;
        state_.turn = 0;
        state_.over = false;
        clearSelection();
    }
}

// Resets the four fields together and makes no sound. The stored moves have to go with the tile,
// since movesAtEnd reads them without looking at selectedTile_, and the cursor because its index
// may refer to a row that is disappearing.
void DominoScreen::clearSelection() {
    selectedTile_ = -1;
    selectedEnd_ = -1;
    selectedMoves_.clear();
    cursor_ = -1;
}

// Checks the choice against the state before acting, so a refusal at the first check changes
// nothing. The seat is noted at the start, because playing or passing may hand the turn on.
std::string DominoScreen::computerStep(const domino::AiChoice& first) {
    if (state_.over) return "over";
    const int seat = state_.turn;
    domino::AiChoice c = first;
    bool sound = true;
    if (c.kind == domino::AiChoice::kDrawTiles) {
        // Drawing is for a seat that cannot play, so a draw is refused while a legal move exists.
        if (state_.boneyard.empty() || domino::hasLegalMove(state_, seat)) return "draw";
        domino::drawTile(state_, seat);
        // The new tile may fit, so the AI is asked again for the same seat. A play that follows a
        // draw makes no click.
        c = domino::aiChooseMove(state_);
        sound = false;
    }
    if (c.kind == domino::AiChoice::kPlay) {
        if (!domino::playTile(state_, seat, c.tile, c.end, c.dx, c.dy)) return "play";
        if (sound) playSound(context_, "cardClick");
        ++plays_;
        afterPlay();
    } else if (c.kind == domino::AiChoice::kPass) {
        if (!state_.boneyard.empty() || domino::hasLegalMove(state_, seat)) return "pass";
        domino::pass(state_, seat);
        // A pass can be what leaves both seats stuck, so the block is tested here as well as after
        // a play.
        domino::checkBlocked(state_);
        ++moves_;
    } else {
        return "nothing";
    }
    if (state_.over) recordResult();
    return "";
}

// A hand played out takes precedence: the block test runs only if the game has not just ended that
// way. Passes do not come through here and count their own move.
void DominoScreen::afterPlay() {
    ++moves_;
    if (!domino::checkDominoEnd(state_)) domino::checkBlocked(state_);
}

// May be called repeatedly, and is, from update and after each kind of move. The first call after
// the end does the work; the guard keeps the sound and the report from repeating until newRound
// clears it.
void DominoScreen::recordResult() {
    if (resultRecorded_ == 1 || !state_.over) return;
    resultRecorded_ = 1;
    // A negative winner is a draw, which counts as not won.
    playerWon_ = state_.winner == 0;
    playSound(context_, playerWon_ ? "winSoft" : "click");
    if (autoPlay_ && !driver_.autoRun.reported) {
        driver_.autoRun.reported = true;
        turnReport(std::string("[domino-auto] variant=") + domino::variantName(state_.variant) +
                   " winner=" + std::to_string(state_.winner) + " reason=" + state_.reason +
                   " plays=" + std::to_string(plays_));
    }
}

// The clock is fed before the early returns, so it keeps up with the frames even while the rules
// page holds the game still.
void DominoScreen::update(std::uint32_t nowTicks) {
    clock_.frame(nowTicks);
    if (rulesShown_) return;
    if (state_.over) {
        recordResult();
        return;
    }
    // Seat 0 waits for the player's own input unless auto play is on.
    if (state_.turn != 1 && !autoPlay_) return;
    if (!driver_.due()) return;
    // Set before the move is tried, so that a refused move also waits a step and is not retried on
    // the next frame.
    driver_.schedule(stepMs_);
    driver_.play(state_.turn);
    // Stops an automatic game that does not finish. Plays and passes count towards the 200, draws
    // do not.
    if (autoPlay_ && !state_.over && moves_ >= kAutoBudget) {
        turnReport("[domino-auto] budget=" + std::to_string(kAutoBudget) + " exhausted");
        domino::endBlocked(state_);
    }
    if (state_.over) recordResult();
}

bool DominoScreen::showRules() {
    rulesShown_ = true;
    return true;
}

// --- Player actions ----------------------------------------------------------

void DominoScreen::selectTile(int tile) {
    // Picking the chosen tile again puts it back. A tile without a legal move is ignored, and the
    // earlier selection stays, because the fields are written only after that test.
    if (!playersTurn()) return;
    if (tile == selectedTile_) {
        cancelSelection();
        return;
    }
    std::vector<domino::Move> moves;
    for (const domino::Move& m : domino::legalMoves(state_, 0))
        if (m.tile == tile) moves.push_back(m);
    if (moves.empty()) return;
    selectedTile_ = tile;
    selectedEnd_ = -1;
    selectedMoves_ = moves;
    cursor_ = -1;
    playSound(context_, "click");
    // With a single legal move there is nothing to ask, so the tile is played at once. Two or more
    // leave it selected, and choiceButtons then offers the ends.
    if (moves.size() == 1) playMove(moves[0].tile, moves[0].end, moves[0].dx, moves[0].dy);
}

std::vector<domino::Move> DominoScreen::movesAtEnd(int end) const {
    std::vector<domino::Move> out;
    for (const domino::Move& m : selectedMoves_)
        if (m.end == end) out.push_back(m);
    return out;
}

bool DominoScreen::selectedHasEnd(int end) const { return !movesAtEnd(end).empty(); }

// Two or more directions at this end open the second row of buttons; a single one is played
// directly; none leaves the selection alone.
void DominoScreen::chooseEnd(int end) {
    if (!playersTurn() || selectedTile_ < 0) return;
    const std::vector<domino::Move> moves = movesAtEnd(end);
    if (moves.size() >= 2) {
        selectedEnd_ = end;
        cursor_ = -1;
        playSound(context_, "click");
    } else if (moves.size() == 1) {
        playMove(moves[0].tile, moves[0].end, moves[0].dx, moves[0].dy);
    }
}

// If the game logic refuses the move, the selection stays as it was and the turn goes on.
void DominoScreen::playMove(int tile, int end, int dx, int dy) {
    if (!playersTurn()) return;
    if (!domino::playTile(state_, 0, tile, end, dx, dy)) return;
    clearSelection();
    playSound(context_, "cardClick");
    ++plays_;
    afterPlay();
    driver_.schedule(stepMs_);  // the computer answers a full step later
    if (state_.over) recordResult();
}

// Does not test for a legal move itself: onTap and confirm call it only when there is none. The
// draw is not counted in moves_, and the cursor is dropped because the hand it points into has
// changed.
void DominoScreen::drawFromBoneyard() {
    if (!playersTurn() || state_.boneyard.empty()) return;
    domino::drawTile(state_, 0);
    playSound(context_, "cardClick");
    cursor_ = -1;
}

void DominoScreen::passTurn() {
    if (!playersTurn()) return;
    // Only a seat that can neither play nor draw may pass.
    if (!state_.boneyard.empty() || domino::hasLegalMove(state_, 0)) return;
    domino::pass(state_, 0);
    domino::checkBlocked(state_);
    ++moves_;
    clearSelection();
    playSound(context_, "click");
    driver_.schedule(stepMs_);
    if (state_.over) recordResult();
}

void DominoScreen::cancelSelection() {
    clearSelection();
    playSound(context_, "click");
}

// Works the row out from the selection on each call, for drawing, taps and keys alike. cursor_ is
// an index into this list, so the order here is also the order in which the keys walk.
std::vector<DominoScreen::Choice> DominoScreen::choiceButtons() const {
    std::vector<Choice> out;
    if (selectedTile_ < 0) return out;
    const std::vector<domino::ChainEnd> ends = domino::chainEnds(state_);
    const auto valueAt = [&ends](int end) {
        for (const domino::ChainEnd& e : ends)
            if (e.end == end) return static_cast<int>(e.value);
        // An end that is not in the list shows 0.
        return 0;
    };
    if (selectedEnd_ < 0) {
        std::vector<int> distinct;
        for (const domino::Move& m : selectedMoves_)
            if (std::find(distinct.begin(), distinct.end(), m.end) == distinct.end()) distinct.push_back(m.end);
        const int n = static_cast<int>(distinct.size());
        // Two ends give x = (1130 - 380 - 16) / 2 = 367, so the buttons start at 367 and 573 and
        // Cancel at 779. The step of 206 is the width of 190 plus a gap of 16.
        int x = (1130 - 190 * n - (n > 0 ? 16 : 0)) / 2;
        for (int end : distinct) {
            out.push_back({x, 590, 190, 48, Choice::kEnd, end, 0, 0, valueAt(end)});
            x += 206;
        }
        out.push_back({x, 590, 150, 48, Choice::kCancel, -1, 0, 0, 0});
        return out;
    }
    const std::vector<domino::Move> moves = movesAtEnd(selectedEnd_);
    const int c = static_cast<int>(moves.size());
    // Two directions start at (980 - 340 - 14) / 2 = 313 and 497, then Back at 681 and Cancel at
    // 845.
    int x = (980 - 170 * c - (c > 0 ? 14 : 0)) / 2;
    for (const domino::Move& m : moves) {
        out.push_back({x, 590, 170, 48, Choice::kDirection, m.end, m.dx, m.dy, valueAt(m.end)});
        x += 184;
    }
    out.push_back({x, 590, 150, 48, Choice::kBackKind, -1, 0, 0, 0});
    out.push_back({x + 164, 590, 150, 48, Choice::kCancel, -1, 0, 0, 0});
    return out;
}

void DominoScreen::activate(const Choice& c) {
    switch (c.kind) {
        case Choice::kEnd: chooseEnd(c.end); break;
        // A button carries no tile, so the selected one is supplied here.
        case Choice::kDirection: playMove(selectedTile_, c.end, c.dx, c.dy); break;
        case Choice::kBackKind:
            // Returns to the choice of ends with the tile still selected.
            selectedEnd_ = -1;
            cursor_ = -1;
            playSound(context_, "click");
            break;
        default: cancelSelection(); break;
    }
}

// A point in a gap between tiles gives -1. The rectangles are those drawHand fills, without the
// outline around them.
int DominoScreen::handIndexAt(int x, int y) const {
    if (!inRange(y, domino::kHandTop, domino::kHandTop + domino::kHandTileH - 1)) return -1;
    const int n = static_cast<int>(state_.hands[0].size());
    for (int i = 0; i < n; ++i) {
        const int left = domino::handTileX(i, n);
        if (inRange(x, left, left + domino::kHandTileW - 1)) return i;
    }
    return -1;
}

// Measures against the live form of the markers, the form drawChain uses for ends that can be
// played. Where both are in reach the nearer wins, and an exact tie goes to the head, which is
// tried first.
int DominoScreen::endMarkerAt(int x, int y) const {
    if (selectedTile_ < 0 || state_.chain.empty()) return -1;
    const domino::ChainLayout layout = domino::layoutChain(state_);
    const domino::ChainView view = domino::chainView(layout);
    int best = -1;
    double bestD = 0;
    for (int end = 0; end <= 1; ++end) {
        if (!selectedHasEnd(end)) continue;
        const domino::EndMarker m = domino::endMarker(layout, view, end, true);
        const double d = std::hypot(static_cast<double>(x - m.x), static_cast<double>(y - m.y));
        if (d < view.markerHitRadius() && (best < 0 || d < bestD)) {
            best = end;
            bestD = d;
        }
    }
    return best;
}

// With a tile selected, buttons come before markers and markers before the hand, so a tap that
// fits several does one thing. Without one, the hand counts while a legal move exists, and the
// draw or pass button otherwise.
void DominoScreen::onTap(int x, int y) {
    keyboardMode_ = false;
    if (!playersTurn()) return;
    if (selectedTile_ < 0) {
        if (domino::hasLegalMove(state_, 0)) {
            const int i = handIndexAt(x, y);
            if (i >= 0) selectTile(state_.hands[0][static_cast<std::size_t>(i)]);
        } else if (inRange(x, 520, 759) && inRange(y, 590, 637)) {
            if (state_.boneyard.empty())
                passTurn();
            else
                drawFromBoneyard();
        }
        return;
    }
    for (const Choice& c : choiceButtons())
        if (x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h) {
            activate(c);
            return;
        }
    const int end = endMarkerAt(x, y);
    if (end >= 0) {
        chooseEnd(end);
        return;
    }
    const int i = handIndexAt(x, y);
    if (i >= 0) selectTile(state_.hands[0][static_cast<std::size_t>(i)]);
}

void DominoScreen::confirm() {
    // Set before any test, so the key brings the cursor into view even when it does nothing else.
    keyboardMode_ = true;
    if (state_.over) return;
    const std::vector<Choice> choices = choiceButtons();
    if (!choices.empty()) {
        if (cursor_ >= 0 && cursor_ < static_cast<int>(choices.size()))
            activate(choices[static_cast<std::size_t>(cursor_)]);
        return;
    }
    if (state_.turn != 0) return;
    if (!domino::hasLegalMove(state_, 0)) {
        if (state_.boneyard.empty())
            passTurn();
        else
            drawFromBoneyard();
    } else if (cursor_ >= 0 && cursor_ < static_cast<int>(state_.hands[0].size())) {
        selectTile(state_.hands[0][static_cast<std::size_t>(cursor_)]);
    }
}

// A horizontal step takes precedence over a vertical one. The cursor moves during the computer's
// turn too, as no turn is checked here.
void DominoScreen::moveCursor(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    const int step = dx != 0 ? dx : dy;
    const std::vector<Choice> choices = choiceButtons();
    if (choices.empty()) {
        const int n = static_cast<int>(state_.hands[0].size());
        if (n <= 0) return;
        // The remainder of a negative number is negative in C++, hence the added n: in a hand of
        // 7, one step left from 0 gives (7 - 1) % 7 = 6. The first step on an unset cursor shows
        // tile 0.
        cursor_ = cursor_ < 0 ? 0 : (n + (step + cursor_) % n) % n;
    } else {
        const int m = static_cast<int>(choices.size());
        if (cursor_ < 0 || cursor_ >= m) cursor_ = 0;
        // Only the sign of the step counts here; with three buttons, left from 0 gives (0 - 1 + 3)
        // % 3 = 2.
        cursor_ = (cursor_ + (step > 0 ? 1 : -1) + m) % m;
    }
    keyboardMode_ = true;
    playSound(context_, "cardClick");
}

// Leaving a game that is still running counts as not won.
void DominoScreen::exitGame() {
    playerWon_ = state_.over && state_.winner == 0;
    finished_ = true;
}

void DominoScreen::onEvent(const input::Event& e) {
    if (e.kind == input::Quit) return;
    keyTable()->dispatch(e);
}

// The title bar's buttons first, then the table.
void DominoScreen::onTableTap(int x, int y) {
    // These ranges repeat the rectangles that render gives its buttons: 804 with a width of 144
    // ends at 947, and a height of 52 from 20 ends at 71.
    if (inRange(y, 20, 71)) {
        if (inRange(x, 804, 947)) {
            showRules();
            return;
        }
        if (inRange(x, 958, 1101)) {
            newRound();
            return;
        }
        // In a campaign the variant is fixed, and render shows it as plain text in the same place.
        if (!context_.campaign && inRange(x, 16, 251)) {
            variant_ = domino::nextVariant(variant_);
            newRound();
            playSound(context_, "click");
            return;
        }
        // The range is 144 wide and hangs on the right edge: 1112 to 1255 on a canvas of 1280.
        if (inRange(x, context_.width - 168, context_.width - 25)) {
            exitGame();
            return;
        }
    }
    onTap(x, y);
}

// --- Texts -------------------------------------------------------------------

std::string DominoScreen::seatName(int seat) const { return lookupText(domino::seatKey(seat)); }

// Reads variant_, which agrees with the game on the table because each change of it is followed by
// newRound.
std::string DominoScreen::variantName() const { return lookupText(domino::variantKey(variant_)); }

// What a and b hold depends on the key: a number for the deal, seat and tile for a play, seat and
// points for a score. An unknown key gives an empty text, which messageText takes as a sign to
// show the tip alone.
std::string DominoScreen::logText(const domino::LogEntry& e) const {
    if (e.key == "ui.domino.log.deal") return trFormat(e.key, std::to_string(e.a));
    if (e.key == "ui.domino.log.play") return trFormat(e.key, seatName(e.a), domino::tileText(e.b));
    if (e.key == "ui.domino.log.draw" || e.key == "ui.domino.log.pass") return trFormat(e.key, seatName(e.a));
    if (e.key == "ui.domino.log.score") return trFormat(e.key, seatName(e.a), std::to_string(e.b));
    return "";
}

std::string DominoScreen::debugState() const {
    if (!state_.over) return lookupText("ui.domino.tip.you");
    if (state_.winner == 0) return lookupText("ui.domino.result.win");
    if (state_.winner < 0) return lookupText("ui.domino.result.draw");
    return trFormat("ui.domino.result.lose", seatName(state_.winner));
}

// Any seat other than 1 is read as seat 0, which keeps the array index in range.
std::string DominoScreen::plateText(int seat) const {
    const std::string name = seatName(seat);
    const std::string tiles = std::to_string(state_.hands[seat == 1 ? 1 : 0].size());
    const std::string pips = std::to_string(domino::pipTotal(state_, seat));
    if (domino::isScoringVariant(state_.variant))
        return trFormat("ui.domino.plate.multi", name, tiles, pips, std::to_string(state_.scores[seat == 1 ? 1 : 0]));
    return trFormat("ui.domino.plate", name, tiles, pips);
}

std::string DominoScreen::statusText() const {
    // Without a chain the head and tail values mean nothing, so dashes stand in for them.
    const bool empty = state_.chain.empty();
    return trFormat("ui.domino.status", std::to_string(state_.boneyard.size()),
                    empty ? std::string("--") : std::to_string(state_.headValue),
                    empty ? std::string("--") : std::to_string(state_.tailValue));
}

std::string DominoScreen::messageText() const {
    // After the end the result panel does the talking.
    if (state_.over) return "";
    const std::string tip = state_.turn == 0 ? lookupText("ui.domino.tip.you")
                                             : trFormat("ui.domino.tip.wait", seatName(state_.turn));
    if (state_.log.empty()) return tip;
    const std::string last = logText(state_.log.back());
    if (last.empty()) return tip;
    return last + tr("ui.common.punct.separator") + tip;
}

}  // namespace ui

/*
 * Holds what the solitaire tables share: the life of a deal, the key rows, the top bar, the result
 * and rules panels, and a cache of card faces. A game derives from SolitaireScreen, fills in a
 * SolitairePlay for buildTableKeys and supplies newDeal, which calls startDeal for its seed.
 * phase_ is 0 in play and 1 after enterWon; with rulesOpen_ it decides which keys apply. Card
 * faces are painted once into textures tied to one renderer and font, and drawn in place whenever
 * that is not possible.
 */
#include "games/cards/solitaire/solitaire_screen.h"

#include <SDL_ttf.h>

#include <array>
#include <unordered_set>

#include "app/app_services.h"
#include "app/draw.h"
#include "app/text_cache.h"
#include "games/cards/card_screen_common.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace ui {
namespace sl = solitaire_look;

namespace {
// A message shows while its age is below this: at 1399 ms it is still there, at 1400 it is gone.
constexpr std::uint32_t kMessageMs = 1400;

// The unselected faces of the 52 cards for one renderer and font.
struct FaceCache {
    // Only compared and never owned, while the textures in faces belong to this cache and are
    // destroyed by releaseFaces.
    SDL_Renderer* renderer = nullptr;
    std::string font;  // family, style and UI scale
    std::array<SDL_Texture*, 52> faces{};
};

// Never destroyed: a renderer may be forgotten while statics go at exit.
FaceCache& faceCache() {
    static FaceCache* cache = new FaceCache;
    return *cache;
}

// While alive, the texts drawn with the cache that it did not hold before
// are dropped when this goes: a face keeps its character, fitted to the
// card, and the 52 characters at that size would hold megabytes besides.
class KeepNoNewTexts {
public:
    // Notes the keys held now. The cache is kept by reference, so it must outlive this object.
    explicit KeepNoNewTexts(TextCache& text) : text_(text) {
        held_.reserve(text.texts.size());
        for (const auto& entry : text.texts) held_.insert(entry.first);
    }
    ~KeepNoNewTexts() {
        for (auto it = text_.texts.begin(); it != text_.texts.end();) {
            if (held_.count(it->first)) {
                ++it;
                continue;
            }
            // The texture is destroyed before its entry goes, since erasing is what loses the
            // pointer. erase returns the next entry, which keeps the walk valid.
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = text_.texts.erase(it);
        }
    }
    KeepNoNewTexts(const KeepNoNewTexts&) = delete;
    KeepNoNewTexts& operator=(const KeepNoNewTexts&) = delete;

private:
    TextCache& text_;
    std::unordered_set<std::uint64_t> held_;
};

// Also clears the renderer and font, so the next cachedFace call sees a mismatch and sets them
// again.
void releaseFaces(FaceCache& c) {
    for (SDL_Texture*& t : c.faces) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
    c.renderer = nullptr;
    c.font.clear();
}

// The face texture of `card`, drawn on first use; null where a copy would not
// match drawing in place (a scaled output, the fit check listening) or the
// renderer cannot draw into textures.
SDL_Texture* cachedFace(SDL_Renderer* r, TextCache& text, int card) {
    // The static makes the hook register once, on the first call, before any face exists that it
    // would have to drop.
    static const bool hooked = (addRendererForgetHook(&forgetSolitaireFaces), true);
    (void)hooked;
    // The range check also guards the index into faces further down. Each null returned here sends
    // drawSolitaireFace to drawing in place.
    if (card < 0 || card >= 52 || !text.font || textMisfitsWatched()) return nullptr;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(r, &sx, &sy);
    if (sx != 1.0f || sy != 1.0f) return nullptr;
    const char* family = TTF_FontFaceFamilyName(text.font);
    const char* style = TTF_FontFaceStyleName(text.font);
    // The size asked for is fixed, so this part of the key changes only when the conversion to
    // physical pixels does. The names may come back null and then count as empty.
    const std::string font = std::string(family ? family : "") + '|' + (style ? style : "") + '|' +
                             std::to_string(physicalFontSize(100));
    FaceCache& c = faceCache();
    // One set of faces is kept at a time: another renderer or font drops all 52, so switching
    // between two of them repaints at each change.
    if (c.renderer != r || c.font != font) {
        releaseFaces(c);
        c.renderer = r;
        c.font = font;
    }
    // A reference into the cache, filled only once the face is complete. After a failure it stays
    // null and the next call tries again.
    SDL_Texture*& face = c.faces[static_cast<std::size_t>(card)];
    if (face) return face;
    SDL_Texture* made = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, sl::kCardW, sl::kCardH);
    if (!made) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    // Changing the target can reset the clip, so it is read first and set again at the end. The
    // flag tells no clip apart from a rectangle, as null is what turns clipping off.
    SDL_Rect clip;
    const SDL_bool clipped = SDL_RenderIsClipEnabled(r);
    SDL_RenderGetClipRect(r, &clip);
    // The texture is not in the cache yet, so it must be destroyed here or it would leak.
    if (SDL_SetRenderTarget(r, made) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    // The face is painted from 0, 0 of its own texture, where a clip meant for the table could cut
    // it.
    SDL_RenderSetClipRect(r, nullptr);
    // Every pixel of a face is opaque: the copy replaces what is under it.
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
    {
        const KeepNoNewTexts dropCharacter(text);
        cards::drawCardFace(r, text, cards::cardGlyph52(card), sl::inkOf(card), 0, 0, sl::kCardW, sl::kCardH, false,
                            false);
        // Still inside the block, so the character's textures are destroyed only after the face is
        // finished and the target is back.
        SDL_SetRenderTarget(r, previous);
    }
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
    face = made;
    return face;
}
}  // namespace

// A null renderer drops whatever is held; one that the cache does not belong to changes nothing.
// Textures must go before their renderer does, which is why this serves as the hook.
void forgetSolitaireFaces(SDL_Renderer* r) {
    FaceCache& c = faceCache();
    if (!r || c.renderer == r) releaseFaces(c);
}

// Selected cards look different and are painted each time, as are those for which cachedFace gives
// null. Both ways use the same glyph, ink and size, so the two look alike.
void drawSolitaireFace(SDL_Renderer* r, TextCache& text, int card, int x, int y, bool selected) {
    if (SDL_Texture* face = selected ? nullptr : cachedFace(r, text, card)) {
        copyOpaque(r, face, SDL_Rect{0, 0, sl::kCardW, sl::kCardH}, SDL_Rect{x, y, sl::kCardW, sl::kCardH});
        return;
    }
    cards::drawCardFace(r, text, cards::cardGlyph52(card), sl::inkOf(card), x, y, sl::kCardW, sl::kCardH, selected,
                        selected);
}

SolitaireScreen::SolitaireScreen(const MiniGameContext& context, const char* errorPrefix)
    : CardTableScreen(context), errorPrefix_(errorPrefix) {
    baseSeed_ = contextSeed(context);
}

// When the table is not ready nothing is dealt. newDeal is virtual, so the derived game's own deal
// runs here.
bool SolitaireScreen::init(std::string* error) {
    if (!fullTableReady(errorPrefix_, error)) return false;
    newDeal();
    return true;
}

std::string SolitaireScreen::debugState() const {
    return lookupText(phase_ == 1 ? "ui.pyramid.status.cleared" : "ui.doudizhu.status.playing");
}

// The rules come first because they can lie over the result panel; closing them brings back the
// keys of the phase underneath.
const KeyTable* SolitaireScreen::keyTable() const {
    if (rulesOpen_) return &closeRulesKeys_;
    return phase_ == 1 ? &resultKeys_ : &playKeys_;
}

// Deals from one base lie 7919 apart, wrapping at 32 bits: base 5 and k 2 give 15843. A sum of
// zero becomes 1, so the result is never 0.
std::uint32_t SolitaireScreen::dealSeed(std::uint32_t base, int k) {
    const std::uint32_t s = static_cast<std::uint32_t>(k) * 7919u + base;
    return s == 0 ? 1u : s;
}

// The seed is taken before the count goes up, so each call moves on to the next deal. Clearing
// phase_ and the ticks ends a result panel, and clearing the tip keeps an old message off the new
// table.
std::uint32_t SolitaireScreen::startDeal() {
    const std::uint32_t seed = dealSeed(baseSeed_, dealCount_);
    ++dealCount_;
    phase_ = 0;
    quitRequested_ = false;
    // won_ stays: a redeal after a win must not take the win back.
    winTick_ = 0;
    tipTick_ = 0;
    tip_.clear();
    playSound(context_, "ddzDeal");
    return seed;
}

void SolitaireScreen::say(const std::string& text) {
    tip_ = text;
    tipTick_ = ticks();
}

std::string SolitaireScreen::shownMessage() const {
    return !tip_.empty() && ticks() - tipTick_ < kMessageMs ? tip_ : std::string();
}

// Switching phase_ hands input to the result keys, and the tick starts the wait that redealDue
// measures.
void SolitaireScreen::enterWon() {
    phase_ = 1;
    won_ = true;
    winTick_ = ticks();
    playSound(context_, "winSoft");
}

// Stays true from the moment the wait is over until startDeal resets phase_. A wish to quit stops
// the redeal. now has to come from the same clock as ticks().
bool SolitaireScreen::redealDue(std::uint32_t now) const {
    return phase_ == 1 && !quitRequested_ && now - winTick_ >= sl::kRedealMs;
}

// The top bar has the first say. A tap it does not take, even one between its buttons, goes on to
// the game's hitTest.
void SolitaireScreen::tapTable(const input::Event& e) {
    if (!tapSolitaireTopBar(e, context_.width, rulesOpen_, [this] { newDeal(); }, quitRequested_)) hitTest(e.x, e.y);
}

// The caller sets the words and the focus, pick and drop callbacks; the others are filled in here
// and replace anything already in them. They call virtual methods when a key arrives, so a game's
// overrides of tapTable, confirmFocus and focusActs take part.
void SolitaireScreen::buildTableKeys(SolitairePlay play, const char* endKey) {
    endKey_ = endKey;
    const auto quit = [this] { quitRequested_ = true; };
    play.tap = [this](const input::Event& e) { tapTable(e); };
    play.confirm = [this] { confirmFocus(); };
    play.confirmActs = [this] { return focusActs(); };
    play.quit = quit;
    play.openRules = [this] { rulesOpen_ = true; };
    addSolitairePlayRows(playKeys_, play);
    addSolitaireResultRows(resultKeys_, [this] { newDeal(); }, quit, endKey);
    cards::addRulesCloseRows(closeRulesKeys_, [this] { rulesOpen_ = false; }, {input::Start, input::Help});
}

// A message takes the place of the key list while it lasts. After a win the list is left out,
// since the result panel shows its own.
void SolitaireScreen::drawFoot(SDL_Renderer* r, TextCache& text, int w, int h, const KeyTable& keys) const {
    // The rules page lists its own keys; the foot would show half cut under
    // its panel's edge.
    if (rulesOpen_) return;
    const std::string message = shownMessage();
    if (!message.empty())
        drawTextInRectFitted(r, text, message, solitaireHintRect(w, h), sl::kMuted, 18, 12);
    else if (phase_ == 0)
        cards::drawKeyHint(r, text, keys, solitaireHintRect(w, h), sl::kMuted, 18);
}

// Meant to come after the table is painted, as both panels cover it.
void SolitaireScreen::drawPanels(SDL_Renderer* r, TextCache& text, int w, int h, bool resultShown,
                                 const char* statusKey, int moves, std::initializer_list<const char*> ruleKeys) const {
    if (resultShown) drawSolitaireResult(r, text, w, h, statusKey, endKey_, moves, resultKeys_);
    // Last: the rules open over the result panel too.
    if (rulesOpen_) drawSolitaireRules(r, text, w, h, ruleKeys, closeRulesKeys_);
}

void drawSolitaireResult(SDL_Renderer* r, TextCache& text, int w, int h, const char* statusKey, const char* endKey,
                         int moves, const KeyTable& keys) {
    drawSolitaireResultText(r, text, w, h, lookupText(statusKey), endKey, moves, keys);
}

// Takes finished text, for games whose result line holds numbers; drawSolitaireResult is the way
// in for a plain key.
void drawSolitaireResultText(SDL_Renderer* r, TextCache& text, int w, int h, const std::string& status,
                             const char* endKey, int moves, const KeyTable& keys) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    fillRect(r, 0, 0, w, h, 0xc3000000);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // At a width of 1280 this is 360, which is where solitaireResultButton puts its first button;
    // the buttons do not follow w.
    const int px0 = (w - 560) / 2;
    fillRect(r, px0, 200, 560, 260, cards::palette::kPanelFill);
    strokeRect(r, px0, 200, 560, 260, cards::palette::kOutline);
    // The buttons straddle the panel's foot, the hint lies under it.
    const TextBox box(text, SDL_Rect{px0, 200, 560, 320});
    const int cx = px0 + 280;
    using cards::Anchor;
    cards::drawAnchoredText(r, text, lookupText("ui.chain_reaction.result.congrats"), cx, 240, sl::kGold, 32,
                            Anchor::Centre);
    // Lines the language decides stay inside the panel.
    drawTextInRectFitted(r, text, status, SDL_Rect{px0 + 16, 298, 528, 28}, sl::kLight, 20, 12);
    drawTextInRectFitted(r, text,
                         trFormat("ui.common.tpl.step_unit", lookupText("ui.bluff.label.total_prefix"),
                                  std::to_string(moves)),
                         SDL_Rect{px0 + 16, 332, 528, 28}, sl::kMuted, 20, 12);
    drawTextInRectFitted(r, text, lookupText("ui.bluff.toast.redeal_soon"), SDL_Rect{px0 + 16, 366, 528, 24},
                         sl::kMuted, 16, 12);
    drawButton(r, text, buttonOn(solitaireResultButton(0), lookupText("ui.common.action.again")), 24);
    drawButton(r, text, buttonOn(solitaireResultButton(1), lookupText(endKey)), 24);
    cards::drawKeyHint(r, text, keys, SDL_Rect{px0, 494, 560, 26}, sl::kMuted, 18);
}

// Used for painting and for taps, so the two cannot drift apart. Button 0 covers x 360 to 639 and
// button 1 x 640 to 919; from y 430 to 485 they cross the panel's lower edge at 460.
SDL_Rect solitaireResultButton(int index) { return SDL_Rect{360 + 280 * index, 430, 280, 56}; }

// The callbacks are copied into the rows, so the caller's may go away, but whatever they capture
// must live as long as the table. A tap outside both buttons does nothing.
void addSolitaireResultRows(KeyTable& keys, const std::function<void()>& again, const std::function<void()>& end,
                            const char* endKey) {
    keys.on(input::Tap, "",
            [again, end](const input::Event& e) {
                if (rectContains(solitaireResultButton(0), e.x, e.y))
                    again();
                else if (rectContains(solitaireResultButton(1), e.x, e.y))
                    end();
            })
        .on(input::Confirm, "ui.common.action.again", again)
        .on(input::Back, endKey, end)
        .on(input::Start, "", end);
}

void drawSolitaireSlot(SDL_Renderer* r, int x, int y, int w, int h) {
    fillRect(r, x, y, w, h, sl::kSlotFill);
    strokeRect(r, x, y, w, h, sl::kSlotLine);
}

// For a height of 720 this is y 686 to 713, with 40 left free on either side.
SDL_Rect solitaireHintRect(int w, int h) { return SDL_Rect{40, h - 34, w - 80, 28}; }

void drawPileCaption(SDL_Renderer* r, TextCache& text, const std::string& caption, int cx) {
    // The strip is 16 high: the tallest ink of both scripts ("Ag国") decides
    // the size and where the line sits, so every caption shares them.
    const SDL_Rect strip{cx - 120, 88, 240, 16};
    const char* probe = "Ag\xE5\x9B\xBD";
    // The size drops from 16 until the ink is at most 14 high, which leaves a pixel above and
    // below, or until the smallest readable size is reached.
    int size = 16, ix = 0, iy = 0, iw = 0, ih = 0;
    while (text.computeInkBounds(probe, size, ix, iy, iw, ih) && ih > strip.h - 2 && size > kMinReadableTextSize) --size;
    text.computeInkBounds(probe, size, ix, iy, iw, ih);
    const TextBox box(text, strip);
    // Taking iy off places the ink and not the text box: with ink 12 high starting 3 down, the
    // text goes to y 87 and its ink fills 90 to 101 of the strip.
    drawTextCentered(r, text, caption, cx, strip.y + (strip.h - ih) / 2 - iy, sl::kMuted, size);
}

// The keys are translated here, while extra holds finished lines, which follow them in the same
// section.
void drawSolitaireRules(SDL_Renderer* r, TextCache& text, int w, int h, std::initializer_list<const char*> lineKeys,
                        const KeyTable& keys, const std::vector<std::string>& extra) {
    RulesSection section;
    for (const char* key : lineKeys) section.lines.push_back(lookupText(key));
    section.lines.insert(section.lines.end(), extra.begin(), extra.end());
    drawRulesOverlay(r, text, w, h, lookupText("ui.common.action.rules"), {section}, keys.hint());
}

// Back drops a held pick and quits only when nothing is held, so leaving with a card picked takes
// two presses. The two Back rows exclude each other by their conditions, and the callbacks are
// copied, so play need not outlive the call.
void addSolitairePlayRows(KeyTable& keys, const SolitairePlay& play) {
    // Copies the test itself instead of referring to play, which may be gone when a key arrives.
    const auto notPicked = [picked = play.picked] { return !picked(); };
    // Confirm is named where it picks, places or turns; elsewhere it still
    // acts on the focus, which answers a refusal with its sound and reason.
    keys.on(input::Tap, play.pickWords, play.tap)
        .on(input::Confirm, play.pickWords, play.confirm, play.confirmActs)
        .orRefuse(play.confirm)
        .on(KeyInput(input::Move, MoveAxis::Horizontal), play.moveWords,
            [move = play.moveFocus](const input::Event& e) { move(e.dx); })
        .on(input::Back, "ui.common.action.cancel", play.drop, play.picked)
        .on(input::Back, "ui.common.action.quit", play.quit, notPicked)
        .on(input::Start, "", play.drop, play.picked)
        .on(input::Start, "", play.quit)
        .on(input::Help, "ui.common.action.rules", play.openRules)
        .on(input::PageNext, "", play.openRules);
}

// True means a button took the tap, and false leaves it to the caller. The first two buttons have
// fixed places and the last follows the right edge: at a width of 1280 it covers x 1112 to 1255,
// as wide as the others.
bool tapSolitaireTopBar(const input::Event& e, int width, const std::function<void()>& rules,
                        const std::function<void()>& restart, const std::function<void()>& quit) {
    if (!sl::in(e.y, 20, 71)) return false;
    if (sl::in(e.x, 804, 947))
        rules();
    else if (sl::in(e.x, 958, 1101))
        restart();
    else if (sl::in(e.x, width - 168, width - 25))
        quit();
    else
        return false;
    return true;
}

// For screens that keep flags: opening the rules and quitting are only noted, while restart runs
// at once.
bool tapSolitaireTopBar(const input::Event& e, int width, bool& rulesOpen, const std::function<void()>& restart,
                        bool& quitRequested) {
    return tapSolitaireTopBar(e, width, [&rulesOpen] { rulesOpen = true; }, restart,
                              [&quitRequested] { quitRequested = true; });
}

// Wraps at both ends: with 30 places, -1 from 0 gives 29 and +1 from 29 gives 0. places must be
// above zero, because it divides.
void stepSolitaireFocus(int& focus, int dx, int places, const MiniGameContext& context) {
    focus = ((focus + dx) % places + places) % places;
    MiniGameScreen::playSound(context, "cardClick");
}

}  // namespace ui

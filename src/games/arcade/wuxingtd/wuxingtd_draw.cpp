// Drawing of the tower defence screen: every frame from the game state.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/draw.h"
#include "app/text_audit.h"
#include "app/text_cache.h"
#include "games/arcade/arcade_colour.h"
#include "games/arcade/wuxingtd/wuxingtd_screen.h"
#include "minigame/minigame_draw.h"
#include "minigame/rules_overlay.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace wuxingtd {

// Centres the visible ink of the text, not its line box, whose uneven margins would push a glyph
// off the middle of its disc. The ink offset is subtracted as well as half the size: with cx 100,
// ink starting at 2 and 16 wide, the text is drawn at 90, so the ink covers 92..108.
void drawGlyphCentered(ui::TextCache& text, const std::string& s, float cx, float cy, std::uint32_t colour, int size) {
    int x = 0, y = 0, w = 0, h = 0;
    if (text.computeInkBounds(s.c_str(), size, x, y, w, h) && w > 0 && h > 0) {
        text.drawText(s, static_cast<int>(std::lround(cx - x - w / 2.0f)),
                      static_cast<int>(std::lround(cy - y - h / 2.0f)), colour, size);
        return;
    }
    // Text without ink, such as a blank, or a failed lookup falls back to the measured box, which
    // replaces w and h.
    text.measureText(s, size, w, h);
    text.drawText(s, static_cast<int>(std::lround(cx - w / 2.0f)), static_cast<int>(std::lround(cy - h / 2.0f)),
                  colour, size);
}

}  // namespace wuxingtd

namespace ui {
namespace {

using wuxingtd::elementColor;

// Red sits in the lowest byte and alpha in the highest, so the hex colours in this code read
// alpha, blue, green, red: rgba(27, 32, 38) equals 0xff26201b. Writing a literal as red first
// would swap red and blue.
constexpr std::uint32_t rgba(int r, int g, int b, int a = 255) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(b) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(r);
}

constexpr std::uint32_t kBackdrop = 0xff1c1510;

void disc(SDL_Renderer* r, float x, float y, float radius, std::uint32_t colour) {
    drawCircle(r, x, y, radius, colour, true);
}

void ring(SDL_Renderer* r, float x, float y, float radius, std::uint32_t colour) {
    drawCircle(r, x, y, radius, colour, false, 1.0f);
}

// Rounds halves away from zero, 2.5 to 3 and -2.5 to -3, where a plain cast would pull each
// coordinate towards zero.
int iround(float v) { return static_cast<int>(std::lround(v)); }

// A beast's face as the player's script writes it: Traditional Chinese
// draws 馬, 龜, 鱷 and 獅, as its rules and hint name them.
std::string pieceFace(const std::string& glyph) {
    if (currentLanguage() != "zh_tw") return glyph;
    static const std::pair<const char*, const char*> kTraditional[] = {
        {"马", "馬"}, {"龟", "龜"}, {"鳄", "鱷"}, {"狮", "獅"}};
    // Compares whole strings, so only a glyph that is exactly one of the four changes; the rest
    // come back as they are.
    for (const auto& [plain, face] : kTraditional)
        if (glyph == plain) return face;
    return glyph;
}

// One of the five elements in words ("金", "Metal"); the board's discs keep the glyph.
// Element indices 0..4 (metal, wood, water, fire, earth); tr caches the lookups.
constexpr const char* kElementKeys[] = {"ui.wuxing_td.element.0", "ui.wuxing_td.element.1", "ui.wuxing_td.element.2",
                                        "ui.wuxing_td.element.3", "ui.wuxing_td.element.4"};
constexpr const char* kTowerDescKeys[] = {"ui.wuxing_td.tower_desc.0", "ui.wuxing_td.tower_desc.1",
                                          "ui.wuxing_td.tower_desc.2", "ui.wuxing_td.tower_desc.3",
                                          "ui.wuxing_td.tower_desc.4"};

// The clamp keeps the table lookup in bounds: -1 reads as metal, 7 as earth.
std::string elementWord(int element) { return tr(kElementKeys[std::clamp(element, 0, 4)]); }

std::string towerName(int element) { return trFormat("ui.wuxing_td.tower_name", elementWord(element)); }

std::string towerDescription(int element) { return tr(kTowerDescKeys[std::clamp(element, 0, 4)]); }

// Draws a road in layers: a row of overlapping discs for the rim, a second for the surface, dashes
// along the middle, then the start and camp markers. Each layer is finished along the whole path
// before the next one begins.
void drawPath(SDL_Renderer* r, TextCache& text, const wuxingtd::Path& path) {
    std::vector<SDL_Point> samples;
    for (std::size_t i = 1; i < path.points.size(); ++i) {
        const wuxingtd::PointF a = path.points[i - 1], b = path.points[i];
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        // Samples lie about 6 apart: a stretch of 62 gives 10 steps of 6.2. A stretch shorter than
        // 12 gets a single step, and since j is at least 1 the division below holds even for two
        // equal points.
        int j = static_cast<int>(len / 6.0f);
        if (j < 2) j = 1;
        // Only the first stretch includes its own start; later ones begin at 1, because their
        // start is the end point already sampled.
        for (int k = i == 1 ? 0 : 1; k <= j; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(j);
            samples.push_back(SDL_Point{iround(a.x + f * (b.x - a.x)), iround(a.y + f * (b.y - a.y))});
        }
    }
    // Both passes are needed. Drawn together, the wide disc of the next sample would cover the
    // surface of the one before; apart, they leave a rim 5 wide along both sides.
    for (const SDL_Point& p : samples) disc(r, static_cast<float>(p.x), static_cast<float>(p.y), 20, 0xff20262c);
    for (const SDL_Point& p : samples) disc(r, static_cast<float>(p.x), static_cast<float>(p.y), 15, 0xff313f4a);
    const std::uint32_t dash = rgba(150, 130, 92);
    for (std::size_t i = 1; i < path.points.size(); ++i) {
        const wuxingtd::PointF a = path.points[i - 1], b = path.points[i];
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        // Points closer than 1 have no room for a dash, and a length of zero would break the
        // division that makes the unit vector.
        if (len < 1) continue;
        const float ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
        // Dashes are 8 long with gaps of 10, and the pattern restarts at 4 on each stretch. The
        // test on s + 8 stops a dash from running past the corner: a length of 62 gets dashes at
        // 4, 22 and 40, as one at 58 would end at 66.
        for (float s = 4; s + 8 <= len; s += 18) {
            const int x1 = iround(a.x + ux * s), y1 = iround(a.y + uy * s);
            const int x2 = iround(a.x + ux * (s + 8)), y2 = iround(a.y + uy * (s + 8));
            // Two lines one unit apart make the dash thicker.
            drawLine(r, x1, y1, x2, y2, dash);
            drawLine(r, x1, y1 + 1, x2, y2 + 1, dash);
        }
    }
    // front() and back() need at least one point. The loops above simply do nothing on an empty
    // path.
    if (path.points.empty()) return;
    const wuxingtd::PointF start = path.points.front(), camp = path.points.back();
    // The markers belong to the map: the pieces walk over them.
    const TextRoleScope mapMarks(TextRole::Artwork);
    disc(r, start.x, start.y, 17, 0xff3b3b7a);
    wuxingtd::drawGlyphCentered(text, tr("ui.wuxing_td.marker.start"), start.x, start.y, theme::white, 15);
    disc(r, camp.x, camp.y, 24, 0xff4e6f2f);
    wuxingtd::drawGlyphCentered(text, tr("ui.wuxing_td.marker.camp"), camp.x, camp.y, theme::white, 22);
}

}  // namespace

// Paints back to front, so the order of calls decides what covers what: the build menu lies over
// the board and side panel, the overlays over those, and the rules page over everything.
void WuxingTdGame::render(SDL_Renderer* renderer, TextCache& text, int width, int height) {
    fillRect(renderer, 0, 0, width, height, kBackdrop);
    drawTitleBar(renderer, text, width, contextGameName(context_, "wuxingTd"), tr("ui.wuxing_td.subtitle"));
    drawBoard(renderer, text);
    drawHud(renderer, text);
    if (game_.buildMenuOpen) drawBuildMenu(renderer, text);
    // Below the board: the play hint, then what the keys do now, drawn over
    // the level select and the end overlay whose keys it names (the rules
    // page has a footer of its own).
    if (!rulesOpen_)
        drawTextInRectFitted(renderer, text, tr("ui.wuxing_td.hint"),
                             SDL_Rect{16, height - 56, width - 32, 24}, theme::textDim, 16, 12);
    // The level select takes precedence: while it shows, the end overlay is not drawn even if the
    // game is over.
    if (levelSelectShown_)
        drawLevelSelect(renderer, text, width, height);
    else if (gameOver_)
        drawEndOverlay(renderer, text, width, height);
    if (!rulesOpen_)
        drawTextInRectFitted(renderer, text, keyTable()->hint(), SDL_Rect{16, height - 30, width - 32, 24},
                             theme::textDim, 16, 12);
    if (rulesOpen_) {
        // The rules name the pieces by the faces they wear on the board.
        std::vector<std::string> faces;
        // Flattens the rows of enemy glyphs into one list.
        for (const auto& row : wuxingtd::enemyGlyphs) faces.insert(faces.end(), row.begin(), row.end());
        // The scope has to outlive the call below, so it shares the block with it; it ends with
        // the block and later text is not affected.
        const TextRoleScope pieceFaces(std::move(faces));
        drawRulesOverlay(renderer, text, width, height, contextGameName(context_, "wuxingTd"),
                         {RulesSection{"", rulesLines()}}, rulesKeys_.hint());
    }
}

// The order matters: drawHud() shows the first line alone in the side panel, so the element cycle
// has to stay in front.
std::vector<std::string> WuxingTdGame::rulesLines() {
    return {tr("ui.wuxing_td.rules.counters"), tr("ui.wuxing_td.rules.pieces"), tr("ui.wuxing_td.rules.phantom"),
            tr("ui.wuxing_td.rules.turtle"), tr("ui.wuxing_td.rules.rabbit")};
}

// Draws the cached map first, then what lies on the ground (range, patches, the chosen cell), then
// towers, wave rings, turtle auras and enemies, and last the beams, bolts, particles and texts.
// Moving a loop changes what hides what.
void WuxingTdGame::drawBoard(SDL_Renderer* r, TextCache& text) {
    using namespace wuxingtd;
    const Game& g = game_;
    // The map stays put through a level: painted once per set of paths and
    // copied (the grid's last lines lie one unit past the board).
    std::string key;
    // The key is made of the raw bytes of the points, so a change to one coordinate gives a new
    // key and a fresh painting. The bar after each path marks where it ends, so the same points
    // split differently do not look alike. Anything else the painting comes to depend on has to
    // join the key.
    for (const Path& path : g.paths) {
        key.append(reinterpret_cast<const char*>(path.points.data()), path.points.size() * sizeof(PointF));
        key += '|';
    }
    mapLayer_.draw(r, SDL_Rect{kBoardX, kBoardY, kBoardW + 1, kBoardH + 1}, key, [&] {
        fillRect(r, kBoardX, kBoardY, kBoardW, kBoardH, kBackdrop);
        const std::uint32_t grid = rgba(27, 32, 38);
        // Counting up to and including the last index draws one line more than there are cells,
        // which closes the far edge.
        for (int c = 0; c <= kBoardCols; ++c)
            drawLine(r, kBoardX + kCell * c, kBoardY, kBoardX + kCell * c, kBoardY + kBoardH, grid);
        for (int row = 0; row <= kBoardRows; ++row)
            drawLine(r, kBoardX, kBoardY + kCell * row, kBoardX + kBoardW, kBoardY + kCell * row, grid);
        for (const Path& path : g.paths) drawPath(r, text, path);
    });

    if (const Tower* t = findTower(g, g.selectedTower)) {
        // The range stays on the board, clear of the side panel.
        const float range = std::trunc(towerStats(t->element, t->level).range);
        const SDL_Rect board{kBoardX, kBoardY, kBoardW, kBoardH};
        // The clip stays on the renderer until it is lifted, so the nullptr call after the rings
        // is needed or everything drawn later would be cut to the board too.
        SDL_RenderSetClipRect(r, &board);
        ring(r, t->x, t->y, range, 0x10ffffff);
        ring(r, t->x, t->y, range, elementColor(t->element));
        SDL_RenderSetClipRect(r, nullptr);
    }
    for (const Patch& p : g.patches) {
        // Runs from 1 when the patch is fresh to 0 when its time is up; the max holds it at 0
        // should the time fall below.
        const float f = std::max(0.0f, p.timeLeft / p.duration);
        // The fill fades from alpha 77 to 26 and the rim from 192 to 64, so both remain visible to
        // the end. The inner ring shrinks from 0.75 to 0.35 of the radius and fades out fully.
        disc(r, p.x, p.y, p.radius, withAlpha(0xff5b9ac7, static_cast<int>(51 * f + 26)));
        ring(r, p.x, p.y, p.radius, withAlpha(0xff78b2d6, static_cast<int>(128 * f + 64)));
        ring(r, p.x, p.y, std::trunc((0.4f * f + 0.35f) * p.radius), withAlpha(0xff345878, static_cast<int>(90 * f)));
    }
    // A negative column means no cell is chosen. Cells repeat every 62 units and the frame is 58
    // wide, so column 2 starts at 156 and neighbouring frames would stand 4 apart.
    if (g.buildMenuOpen && g.buildCell.col >= 0)
        strokeRect(r, 62 * g.buildCell.col + 32, 62 * g.buildCell.row + 98, 58, 58, rgba(255, 216, 107));
    for (const Tower& t : g.towers) {
        const std::uint32_t c = elementColor(t.element);
        disc(r, t.x, t.y, 20, 0xff2b2016);
        ring(r, t.x, t.y, 20, c);
        {
            // The inner braces end the artwork role straight after the glyph, so it does not
            // extend to text drawn later.
            const TextRoleScope face(TextRole::Artwork);
            drawGlyphCentered(text, elementGlyph(t.element), t.x, t.y, c, 20);
        }
        // One dot per level, growing to the right: level 1 has a dot at x - 12, level 2 adds one
        // at x, level 3 one at x + 12.
        for (int i = 0; i < t.level; ++i) disc(r, t.x - 12 + 12.0f * i, t.y + 24, 2, 0xff6bd8ff);
    }
    for (const WaveRing& w : g.rings) {
        // Fades from alpha 220 at radius 0 to 40 at the full radius, and stays at 40 beyond it.
        const int alpha = static_cast<int>(std::max(0.0f, 1.0f - w.radius / w.maxRadius) * 180 + 40);
        const std::uint32_t c = withAlpha(elementColor(w.element), alpha);
        // Point k of 48 around the ring. The sine pushes the radius in and out by up to 3, six
        // times per turn, so a ring of radius 50 waves between 47 and 53; the phase shifts the
        // waves around it.
        auto at = [&](int k) {
            const float th = 6.28318f * static_cast<float>(k) / 48.0f;
            const float rad = w.radius + 3 * std::sin(6 * th + w.phase);
            return SDL_Point{iround(w.x + rad * std::cos(th)), iround(w.y + rad * std::sin(th))};
        };
        for (int k = 0; k < 48; ++k) {
            // The last line runs from point 47 to point 48, a full turn, which closes the ring.
            const SDL_Point a = at(k), b = at(k + 1);
            drawLine(r, a.x, a.y, b.x, b.y, c);
        }
    }
    // Turtle auras, kept inside the board.
    const SDL_Rect clip{kBoardX, kBoardY, kBoardW, kBoardH};
    // The clip is set at the first turtle and lifted only if one was found, so a board without
    // turtles leaves the renderer's clip alone.
    bool clipped = false;
    for (const Enemy& e : g.enemies) {
        if (e.kind != kTurtle) continue;
        if (!clipped) {
            SDL_RenderSetClipRect(r, &clip);
            clipped = true;
        }
        disc(r, e.x, e.y, 96, withAlpha(0xff5b9ac7, 30));
        // Dots at 0, 14 and so on to 350 degrees, 26 in all, on the edge of the aura; the last gap
        // is 10 degrees.
        for (int deg = 0; deg < 360; deg += 14) {
            const float a = static_cast<float>(deg) * 3.14159265f / 180.0f;
            disc(r, e.x + 96 * std::cos(a), e.y + 96 * std::sin(a), 2, withAlpha(0xff5b9ac7, 170));
        }
    }
    if (clipped) SDL_RenderSetClipRect(r, nullptr);

    // A pass of its own after the auras, so no aura tints an enemy drawn earlier.
    for (const Enemy& e : g.enemies) {
        // A phantom is seen only while now is below revealedUntil: with 5000 it shows at 4999 and
        // is hidden again at 5000. Hidden, it gets the same greys whatever its element, so the
        // colour does not give it away.
        const bool hidden = e.kind == kPhantom && g.now >= e.revealedUntil;
        const std::uint32_t outline = hidden ? 0xffada093 : elementColor(e.element);
        const std::uint32_t glyph = hidden ? 0xffd2c8be : elementColor(e.element);
        const int rad = static_cast<int>(e.radius);
        disc(r, e.x, e.y, e.radius, 0xff18202a);
        ring(r, e.x, e.y, e.radius, outline);
        {
            const TextRoleScope face(TextRole::Artwork);
            drawGlyphCentered(text, pieceFace(e.name), e.x, e.y, glyph, rad + 4);
        }
        // The bar is as wide as the enemy and sits 8 above its top: radius 14 at x 200 covers
        // 186..214. Positions are cut to whole units once, so the black back and the coloured part
        // line up.
        const int w = static_cast<int>(2 * e.radius);
        const int half = w / 2;
        const int ex = static_cast<int>(e.x), ey = static_cast<int>(e.y);
        fillRect(r, ex - half, ey - rad - 8, w, 4, 0xff000000);
        // An enemy without maximum health gets an empty bar instead of a division by zero, and
        // health below zero counts as none.
        const float frac = e.maxHp > 0 ? std::max(0.0f, e.hp / e.maxHp) : 0.0f;
        // The min keeps the filling inside its back when health exceeds the maximum. Health 30 of
        // 60 fills 14 of 28 units in green; at 0.4 or less the bar turns red.
        fillRect(r, ex - half, ey - rad - 8, static_cast<int>(std::min(1.0f, frac) * static_cast<float>(w)), 4,
                 frac > 0.4f ? rgba(123, 216, 143) : rgba(224, 106, 106));
        if (e.slowUntil > g.now) ring(r, e.x, e.y, static_cast<float>(rad + 3), 0xffffc87f);
        if (e.shield > 0) {
            fillRect(r, ex - half, ey - rad - 13, w, 3, 0xff000000);
            // The shield bar lies 5 above the health bar and measures against a fixed 60: a shield
            // of 30 fills half, and 90 looks the same as 60.
            fillRect(r, ex - half, ey - rad - 13, static_cast<int>(std::min(e.shield / 60.0f, 1.0f) * static_cast<float>(w)),
                     3, rgba(199, 154, 91));
        }
        if (e.kind == kPhantom) {
            // A hidden phantom wears 30 faint dots, a revealed one 15 stronger dots in its
            // element's colour, since the dots reuse the outline colour.
            const int stepDeg = hidden ? 12 : 24;
            const std::uint32_t dot = withAlpha(outline, hidden ? 120 : 200);
            for (int deg = 0; deg < 360; deg += stepDeg) {
                const float a = static_cast<float>(deg) * 3.14159265f / 180.0f;
                disc(r, e.x + (rad + 6) * std::cos(a), e.y + (rad + 6) * std::sin(a), 1, dot);
            }
        }
    }
    // Only fire towers draw a beam, and a negative targetId means no target. The tower keeps an
    // id, not a pointer, so the enemy is looked up each frame and a target that is dead or gone
    // from the list gets no beam.
    for (const Tower& t : g.towers) {
        if (t.element != kFire || t.targetId < 0) continue;
        for (const Enemy& e : g.enemies) {
            if (e.id != t.targetId || e.dead) continue;
            drawLine(r, iround(t.x), iround(t.y - 6), iround(e.x), iround(e.y), rgba(240, 106, 58, 220));
            drawLine(r, iround(t.x), iround(t.y - 6), iround(e.x), iround(e.y), rgba(255, 190, 110, 140));
            disc(r, e.x, e.y, 5, 0xff66b0ff);
        }
    }
    for (const Projectile& b : g.bolts) {
        // The position is the middle of the bolt, which reaches 5 both ways along its angle.
        const float dx = 5 * std::cos(b.angle), dy = 5 * std::sin(b.angle);
        drawLine(r, iround(b.x - dx), iround(b.y - dy), iround(b.x + dx), iround(b.y + dy), elementColor(b.element));
    }
    for (const Particle& p : g.particles) {
        // Life is taken as a share of the particle's own maximum, so half its life gives alpha
        // 127. The clamp holds the value within one byte before withAlpha takes it.
        const int alpha = static_cast<int>(std::clamp(p.life * 255.0f / p.maxLife, 0.0f, 255.0f));
        disc(r, p.x, p.y, std::trunc(p.size), withAlpha(p.colour, alpha));
    }
    // Faded as a whole: one texture per text through its life, where a
    // colour per fade step would leave a texture per step in the cache.
    for (const FloatingText& t : g.texts) {
        const int alpha = static_cast<int>(std::clamp(t.life * 255.0f / t.maxLife, 0.0f, 255.0f));
        // With a key, the text is the value put into the translated template; without one it is
        // shown as it stands.
        const std::string shown = t.key.empty() ? t.text : trFormat(t.key.c_str(), t.text);
        int w = 0, h = 0;
        text.measureText(shown, 13, w, h);
        text.drawTextFaded(shown, iround(t.x) - w / 2, iround(t.y - 8), t.colour, 13, alpha);
    }
}

void WuxingTdGame::drawHud(SDL_Renderer* r, TextCache& text) {
    using namespace wuxingtd;
    const Game& g = game_;
    fillRect(r, 902, 90, 360, 572, theme::panel);
    fillRect(r, 902, 90, 360, 2, theme::border);
    fillRect(r, 902, 660, 360, 2, theme::border);
    fillRect(r, 902, 92, 2, 568, theme::border);
    fillRect(r, 1260, 92, 2, 568, theme::border);

    // Endless play has no last wave to count towards: wave 7 reads "7∞", against "7/20" in a level
    // of 20 waves.
    const std::string waveText = g.endless ? std::to_string(g.wave) + "∞"
                                           : std::to_string(g.wave) + "/" + std::to_string(g.waveCount);
    const struct {
        const char* label;
        std::string value;
        std::uint32_t colour;
    } stats[] = {{tr("ui.wuxing_td.stat.gold"), std::to_string(g.gold), 0xff6bd8ff},
                 {tr("ui.wuxing_td.stat.lives"), std::to_string(g.lives), 0xff8a8aff},
                 {tr("ui.wuxing_td.stat.wave"), waveText, 0xffffd08f},
                 {tr("ui.wuxing_td.stat.merit"), std::to_string(g.merit), 0xffa8f0b6}};
    // Four columns 82 apart, from 918 to 1164; a fifth entry would need both this bound and the
    // spacing changed.
    for (int i = 0; i < 4; ++i) {
        const int x = 918 + 82 * i;
        text.drawText(stats[i].label, x, 102, theme::textDim, 12);
        text.drawText(stats[i].value, x, 120, stats[i].colour, 18);
    }

    text.drawText(tr("ui.wuxing_td.towers_title"), 918, 143, theme::text, 13);
    // The row number is also the element index, so the order of towerTable has to match that of
    // the names and colours. Rows are 34 high and 37 apart, the last ending at 350.
    for (int i = 0; i < 5; ++i) {
        const int y = 168 + 37 * i;
        const TowerType& base = towerTable[static_cast<std::size_t>(i)];
        fillRect(r, 918, y, 324, 34, 0xff2b2016);
        strokeRect(r, 918, y, 324, 34, 0xff4a3a2c);
        disc(r, 936, static_cast<float>(y + 17), 11, elementColor(i));
        {
            const TextRoleScope face(TextRole::Artwork);
            drawGlyphCentered(text, elementGlyph(i), 936, static_cast<float>(y + 17), kBackdrop, 13);
        }
        text.drawText(towerName(i) + "  " + std::to_string(base.cost) + "  " + towerDescription(i), 956, y + 10,
                      theme::text, 13);
    }

    fillRect(r, kTowerPanel.x, kTowerPanel.y, kTowerPanel.w, kTowerPanel.h, 0xff30241b);
    strokeSdlRect(r, kTowerPanel, 0xff554133);
    if (const Tower* t = findTower(g, g.selectedTower)) {
        const TowerStats s = towerStats(t->element, t->level);
        text.drawText(towerName(t->element) + " Lv." + std::to_string(t->level), 926, 366,
                      elementColor(t->element), 15);
        text.drawText(trFormat("ui.wuxing_td.tower_stats", std::to_string(std::lround(s.damage)),
                               std::to_string(std::lround(s.range))),
                      926, 386, theme::textDim, 12);
        // At the highest level there is no next price, so the upgrade button is left out
        // altogether. Below it the button is disabled while gold is short; gold equal to the price
        // is enough.
        if (t->level < kMaxTowerLevel) {
            const int cost = upgradeCost(t->element, t->level);
            drawButton(r, text, buttonOn(kUpgradeButton, trFormat("ui.wuxing_td.upgrade", std::to_string(cost)), 0xff4e6f2f, g.gold < cost),
                       13);
        }
        // The refund is worked out from everything invested in the tower, not from its base price.
        drawButton(r, text, buttonOn(kSellButton, trFormat("ui.wuxing_td.sell", std::to_string(sellRefund(t->invested))), 0xff3b3b7a),
                   13);
    } else {
        text.drawText(tr("ui.wuxing_td.no_tower"), 926, 392, theme::textDim, 13);
    }

    std::string waveLabel = tr("ui.wuxing_td.wave_start");
    bool waveDisabled = false;
    // The order of these tests counts. A decided game comes first and disables the button under
    // its start label, even if a wave is still marked as running. A running wave that allows no
    // new one says so, and one that does offers the early call with its bonus. Otherwise the plain
    // start label stays.
    if (g.state == kWon || g.state == kLost) {
        waveDisabled = true;
    } else if (g.waveRunning && !canStartWave(g)) {
        waveLabel = tr("ui.wuxing_td.wave_fighting");
        waveDisabled = true;
    } else if (g.waveRunning) {
        waveLabel = trFormat("ui.wuxing_td.wave_early", std::to_string(earlyCallBonus(g)));
    }
    drawButton(r, text, buttonOn(kWaveButton, waveLabel, 0xff2c6a8a, waveDisabled), 16);
    // The label names what a press will do, so a paused game offers to resume.
    drawButton(r, text, buttonOn(kPauseButton, tr(g.paused ? "ui.wuxing_td.resume" : "ui.wuxing_td.pause"), 0xff554133), 14);
    drawButton(r, text, buttonOn(kSpeedButton, std::to_string(g.speed) + "×", 0xff554133), 14);
    drawButton(r, text, buttonOn(kRestartButton, tr("ui.wuxing_td.restart"), 0xff554133), 14);
    drawButton(r, text, buttonOn(kLevelButton, tr("ui.wuxing_td.levels"), 0xff554133), 14);

    // Below the buttons the five-element cycle; the whole rules are a page
    // of their own.
    drawTextInRectFitted(r, text, rulesLines().front(), SDL_Rect{918, 560, 324, 96}, theme::textDim, 14, 11, false);
}

void WuxingTdGame::drawBuildMenu(SDL_Renderer* r, TextCache& text) {
    using namespace wuxingtd;
    // The menu can be marked open without a cell chosen; there is then nothing to build on and
    // nothing is drawn.
    if (game_.buildCell.col < 0 || game_.buildCell.row < 0) return;
    const SDL_Rect m = buildMenuRect();
    fillSdlRect(r, m, 0xff261c14);
    strokeSdlRect(r, m, 0xff355a6b);
    drawTextCentered(r, text, tr("ui.wuxing_td.build_title"), m.x + m.w / 2, m.y + 7, 0xffb8d9e8, 13);
    for (int i = 0; i < 5; ++i) {
        const TowerType& base = towerTable[static_cast<std::size_t>(i)];
        const std::string label = elementWord(i) + "  " + std::to_string(base.cost) + "  " + towerDescription(i);
        // The same test as for upgrades: a tower costing exactly the gold at hand can be chosen.
        drawButton(r, text, buttonOn(buildOptionRect(i), label, 0xff2e2218, game_.gold < base.cost), 13);
    }
}

namespace {
// The map's own name in Chinese; translated where the language files name it.
std::string mapName(int index, const wuxingtd::LevelMap& map) {
    const std::string key = "ui.wuxing_td.map." + std::to_string(index);
    // A lookup that finds nothing is recognised by getting the key itself back, such as
    // "ui.wuxing_td.map.2"; the map's built-in name is then used.
    const std::string shown = trString(key.c_str());
    return shown == key ? map.name : shown;
}
}  // namespace

void WuxingTdGame::drawLevelSelect(SDL_Renderer* r, TextCache& text, int width, int height) {
    // Alpha 235 leaves the board faintly visible behind the cards.
    fillRect(r, 0, 0, width, height, 0xeb120c08);
    drawTextCentered(r, text, tr("ui.wuxing_td.choose_level"), width / 2, 210, theme::accent, 34);
    const std::vector<wuxingtd::LevelMap>& maps = wuxingtd::levelMaps();
    // Cards 0 to 2 are the first three maps, so the list must hold at least that many; card 3
    // below is the endless game.
    for (int i = 0; i < 3; ++i) {
        const wuxingtd::LevelMap& map = maps[static_cast<std::size_t>(i)];
        drawButton(r, text, buttonOn(levelCard(i), trFormat("ui.wuxing_td.level_card", mapName(i, map), std::to_string(map.waves)),
                                      0xff30241b),
                   15);
    }
    drawButton(r, text, buttonOn(levelCard(3), tr("ui.wuxing_td.endless"), 0xff1b1b2a), 15);
    drawButton(r, text, buttonOn(kLevelExitButton, tr("ui.wuxing_td.exit"), 0xff2f2f5a), 15);
}

void WuxingTdGame::drawEndOverlay(SDL_Renderer* r, TextCache& text, int width, int height) {
    const EndButtons b = layoutEndButtons();
    fillRect(r, 0, 0, width, height, 0xdc120c08);
    // Any state other than won is announced as a loss, so this overlay is meant for a decided game
    // only.
    const bool wonGame = game_.state == wuxingtd::kWon;
    drawTextCentered(r, text, tr(wonGame ? "ui.wuxing_td.won" : "ui.wuxing_td.lost"), width / 2, 300, wonGame ? theme::accent : theme::bad,
                     44);
    drawTextCentered(r, text, trFormat("ui.wuxing_td.end_stats", std::to_string(game_.merit), std::to_string(game_.kills)),
                     width / 2, 360, theme::text, 18);
    drawButton(r, text, buttonOn(b.retry, tr("ui.wuxing_td.retry"), 0xff2c6a8a), 15);
    // A width of zero marks that there is no next button in the layout.
    if (b.next.w > 0) drawButton(r, text, buttonOn(b.next, tr("ui.wuxing_td.next"), 0xff4e6f2f), 15);
    drawButton(r, text, buttonOn(b.back, tr("ui.wuxing_td.back"), 0xff554133), 15);
    drawButton(r, text, buttonOn(b.exit, tr("ui.wuxing_td.exit"), 0xff2f2f5a), 15);
}

}  // namespace ui

#pragma once
// LianLianKan tile faces: one process-wide catalogue holding the mahjong
// tiles, the coloured character groups of minigame/lianliankan_text.json and
// the playing cards of the shared card table. A tile is an index into it; two
// tiles go together when their faces share a match key. Also the bookkeeping
// of the character groups met so far and the colour pick that keeps the
// groups of one board apart.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/records.h"

namespace cards {
struct CardTable;
}

namespace lianliankan {

// Face kinds.
enum FaceKind : int {
    kWan = 0,
    kTong = 1,
    kTiao = 2,
    kHonour = 3,
    kFlower = 4,
    kText = 5,
    kSpade = 6,
    kHeart = 7,
    kDiamond = 8,
    kClub = 9,
    kJoker = 10,
};

struct Face {
    int index = 0;
    std::string id;
    int kind = 0;
    std::string matchKey;
    std::string group;
    std::string label;
    std::string labelTrad;
    int codePoint = 0;
    std::array<std::uint8_t, 3> ink{0, 0, 0};
    int rank = 0;
};

struct FaceCatalog {
    std::vector<Face> faces;
    int textBegin = 42;
    int pokerBegin = 42;
    bool textLoaded = false;
    unsigned textGroupCount = 0;
    double minDeltaE = 20.0;
    int maxRedraws = 64;
    // Per face, a small number standing for its match key (equal keys, equal
    // numbers), so the path search compares ints.
    std::vector<int> matchIds;
    int matchIdCount = 0;
};

struct Lab {
    double l = 0, a = 0, b = 0;
};

// The process-wide catalogue, built on the first call.
const FaceCatalog& faceCatalog();
// The face at an index; outside the catalogue the fixed "wan1" fallback.
const Face& faceAt(int index);
// The match-key number of a face index (the fallback's for an outside index).
int matchIdAt(int index);
unsigned textGroupCount();
int textFaceCount();
// The card faces: 0 when the card table could not be read.
int pokerFaceCount();

// Building blocks of the catalogue, exposed for tests.
void buildMahjongFaces(FaceCatalog& catalog);
// Appends the text faces of a lianliankan_text.json text and reads its picker.
// A text that is empty, does not parse, is wrongly shaped or holds texts
// longer than a tile can show (more than 64 characters in a group, 4 in a
// head, 64 groups) adds nothing.
void addTextFaces(FaceCatalog& catalog, const std::string& text);
// Reads minigame/lianliankan_text.json from the data directory into the catalogue.
void loadTextFaces(FaceCatalog& catalog);
void buildPokerFaces(FaceCatalog& catalog, const cards::CardTable& table);
// Sets pokerBegin-independent bookkeeping (indices, match-key numbers).
void finishCatalog(FaceCatalog& catalog);
// A catalogue from a text document and a card table (null: no poker faces).
FaceCatalog buildCatalog(const std::string& textJson, const cards::CardTable* table);
// Tests: replaces the process-wide catalogue; resetFaceCatalogForTests
// makes the next use build it from the files again.
void setFaceCatalogForTests(FaceCatalog catalog);
void resetFaceCatalogForTests();

bool parseHexRgb(const std::string& text, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);
Lab rgbToLab(std::uint8_t r, std::uint8_t g, std::uint8_t b);
double colourDistance(const Lab& x, const Lab& y);
double minColourDistance(const std::vector<int>& selection, const std::vector<Lab>& labs);

// The character groups picked so far, in the order they were picked.
const std::vector<std::string>& pickedTextGroups();
void pickTextGroups(int wanted, core::CountedRng& rng);
void resetTextGroups();

// Chooses k of the G groups whose colours are given (1 <= k <= G).
std::vector<int> pickGroupsByColour(const std::vector<Lab>& colours, int k, const FaceCatalog& catalog,
                                    core::CountedRng& rng);

// One draw as the shuffles and picks take it.
inline std::uint32_t draw(core::CountedRng& rng) { return rng.below(0); }
// In-place shuffle, from the last entry down.
void shuffleInPlace(std::vector<int>& values, core::CountedRng& rng);
std::vector<int> shuffledCopy(const std::vector<int>& values, core::CountedRng& rng);

}  // namespace lianliankan

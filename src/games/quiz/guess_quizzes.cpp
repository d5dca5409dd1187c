/*
 * Turns two JSON documents into seeded questions with four options. Each draw filters its document
 * into a sorted pool, refuses when fewer than four entries remain, picks the solution and lets
 * buildFourOptions fetch the distractors through a lambda. Picks are indices into the pool, so a
 * seed repeats its question only while the filter and the sort order stay the same. A refused draw
 * sets the error key and leaves `out` as it was.
 */
#include "games/quiz/guess_quizzes.h"

#include <algorithm>
#include <set>

namespace quiz {
namespace {

// A missing member and one that is not a string both come back empty, which the filter below
// treats as unusable.
std::string textMember(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::vector<Figure> usableFigures(const nlohmann::json& bio) {
    std::vector<Figure> out;
    if (!bio.is_object()) return out;
    for (auto it = bio.begin(); it != bio.end(); ++it) {
        if (!it.value().is_object() || it.key().empty()) continue;
        Figure f{it.key(), textMember(it.value(), "bio"), textMember(it.value(), "gender")};
        if (textMember(it.value(), "history") != "史实" || f.bio.empty() || f.gender.empty()) continue;
        if (f.bio.find(f.name) != std::string::npos) continue;
        out.push_back(std::move(f));
    }
    std::sort(out.begin(), out.end(), [](const Figure& a, const Figure& b) { return a.name < b.name; });
    return out;
}

std::vector<Official> usableOfficials(const nlohmann::json& descriptions) {
    std::vector<Official> out;
    if (!descriptions.is_object()) return out;
    for (auto it = descriptions.begin(); it != descriptions.end(); ++it) {
        const nlohmann::json& v = it.value();
        // The order of the tests matters: v[0] is read only once v is known to be an array with
        // something in it.
        if (it.key().empty() || !v.is_array() || v.empty() || !v[0].is_string()) continue;
        std::string description = v[0].get<std::string>();
        if (description.empty()) continue;
        out.push_back(Official{it.key(), std::move(description)});
    }
    std::sort(out.begin(), out.end(), [](const Official& a, const Official& b) { return a.title < b.title; });
    return out;
}

namespace {

// The usable entries of a loaded data object, when there are four or more to
// ask among; else false with the key of what is missing.
template <class Entry>
bool askablePool(const nlohmann::json* data, std::vector<Entry> (*usable)(const nlohmann::json&),
                 const char* notLoadedKey, const char* notEnoughKey, std::vector<Entry>& pool,
                 std::string& errorKey) {
    if (!data || !data->is_object() || data->empty()) {
        errorKey = notLoadedKey;
        return false;
    }
    pool = usable(*data);
    // Four, for the answer and three others. The names are object keys and so distinct, which lets
    // buildFourOptions find enough of them.
    if (pool.size() < 4) {
        errorKey = notEnoughKey;
        return false;
    }
    return true;
}

}  // namespace

bool drawFigureQuestion(const nlohmann::json* bio, std::uint32_t seed, FigureQuestion& out, std::string& errorKey) {
    std::vector<Figure> figures;
    if (!askablePool(bio, &usableFigures, "ui.guessfigure.error.bio_not_loaded", "ui.guessfigure.error.not_enough",
                     figures, errorKey))
        return false;
    core::CountedRng rng(seed);
    // The solution takes the first draw and the same generator then serves the options, so an
    // extra draw in between would change the question of every seed.
    const std::size_t s = rng.below(0) % figures.size();
    out = FigureQuestion{};
    out.solution = figures[s];
    // Holds pointers into `figures`, which must not grow or be reordered while the options are
    // built.
    std::vector<const Figure*> pool;
    for (std::size_t i = 0; i < figures.size(); ++i)
        if (i != s && figures[i].gender == out.solution.gender) pool.push_back(&figures[i]);
    // Too few of the solution's gender would leave the option loop without an end. With ten
    // figures and only two others of that gender, the pool becomes all nine others.
    if (pool.size() < 3) {
        pool.clear();
        for (std::size_t i = 0; i < figures.size(); ++i)
            if (i != s) pool.push_back(&figures[i]);
    }
    out.quiz.answer = out.solution.name;
    buildFourOptions(out.quiz, rng, [&](core::CountedRng& r) { return pool[r.below(0) % pool.size()]->name; });
    return true;
}

bool drawOfficialQuestion(const nlohmann::json* descriptions, std::uint32_t seed, OfficialQuestion& out,
                          std::string& errorKey, const std::function<std::string(const std::string&)>& shown) {
    std::vector<Official> posts;
    if (!askablePool(descriptions, &usableOfficials, "ui.guessofficial.error.not_loaded",
                     "ui.guessofficial.error.not_enough", posts, errorKey))
        return false;
    core::CountedRng rng(seed);
    const std::size_t s = rng.below(0) % posts.size();
    out = OfficialQuestion{};
    out.solution = posts[s];
    out.quiz.answer = out.solution.title;
    // A post described in the same words as the answer (the four consorts,
    // the left and right music officers) would be a second right answer: it
    // is no distractor, unless too few others are left to offer three.
    std::size_t others = 0;
    // Adds 1 for each differing description; the answer equals itself and adds nothing. If four of
    // ten posts share the answer's words, `others` is 6 and distractors come from those six.
    for (const Official& p : posts) others += p.description != out.solution.description;
    const bool skipAlike = others >= 3;
    // A title shown like one already offered would read as two equal
    // options. Passed over only while three titles shown otherwise remain,
    // so that the draw always ends.
    bool skipShown = false;
    // An empty function tests false, so without `shown` the check for equal display texts stays
    // off.
    if (shown) {
        std::set<std::string> distinct;
        const std::string answerShown = shown(out.solution.title);
        for (std::size_t k = 0; k < posts.size(); ++k) {
            const bool alike = skipAlike && posts[k].description == out.solution.description;
            if (k != s && !alike) distinct.insert(shown(posts[k].title));
        }
        // A title shown like the answer cannot serve as a distractor, so it must not count towards
        // the three.
        distinct.erase(answerShown);
        skipShown = distinct.size() >= 3;
    }
    const auto shownAlike = [&](const std::string& title) {
        if (!skipShown) return false;
        const std::string text = shown(title);
        // buildFourOptions puts the answer in the options first, so this loop compares with it
        // too. The same stored title is left for buildFourOptions to skip.
        for (const std::string& o : out.quiz.options)
            if (o != title && shown(o) == text) return true;
        return false;
    };
    buildFourOptions(out.quiz, rng, [&](core::CountedRng& r) {
        // Every candidate costs one draw, kept or not; the empty string tells buildFourOptions to
        // ask again.
        const std::size_t k = r.below(0) % posts.size();
        const bool alike = skipAlike && posts[k].description == out.solution.description;
        return k == s || alike || shownAlike(posts[k].title) ? std::string() : posts[k].title;
    });
    return true;
}

}  // namespace quiz

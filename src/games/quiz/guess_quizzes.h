#pragma once
// Where the two guessing quizzes take their questions: the figures of the
// biography document and the posts of official_descriptions. Both draw with
// the generator seeded by the game's seed, so one seed is one question.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/quiz/quiz_core.h"

namespace quiz {

struct Figure {
    std::string name;
    std::string bio;
    std::string gender;
};

struct Official {
    std::string title;
    std::string description;
};

// Historical figures with a biography and a gender whose biography does not
// give their name away, in byte order of the names whatever the container.
std::vector<Figure> usableFigures(const nlohmann::json& bio);
// Posts of the shape [non-empty description, ...], in byte order of titles.
std::vector<Official> usableOfficials(const nlohmann::json& descriptions);

struct FigureQuestion {
    Figure solution;
    QuizState quiz;
};
struct OfficialQuestion {
    Official solution;
    QuizState quiz;
};

// False with an error key ("ui.guessfigure.error.bio_not_loaded",
// "ui.guessfigure.error.not_enough") when no question can be drawn.
bool drawFigureQuestion(const nlohmann::json* bio, std::uint32_t seed, FigureQuestion& out, std::string& errorKey);
// False with "ui.guessofficial.error.not_loaded" or "…not_enough". `shown`
// gives a title as the player reads it (two posts may share one in a
// language: Han's 司空 and Tang's 工部尚书 are both "Minister of Works" in
// English); a distractor shown like an option already drawn is passed over.
// Without it titles are compared as stored.
bool drawOfficialQuestion(const nlohmann::json* descriptions, std::uint32_t seed, OfficialQuestion& out,
                          std::string& errorKey,
                          const std::function<std::string(const std::string&)>& shown = {});

}  // namespace quiz

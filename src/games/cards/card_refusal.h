#pragma once
// A refusal as a game's own result record (one with `ok`, false by default,
// and a `reason`): not ok, with the short reason key the screens translate.
// Engine-side: no SDL.
#include <string>
#include <utility>

namespace cards {

template <class Result>
Result refusal(std::string reason) {
    Result r;
    r.reason = std::move(reason);
    return r;
}

}  // namespace cards

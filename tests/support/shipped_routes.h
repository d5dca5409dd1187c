#pragma once
// The twenty route ids of the shipped rule documents, in their order.
#include <iterator>

namespace testutil {

inline constexpr const char* kShippedRoutes[] = {
    "taishi", "taifu",  "taibao", "taichang",  "yushi",     "dasima", "taiwei", "jiuqiansui", "hougong", "shizi",
    "guoshi", "situ",   "sikong", "yueqi",     "nitu",      "wenxue", "xiajiuliu", "xiajiuliv", "kehan", "lulin"};
inline constexpr int kShippedRouteCount = static_cast<int>(std::size(kShippedRoutes));

}  // namespace testutil

#pragma once
// Route groups the life-simulation pages word their lines by.
#include <string>

namespace ui {

// The commoner routes.
inline bool isCommonerRoute(const std::string& route) { return route == "xiajiuliu" || route == "xiajiuliv"; }
// Routes outside officialdom: the commoner routes and the outlaws.
inline bool isOuterRoute(const std::string& route) {
    return isCommonerRoute(route) || route == "lulin" || route == "shuihui";
}

}  // namespace ui

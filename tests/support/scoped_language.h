#pragma once
// Switches the language the texts are looked up in for one scope.
#include <string>

#include "services/settings.h"

namespace testutil {

class ScopedLanguage {
public:
    explicit ScopedLanguage(const std::string& code) : saved_(ui::settings().language) { ui::settings().language = code; }
    ~ScopedLanguage() { ui::settings().language = saved_; }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    std::string saved_;
};

}  // namespace testutil

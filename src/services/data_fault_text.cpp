/*
 * Builds the one message a player sees for a core::DataFault. The fault's kind picks a template
 * key, and the template is filled with the file, the field and the detail. For a wrong-type fault
 * the type names in the detail are first put into the current language one by one; other details
 * go in as written. No fault gives an empty text.
 */
#include "services/data_fault_text.h"

#include <string_view>
#include <utility>

#include "services/text_format.h"

namespace ui {
namespace {

// The type a wrong-type fault expected ("integer", "string or array"), in
// the player's words; a detail of other words stays as written.
std::string expectedType(const std::string& detail) {
    static constexpr std::pair<std::string_view, const char*> kTypes[] = {
        {"array", "ui.data_file.type.array"},   {"boolean", "ui.data_file.type.boolean"},
        {"integer", "ui.data_file.type.integer"}, {"number", "ui.data_file.type.number"},
        {"object", "ui.data_file.type.object"}, {"string", "ui.data_file.type.string"},
    };
    const auto word = [](std::string_view name) -> const char* {
        for (const auto& [type, key] : kTypes)
            if (type == name) return key;
        return nullptr;
    };
    // For "string or array" the first pass finds the separator at 6, looks up "string" and goes on
    // from 10; the second finds none, takes the rest, "array", and returns. A third type would
    // wrap the pair made so far in the same template again.
    constexpr std::string_view kOr = " or ";
    std::string shown;
    for (std::size_t from = 0;;) {
        const std::size_t at = detail.find(kOr, from);
        const char* key = word(std::string_view(detail).substr(from, at == std::string::npos ? at : at - from));
        // One unknown word returns the whole detail as written, so translated and untranslated
        // words are not mixed.
        if (!key) return detail;
        shown = shown.empty() ? trString(key) : trFormat("ui.data_file.type.either", shown, trString(key));
        if (at == std::string::npos) return shown;
        from = at + kOr.size();
    }
}

}  // namespace

const char* dataFaultKey(const core::DataFault& fault) {
    using Kind = core::DataFault::Kind;
    switch (fault.kind) {
        case Kind::kNone: return nullptr;
        case Kind::kUnreadable: return "ui.data_file.error.unreadable";
        case Kind::kTooLarge: return "ui.data_file.error.too_large";
        case Kind::kTooDeep: return "ui.data_file.error.too_deep";
        case Kind::kSyntax: return "ui.data_file.error.syntax";
        case Kind::kMissing: return "ui.data_file.error.missing";
        case Kind::kWrongType: return "ui.data_file.error.wrong_type";
        case Kind::kOutOfRange: return "ui.data_file.error.out_of_range";
        case Kind::kTooLong: return "ui.data_file.error.too_long";
        case Kind::kInvalid: return "ui.data_file.error.invalid";
    }
    // Only a value outside the kinds listed above gets here; dataFaultText then gives an empty
    // text, as for no fault.
    return nullptr;
}

std::string dataFaultText(const core::DataFault& fault) {
    const char* key = dataFaultKey(fault);
    if (!key) return {};
    const std::string field = fault.field.empty() ? trString("ui.data_file.label.top_level") : fault.field;
    const bool typed = fault.kind == core::DataFault::Kind::kWrongType;
    return trFormat(key, fault.file, field, typed ? expectedType(fault.detail) : fault.detail);
}

}  // namespace ui

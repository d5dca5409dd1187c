#pragma once
// Bounded reading of JSON data files: a size cap and a nesting cap checked by
// a linear pre-scan before the library sees the text (so a file nested a
// hundred thousand deep never reaches code that recurses per level), and
// field-by-field checks that name the file and the field of the first value
// they refuse. Readers keep the values they checked, not the document.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/text_chars.h"

namespace core {

// What a data file failed on. The text for the player is made from it by the
// services layer (ui::dataFaultText), in the player's language.
struct DataFault {
    enum class Kind {
        kNone,
        kUnreadable,  // missing, empty, not a regular file
        kTooLarge,    // detail: the size limit in bytes
        kTooDeep,     // detail: the nesting limit
        kSyntax,      // detail: the parser's message
        kMissing,     // field: the member that is absent
        kWrongType,   // detail: the type expected
        kOutOfRange,  // detail: the value and the range
        kTooLong,     // detail: the length limit in characters
        kInvalid,     // detail: what is wrong
    };
    Kind kind = Kind::kNone;
    std::string file;   // the data file's name, e.g. "minigame/tangram_puzzles.json"
    std::string field;  // dotted path inside it, e.g. "puzzles[2].slots[0].x"
    std::string detail;

    explicit operator bool() const { return kind != Kind::kNone; }
    // A plain one-line text (no translation), for logs and tests.
    std::string describe() const;
};

struct JsonLimits {
    std::uint64_t maxBytes = 4ull << 20;
    int maxDepth = 16;  // arrays and objects, the outermost counting 1
    // Refuse an object that names a key twice (kInvalid, field: the key's
    // path). The library would keep the last value silently; the files the
    // game writes itself never hold one, so there it means damage.
    bool uniqueKeys = false;
};

// Parses `text` as strict JSON when it passes the limits. On failure `out`
// is untouched and `fault` (when given) says why; `file` names the text.
// Every JSON text the program reads goes through here (or the reader below).
bool parseBoundedJson(std::string_view text, const JsonLimits& limits, const std::string& file,
                      nlohmann::json& out, DataFault* fault);
// The same, keeping the members of objects in the order of the text.
bool parseBoundedJson(std::string_view text, const JsonLimits& limits, const std::string& file,
                      nlohmann::ordered_json& out, DataFault* fault);

// Reads a data file with readDataFileCapped, refusing one larger than
// `limits.maxBytes` before it is read, and parses it as above. `file` is the
// name used in faults (normally the path relative to the data directory).
bool readBoundedJson(const std::string& path, const JsonLimits& limits, const std::string& file,
                     nlohmann::json& out, DataFault* fault);
bool readBoundedJson(const std::string& path, const JsonLimits& limits, const std::string& file,
                     nlohmann::ordered_json& out, DataFault* fault);

// Checks members of a parsed document one by one. The first refusal is kept
// (later checks then refuse at once), so a reader can run its checks in a row
// and test ok() at the end. Field paths are built from the open scopes:
//     JsonFields f("minigame/x.json");
//     JsonFields::Scope s(f, "levels[" + std::to_string(i) + "]");
//     f.integer(level, "rows", 1, 20, rows);   // field "levels[3].rows"
class JsonFields {
public:
    explicit JsonFields(std::string file) { fault_.file = std::move(file); }

    class Scope {
    public:
        Scope(JsonFields& fields, std::string name);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        JsonFields& fields_;
    };

    bool ok() const { return fault_.kind == DataFault::Kind::kNone; }
    const DataFault& fault() const { return fault_; }
    const std::string& file() const { return fault_.file; }
    // The path of `key` below the open scopes.
    std::string fieldPath(std::string_view key) const;
    // Records a refusal of `key` (below the open scopes); always false.
    bool fail(DataFault::Kind kind, std::string_view key, std::string detail = {});

    // Each reads `key` of `obj` into `out` when present, of the right type and
    // within the bounds. A missing key fails when `required`, else leaves
    // `out` as it is. `obj` that is not an object fails as a wrong type.
    // Integers accept integral JSON numbers and finite fractions (truncated
    // toward zero, as the library converts them).
    bool integer(const nlohmann::json& obj, const char* key, long long lo, long long hi, int& out,
                 bool required = true);
    bool number(const nlohmann::json& obj, const char* key, double lo, double hi, double& out,
                bool required = true);
    bool boolean(const nlohmann::json& obj, const char* key, bool& out, bool required = true);
    // A string of at most `maxChars` characters (and `minChars` at least).
    bool text(const nlohmann::json& obj, const char* key, std::size_t maxChars, std::string& out,
              bool required = true, std::size_t minChars = 0);
    // The member itself, when it is an array (object) of `minSize`..`maxSize`
    // elements; nullptr when missing (and not required) or refused.
    const nlohmann::json* array(const nlohmann::json& obj, const char* key, std::size_t minSize, std::size_t maxSize,
                                bool required = true);
    const nlohmann::json* object(const nlohmann::json& obj, const char* key, std::size_t minSize,
                                 std::size_t maxSize, bool required = true);

    // The same checks on a value that is not a member (an array element, the
    // root); `name` is its name below the open scopes ("[3]", "" for the root).
    bool integerValue(const nlohmann::json& v, std::string_view name, long long lo, long long hi, int& out);
    bool numberValue(const nlohmann::json& v, std::string_view name, double lo, double hi, double& out);
    bool textValue(const nlohmann::json& v, std::string_view name, std::size_t maxChars, std::string& out,
                   std::size_t minChars = 0);
    bool arrayValue(const nlohmann::json& v, std::string_view name, std::size_t minSize, std::size_t maxSize);
    bool objectValue(const nlohmann::json& v, std::string_view name, std::size_t minSize, std::size_t maxSize);

private:
    const nlohmann::json* member(const nlohmann::json& obj, const char* key, bool required, bool& ok);
    bool containerValue(const nlohmann::json& v, std::string_view name, bool wantArray, std::size_t minSize,
                        std::size_t maxSize);

    DataFault fault_;
    std::vector<std::string> scopes_;
};

}  // namespace core

/*
 * Turns JSON text into a document under a size cap and a nesting cap, then checks single values of
 * that document. The public functions lead to two templates: the reading one loads the file and
 * hands its text to the parsing one, which assigns the result as its last step. JsonFields works
 * afterwards on the parsed tree: a lookup finds the member, a value check tests the type and then
 * the bounds, and the first refusal is stored with the path made from the open scopes. From then
 * on its checks return without looking at the data.
 */
#include "data/bounded_json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "data/data_file.h"
#include "data/numbers.h"

namespace core {
namespace {

using Kind = DataFault::Kind;

// Starts from an empty fault, so a field path left by an earlier use of the same object cannot
// survive; a caller that has a path sets it after this call.
void setFault(DataFault* fault, Kind kind, const std::string& file, std::string detail) {
    if (!fault) return;
    *fault = DataFault{};
    fault->kind = kind;
    fault->file = file;
    fault->detail = std::move(detail);
}

// Whether arrays and objects outside strings nest at most `limit` deep; the
// scan stops where the limit is passed.
bool nestingWithin(std::string_view text, int limit) {
    // Brackets are counted without matching [ to ], which is left to the parser. With a limit of
    // 2, [[1]] passes and [[[ stops at its third bracket.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // In "a\"[" the quote after the backslash does not end the string, and the bracket
            // behind it stays uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            // A stray closer at depth 0 does not count below zero; otherwise ]]] in front would
            // allow three more levels than the limit.
            if (depth > 0) --depth;
        }
    }
    return true;
}

const char* typeName(const nlohmann::json& v) { return v.type_name(); }

// Ten significant digits without trailing zeros: 0.5 gives 0.5, where std::to_string would give
// 0.500000. A double in this form fits the buffer.
std::string formatNumber(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// Writes a refused value for a fault's detail: floats in the short form, integers in full,
// anything else by its type name, so that a long string or a whole array is not copied into the
// message.
std::string valueText(const nlohmann::json& v) {
    if (v.is_number_float()) return formatNumber(v.get<double>());
    if (v.is_number()) return v.dump();
    return typeName(v);
}

}  // namespace

std::string DataFault::describe() const {
    // Indexed by the numeric value of Kind, so the order and number of names must follow the enum;
    // a kind added there needs its name here at the same place.
    static const char* const kNames[] = {"ok",          "unreadable", "too large",    "nested too deep",
                                         "not valid JSON", "missing", "wrong type", "out of range",
                                         "too long",    "invalid"};
    // The parts are clipped one by one, then joined. A 25 refused for the range 1 to 20 reads:
    // x.json: levels[3].rows: out of range (25 [1, 20]).
    std::string out = clipForLog(file);
    if (!field.empty()) out += ": " + clipForLog(field);
    out += ": ";
    if (kind == Kind::kTooLarge) {
        // The detail is the cap in bytes.
        out += detail.empty() ? "over its size cap" : "over its size cap of " + clipForLog(detail) + " bytes";
        return out;
    }
    out += kNames[static_cast<int>(kind)];
    if (!detail.empty()) out += " (" + clipForLog(detail) + ")";
    return out;
}

namespace {

// Follows the parser through the text and notes the path of the first key
// that an object names twice.
template <class Json>
struct KeyWatch {
    // One container that is still open. The key set belongs to that one object, so the same name
    // in two sibling objects is not a duplicate.
    struct Level {
        bool object = false;
        std::unordered_set<std::string> keys;
        std::string key;        // object: the member being read
        std::size_t index = 0;  // array: the element being read
    };
    // Outermost container first; it grows at a start event and shrinks at the matching end, so
    // during a key event it spells the way to that key.
    std::vector<Level> levels;
    bool found = false;
    std::string duplicate;

    std::string path() const {
        std::string p;
        for (const Level& l : levels) {
            if (l.object)
                p += (p.empty() ? "" : ".") + l.key;
            else
                p += "[" + std::to_string(l.index) + "]";
        }
        return p;
    }
    // Moves an array on to its next element. In an object nothing is counted, because the next key
    // event replaces the name.
    void elementDone() {
        if (!levels.empty() && !levels.back().object) ++levels.back().index;
    }
    // The returned function holds a pointer to this watch, which must therefore stay in place
    // until the parse is over. For {"a":[1,{"b":1,"b":2}]} the value 1 moves the array's index to
    // 1, and the second b is noted as a[1].b.
    typename Json::parser_callback_t callback() {
        return [this](int, typename Json::parse_event_t event, Json& parsed) {
            using E = typename Json::parse_event_t;
            switch (event) {
                case E::object_start: levels.push_back(Level{true, {}, {}, 0}); break;
                case E::array_start: levels.push_back(Level{false, {}, {}, 0}); break;
                case E::key:
                    if (!levels.empty()) {
                        Level& l = levels.back();
                        l.key = parsed.template get<std::string>();
                        // insert reports false when the name is already in the set; found keeps
                        // the first path when more duplicates follow.
                        if (!l.keys.insert(l.key).second && !found) {
                            found = true;
                            duplicate = path();
                        }
                    }
                    break;
                case E::object_end:
                case E::array_end:
                    // The closed container is popped first, so the count then lands on its parent,
                    // in which it was one element.
                    if (!levels.empty()) levels.pop_back();
                    elementDone();
                    break;
                case E::value: elementDone(); break;
            }
            // True keeps the parsed item; false would make the library drop it from the document.
            return true;
        };
    }
};

// "line L, column C: reason" of a parse error: the place counted in the text
// (lines from 1, columns in characters from 1) and the parser's reason
// without its own prefix, cut short so that a long token is not copied.
std::string syntaxDetail(std::string_view text, const nlohmann::json::parse_error& e) {
    const std::size_t upto = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < upto; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if (!utf8IsContinuation(c)) {
            ++column;
        }
    }
    std::string_view reason = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
    if (const std::size_t at = reason.find("parse error"); at != std::string_view::npos) {
        // The search starts at the words "parse error", so what is cut off includes the library's
        // own position, which would repeat the one counted above.
        const std::size_t colon = reason.find(": ", at);
        reason = colon == std::string_view::npos ? reason.substr(at) : reason.substr(colon + 2);
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + clipForLog(reason);
}

// The checks run from cheap to costly: the length, the linear nesting scan, then the parse. The
// document is built in a local and moved to out at the end, so a failure on the way leaves out as
// it was.
template <class Json>
bool parseBounded(std::string_view text, const JsonLimits& limits, const std::string& file, Json& out,
                  DataFault* fault) {
    if (text.size() > limits.maxBytes) {
        setFault(fault, Kind::kTooLarge, file, std::to_string(limits.maxBytes));
        return false;
    }
    if (!nestingWithin(text, limits.maxDepth)) {
        setFault(fault, Kind::kTooDeep, file, std::to_string(limits.maxDepth));
        return false;
    }
    try {
        if (!limits.uniqueKeys) {
            Json doc = Json::parse(text.begin(), text.end());
            out = std::move(doc);
            return true;
        }
        // Duplicates are judged after the parse has finished, so text that is also malformed is
        // reported as a syntax error.
        KeyWatch<Json> watch;
        Json doc = Json::parse(text.begin(), text.end(), watch.callback());
        if (watch.found) {
            setFault(fault, Kind::kInvalid, file, "duplicate key");
            // Must follow setFault, which clears the field.
            if (fault) fault->field = watch.duplicate;
            return false;
        }
        out = std::move(doc);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // This handler has to stand before the general one: parse_error derives from exception and
        // carries the byte position that the other lacks.
        setFault(fault, Kind::kSyntax, file, syntaxDetail(text, e));
    } catch (const nlohmann::json::exception& e) {
        // Reached, for instance, by a number too large for a double, such as 1e999, which the
        // library refuses with out_of_range.
        setFault(fault, Kind::kSyntax, file, clipForLog(e.what()));
    } catch (const std::bad_alloc&) {
        setFault(fault, Kind::kTooLarge, file, std::to_string(limits.maxBytes));
    }
    return false;
}

template <class Json>
bool readBounded(const std::string& path, const JsonLimits& limits, const std::string& file, Json& out,
                 DataFault* fault) {
    std::string content;
    std::string why;
    // The stricter of the caller's cap and the path's own applies, and a size fault names that
    // one: with 4 MiB and 1 MiB the detail is 1048576.
    const uint64_t cap = std::min<uint64_t>(limits.maxBytes, dataFileCap(path));
    switch (readDataFileCapped(path, content, cap, &why)) {
        case FileRead::kOk: break;
        case FileRead::kTooLarge: setFault(fault, Kind::kTooLarge, file, std::to_string(cap)); return false;
        case FileRead::kUnreadable:
            // The path, and why it could not be read when that is more than "missing".
            setFault(fault, Kind::kUnreadable, file, why.empty() ? path : path + " (" + why + ")");
            return false;
    }
    return parseBounded(content, limits, file, out, fault);
}

}  // namespace

// Both document types go through the same template, so limits and faults behave alike whichever
// form the caller keeps.
bool parseBoundedJson(std::string_view text, const JsonLimits& limits, const std::string& file,
                      nlohmann::json& out, DataFault* fault) {
    return parseBounded(text, limits, file, out, fault);
}

bool parseBoundedJson(std::string_view text, const JsonLimits& limits, const std::string& file,
                      nlohmann::ordered_json& out, DataFault* fault) {
    return parseBounded(text, limits, file, out, fault);
}

bool readBoundedJson(const std::string& path, const JsonLimits& limits, const std::string& file,
                     nlohmann::json& out, DataFault* fault) {
    return readBounded(path, limits, file, out, fault);
}

bool readBoundedJson(const std::string& path, const JsonLimits& limits, const std::string& file,
                     nlohmann::ordered_json& out, DataFault* fault) {
    return readBounded(path, limits, file, out, fault);
}

JsonFields::Scope::Scope(JsonFields& fields, std::string name) : fields_(fields) {
    fields_.scopes_.push_back(std::move(name));
}

// Removes the last name, whichever scope added it, so scopes must end in the reverse order of
// their opening, as nested locals do, and before the JsonFields they refer to.
JsonFields::Scope::~Scope() { fields_.scopes_.pop_back(); }

std::string JsonFields::fieldPath(std::string_view key) const {
    std::string path;
    auto append = [&path](std::string_view part) {
        // An empty name adds nothing, so a check on the root or on the container itself yields the
        // path of the scopes alone.
        if (part.empty()) return;
        // A part that starts with [ is an index and joins without a dot: scopes levels[3] and grid
        // with the key [2] give levels[3].grid[2].
        if (!path.empty() && part.front() != '[') path += '.';
        path += part;
    };
    for (const std::string& s : scopes_) append(s);
    append(key);
    return path;
}

// The path is turned into a string here, while the scopes are still open, so the fault stays right
// after they close. The constant false lets a check refuse and return in one statement.
bool JsonFields::fail(Kind kind, std::string_view key, std::string detail) {
    if (!ok()) return false;
    fault_.kind = kind;
    fault_.field = fieldPath(key);
    fault_.detail = std::move(detail);
    return false;
}

// The pointer and good together tell three outcomes apart: a pointer means present, null with good
// true means absent but optional, null with good false means refused. A member holding JSON null
// counts as present and then fails the type check.
const nlohmann::json* JsonFields::member(const nlohmann::json& obj, const char* key, bool required, bool& good) {
    good = false;
    if (!ok()) return nullptr;
    if (!obj.is_object()) {
        // The container itself is named: the key's parent.
        fail(Kind::kWrongType, "", "object");
        return nullptr;
    }
    const auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) {
            fail(Kind::kMissing, key);
            return nullptr;
        }
        good = true;
        return nullptr;
    }
    good = true;
    // Points into obj, so it is valid as long as obj is neither changed nor destroyed.
    return &*it;
}

bool JsonFields::integerValue(const nlohmann::json& v, std::string_view name, long long lo, long long hi, int& out) {
    if (!ok()) return false;
    if (!v.is_number()) return fail(Kind::kWrongType, name, "integer");
    int value = 0;
    // The bounds are held against the converted int, and the conversion must succeed first for
    // value to mean anything. The detail shows the number as the file had it: 25 for 1 to 20 gives
    // "25 [1, 20]".
    if (!jsonToIntChecked(v, value) || value < lo || value > hi)
        return fail(Kind::kOutOfRange, name, valueText(v) + " [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
    out = value;
    return true;
}

bool JsonFields::numberValue(const nlohmann::json& v, std::string_view name, double lo, double hi, double& out) {
    if (!ok()) return false;
    if (!v.is_number()) return fail(Kind::kWrongType, name, "number");
    double value = 0;
    // Written as a negated "inside" test so that NaN is refused too; value < lo || value > hi
    // would let it through.
    if (!jsonToDoubleChecked(v, value) || !(value >= lo && value <= hi))
        return fail(Kind::kOutOfRange, name, valueText(v) + " [" + formatNumber(lo) + ", " + formatNumber(hi) + "]");
    out = value;
    return true;
}

bool JsonFields::textValue(const nlohmann::json& v, std::string_view name, std::size_t maxChars, std::string& out,
                           std::size_t minChars) {
    if (!ok()) return false;
    if (!v.is_string()) return fail(Kind::kWrongType, name, "string");
    const std::string& s = v.get_ref<const std::string&>();
    const long long n = utf8Length(s);
    // Must come before the casts below: a negative count made unsigned is huge and would be
    // reported as too long.
    if (n < 0) return fail(Kind::kInvalid, name, "UTF-8");
    if (static_cast<unsigned long long>(n) > maxChars) return fail(Kind::kTooLong, name, std::to_string(maxChars));
    if (static_cast<unsigned long long>(n) < minChars)
        return fail(Kind::kOutOfRange, name, std::to_string(n) + " < " + std::to_string(minChars));
    out = s;
    return true;
}

// Both bounds are inclusive, and for an object the size is its number of members. An empty array
// where 1 to 8 are wanted gives the detail "0 [1, 8]".
bool JsonFields::containerValue(const nlohmann::json& v, std::string_view name, bool wantArray, std::size_t minSize,
                                std::size_t maxSize) {
    if (!ok()) return false;
    if (wantArray ? !v.is_array() : !v.is_object()) return fail(Kind::kWrongType, name, wantArray ? "array" : "object");
    if (v.size() < minSize || v.size() > maxSize)
        return fail(Kind::kOutOfRange, name,
                    std::to_string(v.size()) + " [" + std::to_string(minSize) + ", " + std::to_string(maxSize) + "]");
    return true;
}

bool JsonFields::arrayValue(const nlohmann::json& v, std::string_view name, std::size_t minSize, std::size_t maxSize) {
    return containerValue(v, name, true, minSize, maxSize);
}

bool JsonFields::objectValue(const nlohmann::json& v, std::string_view name, std::size_t minSize,
                             std::size_t maxSize) {
    return containerValue(v, name, false, minSize, maxSize);
}

bool JsonFields::integer(const nlohmann::json& obj, const char* key, long long lo, long long hi, int& out,
                         bool required) {
    bool good = false;
    const nlohmann::json* v = member(obj, key, required, good);
    // Without a value, good is the answer: true for an absent optional key, whose out keeps the
    // caller's default, and false for a refusal. The other readers of single values follow the
    // same pattern.
    return v ? integerValue(*v, key, lo, hi, out) : good;
}

bool JsonFields::number(const nlohmann::json& obj, const char* key, double lo, double hi, double& out,
                        bool required) {
    bool good = false;
    const nlohmann::json* v = member(obj, key, required, good);
    return v ? numberValue(*v, key, lo, hi, out) : good;
}

bool JsonFields::boolean(const nlohmann::json& obj, const char* key, bool& out, bool required) {
    bool good = false;
    const nlohmann::json* v = member(obj, key, required, good);
    if (!v) return good;
    // Numbers are not taken for booleans: 0 or 1 is a wrong type here.
    if (!v->is_boolean()) return fail(Kind::kWrongType, key, "boolean");
    out = v->get<bool>();
    return true;
}

bool JsonFields::text(const nlohmann::json& obj, const char* key, std::size_t maxChars, std::string& out,
                      bool required, std::size_t minChars) {
    bool good = false;
    const nlohmann::json* v = member(obj, key, required, good);
    return v ? textValue(*v, key, maxChars, out, minChars) : good;
}

const nlohmann::json* JsonFields::array(const nlohmann::json& obj, const char* key, std::size_t minSize,
                                        std::size_t maxSize, bool required) {
    bool good = false;
    const nlohmann::json* v = member(obj, key, required, good);
    // Null stands for both an absent optional array and a refused one; a caller that must tell
    // them apart asks ok(). The same holds for object below.
    return v && containerValue(*v, key, true, minSize, maxSize) ? v : nullptr;
}

const nlohmann::json* JsonFields::object(const nlohmann::json& obj, const char* key, std::size_t minSize,
                                         std::size_t maxSize, bool required) {
    bool good = false;
    const nlohmann::json* v = member(obj, key, required, good);
    return v && containerValue(*v, key, false, minSize, maxSize) ? v : nullptr;
}

}  // namespace core

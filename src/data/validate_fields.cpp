// The walker of the field checks: a path of member names, "[]" and "*" over
// a parsed document, each value it reaches checked through JsonFields so that
// a refusal names the file and the field.
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/validate_rules.h"

namespace core::validate {

namespace {

using Kind = DataFault::Kind;

// Cuts at each '.' and '[' and drops empty parts; the loop runs one step past the end so that the
// last part is cut too. "titles[].tier" gives "titles", "[]" and "tier", and "" gives none. The
// parts are views into `path`, which must outlive them.
std::vector<std::string_view> splitPathOnce(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '.' && path[i] != '[') continue;
        if (i > start) parts.push_back(path.substr(start, i - start));
        if (i < path.size() && path[i] == '[') {
            // "[]" is a part of its own.
            parts.push_back(path.substr(i, 2));
            ++i;
        }
        start = i + 1;
    }
    return parts;
}

// The parts of a field's path: the paths are literals, split once each.
const std::vector<std::string_view>& splitPath(const char* path) {
    // Keyed by the address of the text, not by its content, so a path must be a literal that stays
    // in place; a reused buffer would find the parts of its earlier text. One cache per thread
    // needs no lock.
    thread_local std::unordered_map<const char*, std::vector<std::string_view>> cache;
    auto it = cache.find(path);
    if (it == cache.end()) it = cache.emplace(path, splitPathOnce(path)).first;
    // A map entry stays where it is when the cache grows, so this reference holds while a custom
    // check runs checkFields and adds paths of its own.
    return it->second;
}

// Whether a value passes its field's check, tested without building names
// (the walker names only what it refuses).
bool passes(const json& v, const Field& field) {
    switch (field.kind) {
        case Field::Kind::kInt: {
            int i = 0;
            return v.is_number() && jsonToIntChecked(v, i) && i >= field.lo && i <= field.hi;
        }
        case Field::Kind::kNumber:
            return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= field.lo &&
                   v.get<double>() <= field.hi;
        case Field::Kind::kText: {
            if (!v.is_string()) return false;
            const long long n = utf8Length(v.get_ref<const std::string&>());
            return n >= field.lo && n <= field.hi;
        }
        case Field::Kind::kBool:
            return v.is_boolean();
        case Field::Kind::kArray:
        case Field::Kind::kObject:
            return (field.kind == Field::Kind::kArray ? v.is_array() : v.is_object()) && v.size() >= field.lo &&
                   v.size() <= field.hi;
        case Field::Kind::kPresent:
            return true;
        case Field::Kind::kCustom:
            // Not a refusal of the value: it makes visit call checkValue, which runs the custom
            // check.
            return false;
    }
    return false;
}

// A member name as it appears in a field path: damaged documents may hold
// names of any length, and the path is only there to find the place.
std::string shownName(const std::string& name) {
    constexpr std::size_t kMost = 40;
    if (name.size() <= kMost) return name;
    // Steps back to the first byte of a character, so none is cut in half: with three-byte
    // characters byte 40 lies inside the fourteenth, and 39 bytes are kept.
    std::size_t cut = kMost;
    while (cut > 0 && utf8IsContinuation(static_cast<unsigned char>(name[cut]))) --cut;
    return name.substr(0, cut) + "...";
}

// Goes one part deeper per call, with i the index of the part to look up in `node`. It needs at
// least one part, so checkFields handles the empty path itself.
void visit(JsonFields& f, const json& node, const std::vector<std::string_view>& parts, std::size_t i,
           const Field& field) {
    if (!f.ok()) return;
    const std::string_view part = parts[i];
    const bool last = i + 1 == parts.size();
    // `name` makes the child's name when it is needed.
    auto step = [&](const json& child, auto&& name) {
        if (last) {
            // A value that passes costs no name; one that does not is checked again by checkValue,
            // which reports it, so both must keep the same limits.
            if (!passes(child, field)) checkValue(f, child, name(), field);
        } else {
            JsonFields::Scope scope(f, name());
            visit(f, child, parts, i + 1, field);
        }
    };
    if (part == "[]") {
        if (!node.is_array()) {
            f.fail(Kind::kWrongType, "", "array");
            return;
        }
        for (std::size_t k = 0; k < node.size() && f.ok(); ++k)
            step(node[k], [k] { return "[" + std::to_string(k) + "]"; });
        return;
    }
    // A name and "*" both need an object here, so a wrong container is refused even if it has no
    // entry of its own in the list.
    if (!node.is_object()) {
        f.fail(Kind::kWrongType, "", "object");
        return;
    }
    if (part == "*") {
        for (const auto& [name, child] : node.items()) {
            if (!f.ok()) return;
            step(child, [&name = name] { return shownName(name); });
        }
        return;
    }
    const auto it = node.find(part);
    if (it == node.end()) {
        // Only a missing last part is refused. A missing container ends the walk quietly, so a
        // section that must exist needs its own required entry.
        if (last && field.required) f.fail(Kind::kMissing, part);
        return;
    }
    step(*it, [part] { return std::string(part); });
}

}  // namespace

bool checkValue(JsonFields& f, const json& v, std::string_view name, const Field& field) {
    if (!f.ok()) return false;
    int i = 0;
    double d = 0;
    std::string text;
    switch (field.kind) {
        case Field::Kind::kInt:
            return f.integerValue(v, name, static_cast<long long>(field.lo), static_cast<long long>(field.hi), i);
        case Field::Kind::kNumber:
            return f.numberValue(v, name, field.lo, field.hi, d);
        case Field::Kind::kText:
            return f.textValue(v, name, static_cast<std::size_t>(field.hi), text, static_cast<std::size_t>(field.lo));
        case Field::Kind::kBool:
            return v.is_boolean() || f.fail(Kind::kWrongType, name, "boolean");
        case Field::Kind::kArray:
            return f.arrayValue(v, name, static_cast<std::size_t>(field.lo), static_cast<std::size_t>(field.hi));
        case Field::Kind::kObject:
            return f.objectValue(v, name, static_cast<std::size_t>(field.lo), static_cast<std::size_t>(field.hi));
        case Field::Kind::kPresent:
            return true;
        case Field::Kind::kCustom:
            return field.custom(f, v, name);
    }
    return false;
}

bool ordered(JsonFields& f, const json& obj, const char* lo, const char* hi) {
    // An absent bound, or one that is not a number, is no fault of order, but an earlier refusal
    // still comes back as false.
    if (!f.ok() || !obj.is_object() || !obj.contains(lo) || !obj.contains(hi)) return f.ok();
    if (!obj.at(lo).is_number() || !obj.at(hi).is_number()) return true;
    // Equal bounds pass; a lo of 5 with a hi of 3 is refused, and the refusal names hi.
    if (obj.at(lo).get<double>() <= obj.at(hi).get<double>()) return true;
    return f.fail(Kind::kInvalid, hi, std::string("must not be below ") + lo);
}

bool textArray(JsonFields& f, const json& v, std::string_view name, std::size_t minSize) {
    if (!f.arrayValue(v, name, minSize, 1000000)) return false;
    JsonFields::Scope s(f, std::string(name));
    std::string word;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!f.textValue(v[i], "[" + std::to_string(i) + "]", static_cast<std::size_t>(kName), word)) return false;
    return true;
}

// Calls `check` with depth + 1 for each option; the limit on depth is in `check`, which may come
// back here for nested choices.
bool eachChoice(JsonFields& f, const json& holder, const char* key, bool (*check)(JsonFields&, const json&, int),
                int depth) {
    const json* options = f.array(holder, key, 0, 100);
    if (!options) return false;
    JsonFields::Scope s(f, key);
    for (std::size_t i = 0; i < options->size(); ++i) {
        JsonFields::Scope at(f, "[" + std::to_string(i) + "]");
        double p = 0;
        if (!f.objectValue((*options)[i], "", 0, 1000) || !f.number((*options)[i], "p", 0, kProb, p, false) ||
            !check(f, (*options)[i], depth + 1))
            return false;
    }
    return true;
}

bool checkFields(JsonFields& f, const json& doc, std::initializer_list<Field> fields) {
    // Entries run in list order and the first refusal ends the run, so a container listed before
    // its members is reported first.
    for (const Field& field : fields) {
        if (!f.ok()) return false;
        const std::vector<std::string_view>& parts = splitPath(field.path);
        if (parts.empty()) {
            checkValue(f, doc, "", field);
        } else {
            visit(f, doc, parts, 0, field);
        }
    }
    return f.ok();
}

}  // namespace core::validate

// Bounded JSON reading: the size and nesting caps are checked before the
// parser runs, and field checks refuse a value naming the file and the field.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <nlohmann/json.hpp>

#include "data/bounded_json.h"

namespace {

using Kind = core::DataFault::Kind;
using nlohmann::json;

// The byte cap here is 1,048,576 and the depth cap is 3. {"a": [[1]]} nests an object and two
// arrays, which is exactly 3 levels, and one more pair of brackets makes 4. The 150,000-deep text
// has 300,000 bytes, well inside the byte cap, so its refusal comes from depth alone. The text of
// spaces is no JSON at all, yet it must report kTooLarge and not kSyntax, because size is looked
// at first.
TEST(BoundedJson, LimitsAreCheckedBeforeParsing) {
    const core::JsonLimits limits{1 << 20, 3};
    struct Case {
        const char* name;
        std::string text;
        Kind fault;
    } cases[] = {
        {"within both", R"({"a": [[1]]})", Kind::kNone},
        {"brackets inside strings do not nest", R"({"a": "[[[[[[{{{{"})", Kind::kNone},
        {"escaped quote keeps the string open", R"({"a": "\"[[[[["})", Kind::kNone},
        {"one level too deep", R"({"a": [[[1]]]})", Kind::kTooDeep},
        {"far too deep", std::string(150000, '[') + std::string(150000, ']'), Kind::kTooDeep},
        {"one byte too large", std::string((1 << 20) + 1, ' '), Kind::kTooLarge},
        {"cut off", R"({"a": [1, 2)", Kind::kSyntax},
        {"trailing comma", R"({"a": 1,})", Kind::kSyntax},
        {"invalid UTF-8", "{\"a\": \"\xff\"}", Kind::kSyntax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker value that no case's text contains. If a refused text cleared or partly filled
        // the output, the comparison further down would show it.
        json out = "untouched";
        core::DataFault fault;
        EXPECT_EQ(core::parseBoundedJson(c.text, limits, "x.json", out, &fault), c.fault == Kind::kNone);
        EXPECT_EQ(fault.kind, c.fault);
        if (c.fault != Kind::kNone) {
            EXPECT_EQ(out, "untouched");
            EXPECT_EQ(fault.file, "x.json");
        }
    }
    // The path to open and the name used in faults are separate arguments. A file that cannot be
    // opened is kUnreadable, distinct from a file that opens but does not parse.
    core::DataFault fault;
    json out;
    EXPECT_FALSE(core::readBoundedJson("/nonexistent/y.json", limits, "y.json", out, &fault));
    EXPECT_EQ(fault.kind, Kind::kUnreadable);
}

// The library keeps the last of two values of a key; readers of the files
// the game writes ask for such a text to be refused, with the key's path.
TEST(BoundedJson, DuplicateKeysAreRefusedWhereAsked) {
    // Keys need to be distinct within one object only. The first text uses "a" at the top, in a
    // nested object and in two array elements, and is accepted.
    struct Case {
        const char* name;
        std::string text;
        const char* field;  // nullptr: accepted
    } cases[] = {
        {"distinct keys", R"({"a": 1, "b": {"a": 2}, "c": [{"a": 3}, {"a": 4}]})", nullptr},
        {"at the top", R"({"done": [1, 2], "version": 1, "done": []})", "done"},
        {"nested", R"({"a": {"b": 1, "b": 2}})", "a.b"},
        {"in an array's element", R"({"c": [7, {"x": 1}, [], {"a": 1, "a": 1}]})", "c[3].a"},
        {"empty keys", R"({"": 1, "": 2})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool unique : {false, true}) {
            core::JsonLimits limits{1 << 20, 8};
            limits.uniqueKeys = unique;
            json out = "untouched";
            core::DataFault fault;
            // The pointer is tested, not the string. The "empty keys" case expects the field "",
            // which is still non-null and so counts as a refusal.
            const bool refused = unique && c.field;
            EXPECT_EQ(core::parseBoundedJson(c.text, limits, "x.json", out, &fault), !refused);
            // The same function fills an ordered document, this time with a null fault pointer.
            // The verdict must not depend on the document type or on whether the caller wants the
            // details.
            nlohmann::ordered_json ordered;
            EXPECT_EQ(core::parseBoundedJson(c.text, limits, "x.json", ordered, nullptr), !refused);
            if (!refused) continue;
            EXPECT_EQ(out, "untouched");
            EXPECT_EQ(fault.kind, Kind::kInvalid);
            EXPECT_EQ(fault.file, "x.json");
            // The path joins object keys with dots and array places in brackets, counted from 0:
            // the second "a" in the fourth element of "c" is "c[3].a".
            EXPECT_EQ(fault.field, c.field);
            EXPECT_EQ(fault.detail, "duplicate key");
        }
    }
}

// A syntax fault says where: line and column (in characters, from 1), and
// the parser's reason cut short, so a long token is not copied into a log.
TEST(BoundedJson, SyntaxFaultsSayTheirLineAndColumn) {
    const struct {
        std::string text;
        const char* place;
    } cases[] = {
        {"{\"a\": [1, 2,]}", "line 1, column 13: "},
        {"{\n  \"甲乙\": tru\n}", "line 2, column 12: "},
        {"[\n\n  1 2]", "line 3, column 5: "},
        {"{\"a\": \"" + std::string(100000, 'x'), "line 1, column "},  // cut off in a long string
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        json out;
        core::DataFault fault;
        ASSERT_FALSE(core::parseBoundedJson(c.text, core::JsonLimits{1 << 20, 8}, "x.json", out, &fault));
        EXPECT_EQ(fault.kind, Kind::kSyntax);
        // rfind with position 0 can match only at the start, so this asks whether the detail
        // begins with the expected place. The parser's own wording after it is left open.
        EXPECT_EQ(fault.detail.rfind(c.place, 0), 0u) << fault.detail;
        EXPECT_LT(fault.describe().size(), 300u) << fault.describe().substr(0, 400);
    }
    // Every part of a described fault is cut short the same way.
    core::DataFault big{Kind::kInvalid, "x.json", std::string(5000, 'f'), std::string(5000, 'd')};
    // The field and the detail come to 10,000 bytes together, so both have to be shortened for the
    // line to stay under 300. The three bytes searched for next are the UTF-8 form of the ellipsis
    // that marks a cut.
    EXPECT_LT(big.describe().size(), 300u);
    EXPECT_NE(big.describe().find("\xE2\x80\xA6"), std::string::npos);
    EXPECT_EQ(core::clipForLog("短文"), "短文");
    // The limit counts characters, not bytes, and the ellipsis comes on top of it: two characters
    // are kept and the mark follows. The short text above comes back without a mark.
    EXPECT_EQ(core::clipForLog("甲乙丙丁", 2), "甲乙\xE2\x80\xA6");
}

TEST(BoundedJson, FieldChecksNameTheFirstRefusedField) {
    const json doc = json::parse(R"({"levels": [{"rows": 5, "name": "ok"},
        {"rows": -2147483648, "name": 7, "w": 1e300, "tag": "abcdef", "list": [1, 2, 3], "flag": 1}]})");
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Each one gets
        // the "levels" array and picks the element it needs.
        bool (*check)(core::JsonFields&, const json&);
        Kind fault;
        const char* field;
    } cases[] = {
        {"in range", [](core::JsonFields& f, const json& l) { int v = 0; return f.integer(l[0], "rows", 1, 20, v); },
         Kind::kNone, ""},
        {"least int", [](core::JsonFields& f, const json& l) { int v = 0; return f.integer(l[1], "rows", 1, 20, v); },
         Kind::kOutOfRange, "levels[1].rows"},
        {"wrong type", [](core::JsonFields& f, const json& l) { std::string s; return f.text(l[1], "name", 8, s); },
         Kind::kWrongType, "levels[1].name"},
        {"huge number",
         [](core::JsonFields& f, const json& l) { double d = 0; return f.number(l[1], "w", 0.0, 100.0, d); },
         Kind::kOutOfRange, "levels[1].w"},
        {"too long", [](core::JsonFields& f, const json& l) { std::string s; return f.text(l[1], "tag", 5, s); },
         Kind::kTooLong, "levels[1].tag"},
        {"missing", [](core::JsonFields& f, const json& l) { int v = 0; return f.integer(l[0], "cols", 1, 9, v); },
         Kind::kMissing, "levels[0].cols"},
        {"optional missing",
         [](core::JsonFields& f, const json& l) { int v = 0; return f.integer(l[0], "cols", 1, 9, v, false); },
         Kind::kNone, ""},
        {"array too long",
         [](core::JsonFields& f, const json& l) { return f.array(l[1], "list", 1, 2) != nullptr; },
         Kind::kOutOfRange, "levels[1].list"},
        {"number for a bool",
         [](core::JsonFields& f, const json& l) { bool b = false; return f.boolean(l[1], "flag", b); },
         Kind::kWrongType, "levels[1].flag"},
        {"element of the wrong type",
         [](core::JsonFields& f, const json& l) { return f.objectValue(l[0]["rows"], "[0]", 0, 9); },
         Kind::kWrongType, "levels[1][0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh checker for each case, since a refusal sticks to the object and would fail the
        // cases after it.
        core::JsonFields f("x.json");
        const json& levels = doc["levels"];
        {
            // Open scopes supply the front of the reported path: "levels", then "[1]", then the
            // field "rows" give "levels[1].rows". The path comes from these names and not from the
            // value checked, so the last case reports "levels[1][0]" although its value is taken
            // from element 0.
            core::JsonFields::Scope top(f, "levels");
            core::JsonFields::Scope at(f, std::string("[") + (c.fault == Kind::kMissing ? "0" : "1") + "]");
            if (std::string(c.name) == "in range" || std::string(c.name) == "optional missing") {
                EXPECT_TRUE(c.check(f, levels));
            } else {
                EXPECT_FALSE(c.check(f, levels));
            }
        }
        // Read after both scopes have closed, so the full path must have been stored at the moment
        // of refusal.
        EXPECT_EQ(f.fault().kind, c.fault);
        EXPECT_EQ(f.fault().field, c.field);
        EXPECT_EQ(f.fault().file, "x.json");
    }
    // The first refusal is kept; later checks refuse at once.
    core::JsonFields f("x.json");
    int v = 0;
    EXPECT_FALSE(f.integer(doc, "absent", 0, 1, v));
    // "rows" is 5 here and would pass alone. It is refused because "absent" failed before it, and
    // v keeps its 0.
    EXPECT_FALSE(f.integer(doc["levels"][0], "rows", 1, 20, v));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(f.fault().field, "absent");
    EXPECT_EQ(f.fault().describe(), "x.json: absent: missing");
}

// The result is a count of characters, or -1 when the bytes are not well-formed UTF-8. One ASCII
// letter and one three-byte character give 2; a lone continuation byte gives -1.
TEST(BoundedJson, Utf8Length) {
    EXPECT_EQ(core::utf8Length(""), 0);
    EXPECT_EQ(core::utf8Length("a\xE4\xB8\xAD"), 2);
    EXPECT_EQ(core::utf8Length("\xF0\x9F\x98\x80"), 1);
    EXPECT_EQ(core::utf8Length("\xE4\xB8"), -1);  // cut off
    EXPECT_EQ(core::utf8Length("\x80"), -1);
    EXPECT_EQ(core::utf8Length("\xC0\x80"), -1);  // overlong
}

// A text cut to a number of characters never ends inside one.
TEST(BoundedJson, Utf8Prefix) {
    // In the first case two characters are four bytes, one for "a" and three for the next. A limit
    // beyond the end returns the whole text.
    struct Case {
        std::string text;
        std::size_t chars;
        std::string prefix;
    } cases[] = {
        {"a\xE4\xB8\xAD" "b", 2, "a\xE4\xB8\xAD"},
        {"\xE4\xB8\xAD\xF0\x9F\x98\x80", 1, "\xE4\xB8\xAD"},
        {"\xE4\xB8\xAD", 0, ""},
        {"ab", 5, "ab"},
        {"\xE4\xB8\xE4\xB8\xAD", 1, "\xE4\xB8"},  // a broken sequence is one character
    };
    for (const Case& c : cases) EXPECT_EQ(core::utf8Prefix(c.text, c.chars), c.prefix) << c.text;
}

// Characters with their code points and byte places; a sequence broken off
// is one U+FFFD over the bytes it had, and the next character reads on.
TEST(BoundedJson, Utf8Chars) {
    // Writes each character as codepoint@offset+length, so one string comparison covers all three
    // values. For "\xE4\xB8" followed by "a", 65533 (U+FFFD) covers bytes 0 and 1, and 97 follows
    // at byte 2.
    auto chars = [](std::string_view text) {
        std::string out;
        for (const core::Utf8Char& c : core::utf8Chars(text))
            out += std::to_string(c.cp) + "@" + std::to_string(c.at) + "+" + std::to_string(c.len) + " ";
        return out;
    };
    EXPECT_EQ(chars(""), "");
    EXPECT_EQ(chars("a\xE4\xB8\xAD\xF0\x9F\x98\x80"), "97@0+1 20013@1+3 128512@4+4 ");
    EXPECT_EQ(chars("\xE4\xB8" "a"), "65533@0+2 97@2+1 ");
    EXPECT_EQ(chars("\xE4\xB8"), "65533@0+2 ");
}

}  // namespace

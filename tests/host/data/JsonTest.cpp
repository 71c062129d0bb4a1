/*
 * Checks Json as a reader and writer of text and as a value edited in code. Tables of cases are
 * run in a loop that names the failing text, and the random tests use fixed seeds, so a failure
 * repeats. The strict Parse refuses a text at its first error and says where it is, while
 * ParseRecovering drops damaged root members and lists what it did in a Recovery. Values are often
 * compared through Dump, so a change to how Dump writes breaks tests of parsing and editing too.
 */
#include "host/data/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Random.h"

namespace host {
namespace {

// A failed parse is recorded with the parser's message but does not stop the test: the caller goes
// on with a null value, so further failures from the same line may follow.
Json MustParse(std::string_view text) {
    std::string error;
    std::optional<Json> parsed = Json::Parse(text, &error);
    EXPECT_TRUE(parsed.has_value()) << text << " -> " << error;
    return parsed.value_or(Json());
}

TEST(JsonTest, CompactTextSurvivesParseAndDump) {
    const char* cases[] = {
        "null",
        "true",
        "false",
        "0",
        "-42",
        "9223372036854775807",
        "-9223372036854775808",
        "2.5",
        "1e+300",
        "\"\"",
        "[]",
        "{}",
        "[1,2.5,\"x\",null,[true]]",
        "{\"zeta\":1,\"alpha\":{\"inner\":[]},\"mid\":\"m\"}",               // insertion order kept
        "\"\xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C\xE4\xB8\x96\xE7\x95\x8C\"",  // Chinese, raw UTF-8
        "\"\xF0\x9F\x98\x80\"",
        "\"quote\\\" backslash\\\\ nl\\n tab\\t cr\\r bs\\b ff\\f ctl\\u0001\\u001f\"",
        "{\"\xE5\x88\x86\xE6\x95\xB0\":\"\xE6\x9C\x80\xE9\xAB\x98\"}",
    };
    for (const char* text : cases) {
        EXPECT_EQ(MustParse(text).Dump(), text);
    }
}

TEST(JsonTest, EscapesDecodeToUtf8) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The pair d83d de00 joins as 0x10000 + (0x3d << 10) + 0x200 = 0x1F600, four bytes in UTF-8.
    // The expected "A" is a literal of its own because \xA9A would be read as one hex escape.
    const Case cases[] = {
        {R"("\u4f60\u597D")", "\xE4\xBD\xA0\xE5\xA5\xBD"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},  // surrogate pair
        {R"("\u00e9\u0041")",
         "\xC3\xA9"
         "A"},
        {R"("a\/b")", "a/b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MustParse(c.text).AsString(), c.expected) << c.text;
    }
    const Json nul = MustParse(R"("a\u0000b")");
    // The length is given because a plain literal would end at the zero byte; the string must keep
    // all three characters.
    EXPECT_EQ(nul.AsString(), std::string("a\0b", 3));
    EXPECT_EQ(nul.Dump(), R"("a\u0000b")");
}

TEST(JsonTest, NumbersPrintShortest) {
    struct Case {
        Json value;
        const char* expected;
    };
    // Floats and doubles are printed with the fewest digits that read back as the same value of
    // their own type. So 0.1f gives "0.1" and not 0.10000000149011612, the digits it shows when
    // widened to double. JSON has no word for NaN or infinity, so these become null.
    const Case cases[] = {
        {Json(0.1f), "0.1"},
        {Json(1.0f / 3.0f), "0.33333334"},
        {Json(16777216.0f), "16777216"},
        {Json(-2.5f), "-2.5"},
        {Json(1e-10f), "1e-10"},
        {Json(0.1), "0.1"},
        {Json(1.0 / 3.0), "0.3333333333333333"},
        {Json(0.1 + 0.2), "0.30000000000000004"},
        {Json(1e21), "1e+21"},
        {Json(3), "3"},
        {Json(-7), "-7"},
        {Json(4000000000u), "4000000000"},
        {Json(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {Json(std::numeric_limits<double>::quiet_NaN()), "null"},
        {Json(std::numeric_limits<double>::infinity()), "null"},
        {Json(-std::numeric_limits<float>::infinity()), "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.Dump(), c.expected);
    }
}

TEST(JsonTest, FloatsAndDoublesReadBackExactly) {
    Random random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits, not random values, reach every exponent, the subnormals included. NaN and
        // infinity are skipped because they are written as null and would not read back.
        const uint32_t bits = random.NextU32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f)) continue;
        const std::string text = Json(f).Dump();
        EXPECT_EQ(MustParse(text).AsFloat(), f) << text;

        const uint64_t wide = (static_cast<uint64_t>(random.NextU32()) << 32) | random.NextU32();
        double d;
        std::memcpy(&d, &wide, sizeof d);
        if (!std::isfinite(d)) continue;
        EXPECT_EQ(MustParse(Json(d).Dump()).AsNumber(), d) << Json(d).Dump();
    }
}

// Decimals of up to 15 digits without an exponent take a quicker road than longer ones; both
// must give the double nearest the text, as strtod does.
TEST(JsonTest, DecimalsOfEveryLengthReadAsTheNearestDouble) {
    Random random(11);
    for (int i = 0; i < 20000; ++i) {
        // Lengths run from 1 to 17 digits, so both sides of the 15-digit limit are drawn.
        const int digits = 1 + static_cast<int>(random.NextU32() % 17);
        std::string text;
        for (int k = 0; k < digits; ++k) text += static_cast<char>('0' + random.NextU32() % 10);
        // The point falls after digit 1 up to the last one. With three digits, 1 and 2 give forms
        // like "1.23" and "12.3", while 3 equals the length and leaves a whole number.
        const std::size_t point = 1 + random.NextU32() % digits;
        if (point < text.size()) text.insert(point, ".");
        if (text.size() > 1 && text[0] == '0' && text[1] != '.') text[0] = '1';  // no leading 0
        if (random.NextU32() % 2) text = "-" + text;
        EXPECT_EQ(MustParse(text).AsNumber(), std::strtod(text.c_str(), nullptr)) << text;
    }
    for (const char* text : {"0.1", "-0.0", "0.3", "123456789012.345", "9007199254740.993",
                             "0.000000000000001", "1.5e3", "2.5E-3"}) {
        const double parsed = MustParse(text).AsNumber();
        EXPECT_EQ(parsed, std::strtod(text, nullptr)) << text;
        // The sign is compared apart because -0.0 == 0.0 holds, so a lost minus would pass the
        // check above.
        EXPECT_EQ(std::signbit(parsed), std::signbit(std::strtod(text, nullptr))) << text;
    }
}

// Duplicate keys are found in small objects (searched) and large ones (tabled) alike.
TEST(JsonTest, DuplicateKeysAreFoundInObjectsOfAnySize) {
    for (const int members : {2, 16, 17, 40}) {
        std::string text = "{";
        for (int k = 0; k < members; ++k)
            text += "\"k" + std::to_string(k) + "\":" + std::to_string(k) + ",";
        // The text so far ends in a comma. Cutting it off closes a valid object, while keeping it
        // leaves room for one more member, which repeats the first or the last key.
        const std::string whole = text.substr(0, text.size() - 1) + "}";
        EXPECT_EQ(MustParse(whole).Size(), static_cast<std::size_t>(members)) << members;
        for (const int again : {0, members - 1}) {
            std::string error;
            const std::string twice = text + "\"k" + std::to_string(again) + "\":0}";
            EXPECT_FALSE(Json::Parse(twice, &error)) << members << " " << again;
            EXPECT_NE(error.find("duplicate key \"k" + std::to_string(again) + "\""),
                      std::string::npos)
                << error;
        }
    }
}

TEST(JsonTest, NumberKindsAndConversions) {
    // How the number is written decides its kind, not its value: a point or an exponent makes it a
    // non-integer even when it is whole, as in 3.0 and 1e2.
    EXPECT_TRUE(MustParse("3").IsInteger());
    EXPECT_TRUE(MustParse("-0").IsInteger());
    EXPECT_FALSE(MustParse("3.0").IsInteger());
    EXPECT_FALSE(MustParse("1e2").IsInteger());
    EXPECT_FALSE(Json(2.0).IsInteger());
    EXPECT_TRUE(Json(size_t{5}).IsInteger());

    const Json huge = MustParse("9223372036854775808");  // one past int64
    EXPECT_FALSE(huge.IsInteger());
    EXPECT_DOUBLE_EQ(huge.AsNumber(), 9223372036854775808.0);
    // A number past the int64 range is kept as a double, and AsInt then returns the fallback
    // rather than the nearest limit. Fractions within range are cut toward zero instead, so -2.9
    // gives -2.
    EXPECT_EQ(huge.AsInt(-1), -1);

    EXPECT_EQ(MustParse("2.9").AsInt(), 2);
    EXPECT_EQ(MustParse("-2.9").AsInt(), -2);
    EXPECT_EQ(Json(0.1f).AsNumber(), 0.1);  // the decimal it prints as
    EXPECT_EQ(Json(0.1f).AsFloat(), 0.1f);
    EXPECT_EQ(MustParse("1e300").AsFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Json(0.1f), MustParse("0.1"));
    EXPECT_EQ(Json(1), Json(1.0));
}

TEST(JsonTest, AccessorsGiveFallbacksForOtherTypes) {
    const Json text("7");
    const Json number(7);
    EXPECT_EQ(text.AsInt(-1), -1);
    EXPECT_EQ(text.AsNumber(-1), -1);
    EXPECT_EQ(text.AsFloat(-1), -1);
    EXPECT_TRUE(text.AsBool(true));
    EXPECT_EQ(number.AsString(), "");
    EXPECT_FALSE(number.AsBool());
    // A bool is not taken for a number: the fallback 5 comes back, not 1.
    EXPECT_EQ(Json(true).AsInt(5), 5);
    EXPECT_EQ(number.Size(), 0u);
    EXPECT_TRUE(number.At(0).IsNull());
    EXPECT_TRUE(number.Get("a").IsNull());
    EXPECT_TRUE(number.Elements().empty());
    EXPECT_TRUE(number.Members().empty());
}

TEST(JsonTest, ArraysAndObjectsEdit) {
    Json array;
    // A new Json is null, and the first Push turns it into an array. In the same way operator[]
    // with a key turns null, or even a number, into an object, and what the number held is lost.
    array.Push(1);
    array.Push("two");
    ASSERT_TRUE(array.IsArray());
    EXPECT_EQ(array.Size(), 2u);
    EXPECT_EQ(array.At(1).AsString(), "two");
    EXPECT_TRUE(array.At(2).IsNull());

    Json object;
    object["b"] = 1;
    object["a"] = 2;
    object.Set("c", 3);
    object.Set("b", "replaced");  // keeps its place
    // Merely reading through operator[] adds the key with a null value, which is why "d" appears
    // in the dump and is still counted in the size of 3 after "a" is erased. Get and Contains look
    // without adding.
    EXPECT_TRUE(object["d"].IsNull());
    EXPECT_EQ(object.Dump(), R"({"b":"replaced","a":2,"c":3,"d":null})");
    EXPECT_TRUE(object.Contains("a"));
    EXPECT_TRUE(object.Erase("a"));
    EXPECT_FALSE(object.Erase("a"));
    EXPECT_FALSE(object.Contains("a"));
    EXPECT_TRUE(object.Get("a").IsNull());
    EXPECT_EQ(object.Get("c").AsInt(), 3);
    EXPECT_EQ(object.Size(), 3u);

    Json scalar(5);
    scalar["k"] = true;  // a non-object becomes one
    EXPECT_EQ(scalar.Dump(), R"({"k":true})");
}

TEST(JsonTest, PrettyDump) {
    Json root;
    root["name"] = "ring";
    // The new member starts as null and Push makes it an array in place, so operator[] must return
    // a reference into the object.
    root["sizes"].Push(1);
    root["sizes"].Push(2);
    root["empty"] = Json::MakeArray();
    root["none"] = Json::MakeObject();
    EXPECT_EQ(root.Dump(2),
              "{\n"
              "  \"name\": \"ring\",\n"
              "  \"sizes\": [\n"
              "    1,\n"
              "    2\n"
              "  ],\n"
              "  \"empty\": [],\n"
              "  \"none\": {}\n"
              "}");
    EXPECT_EQ(MustParse(root.Dump(2)), root);
    EXPECT_EQ(MustParse(root.Dump(0)), root);
}

TEST(JsonTest, Equality) {
    // The order of members does not count, although Dump keeps it; the order of array elements
    // does.
    EXPECT_EQ(MustParse(R"({"a":1,"b":[2]})"), MustParse(R"({"b":[2],"a":1})"));
    EXPECT_FALSE(MustParse(R"({"a":1})") == MustParse(R"({"a":1,"b":2})"));
    EXPECT_FALSE(MustParse(R"({"a":1})") == MustParse(R"({"b":1})"));
    EXPECT_FALSE(MustParse("[1,2]") == MustParse("[2,1]"));
    EXPECT_FALSE(Json(0) == Json(false));
    EXPECT_FALSE(Json() == Json(""));
    EXPECT_FALSE(Json("a") == Json("b"));
}

TEST(JsonTest, MalformedInputIsRefused) {
    // The cases are std::string rather than const char* for the last one, which holds a zero byte:
    // its length of 7 keeps the text from ending there.
    const std::string cases[] = {
        "",
        "   ",
        "[1,]",
        "{\"a\":1,}",
        "[1 2]",
        "{\"a\" 1}",
        "{\"a\":}",
        "{1:2}",
        "{'a':1}",
        "[1] x",
        "nul",
        "tru",
        "True",
        "NaN",
        "Infinity",
        "+1",
        "01",
        "-",
        "1.",
        ".5",
        "1e",
        "1e+",
        "0x10",
        "1e999",
        "\"abc",
        "\"\\x\"",
        "\"\\u12\"",
        "\"\\u12g4\"",
        "\"\\ud800\"",
        "\"\\ud800\\u0041\"",
        "\"\\udc00\"",
        "\"\\",
        "\"tab\there\"",
        "\"\xFF\"",
        "\"\xC0\xAF\"",       // overlong '/'
        "\"\xED\xA0\x80\"",   // encoded surrogate
        "\"\xE4\xBD\"",       // cut short
        "{\"a\":1,\"a\":2}",  // duplicate key
        "[",
        "{",
        "{\"a\"",
        "[[[]]",
        std::string("[1,\0 2]", 7),
    };
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_FALSE(Json::Parse(text, &error).has_value()) << "accepted: " << text;
        // Searching backward from position 0 can match only at the start, so the message must
        // begin with its place.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << text << " -> " << error;
    }
}

TEST(JsonTest, ErrorsSayWhatAndWhere) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Columns count characters, not bytes: the Chinese character takes three bytes but one column,
    // so x stands at 7 and not 9. An unterminated string is reported at its opening quote, and a
    // duplicate key where the second one begins.
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\" 2\n}", "line 3, column 7: expected ':'"},
        {"[1,]", "line 1, column 4: trailing comma"},
        {"[\"\xE4\xBD\xA0\", x]", "line 1, column 7: unexpected 'x', expected a value"},
        {"\n  \"open", "line 2, column 3: unterminated string"},
        {"{\"k\":1,\"k\":2}", "line 1, column 8: duplicate key \"k\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Json::Parse(c.text, &error).has_value());
        EXPECT_EQ(error, c.expected);
    }
}

TEST(JsonTest, NestingDepthIsCapped) {
    const auto nested = [](int depth) {
        return std::string(static_cast<size_t>(depth), '[') +
               std::string(static_cast<size_t>(depth), ']');
    };
    EXPECT_TRUE(Json::Parse(nested(Json::kMaxDepth)).has_value());

    std::string error;
    EXPECT_FALSE(Json::Parse(nested(Json::kMaxDepth + 1), &error).has_value());
    EXPECT_NE(error.find("nesting deeper than 256"), std::string::npos) << error;

    // Far deeper than any stack would survive if the parser recursed without a cap.
    std::string hostile;
    // Objects and arrays alternate, so the cap must count both kinds together; a limit kept in
    // only one of the two would let the other go on nesting.
    for (int i = 0; i < 200000; ++i) hostile += "{\"a\":[";
    EXPECT_FALSE(Json::Parse(hostile, &error).has_value());
    EXPECT_NE(error.find("nesting deeper"), std::string::npos) << error;
}

// A damaged file keeps what can be trusted: one bad value costs its root member, a cut costs what
// follows it, and anything else that breaks the structure still fails.
TEST(JsonTest, RecoveringParseKeepsWhatIsWhole) {
    struct Case {
        std::string text;
        const char* kept;  // compact dump, or nullptr when the parse must fail
        // Each entry is a piece of text looked for in the note at the same index, so the order and
        // number of notes are checked too.
        std::vector<const char*> notes;
        bool cutShort;
    };
    // Deeper than the parser reads, with brackets and quotes inside its strings.
    const std::string deep = std::string(300, '[') + R"("]\"[{")" + std::string(300, ']');
    // Column 276 in the first case: deep begins at column 22 inside two open objects, so its 255th
    // bracket opens level 257, and 22 + 254 = 276. Among the cut texts, "b":{"int":2} is kept
    // because its own brace was read, but "b":12 is dropped, since more digits might have
    // followed.
    const Case cases[] = {
        {R"({"a":1,"deep":{"int":)" + deep + R"(},"b":2})",
         R"({"a":1,"b":2})",
         {"skipped key \"deep\": nesting deeper than 256 levels at line 1, column 276"},
         false},
        {R"({"a":1,"deep":)" + deep.substr(0, 400), R"({"a":1})", {"cut short"}, true},
        {R"({"a":1,"b":2,"a":3})",
         R"({"a":3,"b":2})",
         {"duplicate key \"a\" at line 1, column 14"},
         false},
        {R"({"a":{"x":1,"x":2}})", R"({"a":{"x":2}})", {"duplicate key \"x\""}, false},
        {R"({"a":1,"s":{"string":"\ud800"},"b":2})",
         R"({"a":1,"b":2})",
         {"skipped key \"s\": unpaired surrogate at line 1, column 23"},
         false},
        {R"({"s":"\udc00x","t":"\ud83d\u0041"})", "{}", {"key \"s\"", "key \"t\""}, false},
        {"{\"a\":1,\"s\":\"\xFF\"}", R"({"a":1})", {"skipped key \"s\": invalid UTF-8"}, false},
        {R"({"n":{"int":1e400},"m":[-1e999],"a":1})",
         R"({"a":1})",
         {"skipped key \"n\": number out of range", "skipped key \"m\""},
         false},
        // Each of these is cut short after "a"; the member being read when the text ran out goes.
        {R"({"a":{"int":1},"b":{"int":2})",
         R"({"a":{"int":1},"b":{"int":2}})",
         {"cut short"},
         true},
        {R"({"a":{"int":1},"b":{"int":2)", R"({"a":{"int":1}})", {"cut short"}, true},
        {R"({"a":{"int":1},"b":"x")", R"({"a":{"int":1},"b":"x"})", {"cut short"}, true},
        {R"({"a":{"int":1},"b":{"in)", R"({"a":{"int":1}})", {"cut short"}, true},
        {R"({"a":{"int":1},"b":tr)", R"({"a":{"int":1}})", {"cut short"}, true},
        {R"({"a":{"int":1},"b":"\u00)", R"({"a":{"int":1}})", {"cut short"}, true},
        {R"({"a":{"int":1},"b":12)", R"({"a":{"int":1}})", {"cut short"}, true},
        {R"({"a":{"int":1},)", R"({"a":{"int":1}})", {"cut short"}, true},
        {"{", "{}", {"cut short"}, true},
        // Not recoverable: broken structure, or a bad value with no root member to skip.
        {R"({"a":1,"b" 2})", nullptr, {}, false},
        {R"({"a":1,"b":tru,"c":1})", nullptr, {}, false},
        {R"(["\ud800"])", nullptr, {}, false},
        {"1e400", nullptr, {}, false},
        {"[1,2", nullptr, {}, false},
        {"", nullptr, {}, false},
    };
    for (const Case& c : cases) {
        Json::Recovery recovery;
        std::string error;
        const std::optional<Json> parsed = Json::ParseRecovering(c.text, recovery, &error);
        // A refused text leaves no value to look at, so the rest of the loop body, which reads
        // through parsed, must be skipped.
        if (!c.kept) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
            EXPECT_EQ(error.rfind("line ", 0), 0u) << c.text << " -> " << error;
            continue;
        }
        ASSERT_TRUE(parsed.has_value()) << c.text << " -> " << error;
        EXPECT_EQ(parsed->Dump(), c.kept) << c.text;
        EXPECT_EQ(recovery.cutShort, c.cutShort) << c.text;
        // A text cut short sets the error even though a value is returned, so callers must judge
        // success by the optional and not by an empty error.
        EXPECT_EQ(error.empty(), !c.cutShort) << c.text << " -> " << error;
        // This one must stop the test on failure, because the loop below indexes both lists by the
        // same count.
        ASSERT_EQ(recovery.notes.size(), c.notes.size()) << c.text;
        for (size_t i = 0; i < c.notes.size(); ++i) {
            EXPECT_NE(recovery.notes[i].find(c.notes[i]), std::string::npos)
                << c.text << " -> " << recovery.notes[i];
        }
    }
}

TEST(JsonTest, ObjectFromMembersKeepsFirstPlaceAndLastValue) {
    std::vector<std::pair<std::string, Json>> members;
    members.emplace_back("b", 1);
    members.emplace_back("a", 2);
    members.emplace_back("b", 3);
    // Parse refuses a repeated key, but a list of members is accepted and settled by the rule
    // ParseRecovering uses: b stays ahead of a and takes the later value 3.
    EXPECT_EQ(Json::MakeObject(std::move(members)).Dump(), R"({"b":3,"a":2})");
}

TEST(JsonTest, ByteOrderMarkIsSkipped) {
    // The three bytes of the mark are not JSON whitespace, so the parser has to step over them
    // before it looks for a value.
    EXPECT_EQ(MustParse("\xEF\xBB\xBF{\"a\":1}").Get("a").AsInt(), 1);
}

}  // namespace
}  // namespace host

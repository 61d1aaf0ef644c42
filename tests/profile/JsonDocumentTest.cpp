/*
 * Checks the JSON reader for content files: it parses a text or a file, knows on which line a
 * value stands, and hands out fields with their kind and range checked. A fault is appended to the
 * caller's list as a message of the form "name: line: text", and the call returns an empty or
 * false result. Messages add up in that list, so the tests clear it between checks or expect
 * several in the order of the calls.
 */
#include "platform/JsonDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace jp {
namespace {

using Pointer = JsonDocument::Pointer;

const char* const sample = R"({
  "name": "tabby",
  "list": [
    1,
    { "deep": true,
      "deeper": [ "a",
                  "b" ] }
  ],
  "number":
    12
}
)";

// The text has to be valid JSON, as the document is taken out of the result at once. Messages name
// it sample.json, whatever the text.
JsonDocument parse(const char* text) {
    std::vector<std::string> errors;
    auto doc = JsonDocument::parseText(text, "sample.json", errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    return std::move(*doc);
}

TEST(JsonDocumentTest, RemembersTheLineOfEveryValue) {
    const JsonDocument doc = parse(sample);
    const struct {
        const char* pointer;
        int line;
    } cases[] = {
        {"", 1},           {"/name", 2},          {"/list", 3},
        {"/list/0", 4},    {"/list/1", 5},        {"/list/1/deep", 5},
        {"/list/1/deeper", 6}, {"/list/1/deeper/0", 6}, {"/list/1/deeper/1", 7},
        {"/number", 10},
        // Names of nothing fall back to their nearest existing ancestor.
        {"/list/1/missing", 5}, {"/list/7", 3}, {"/absent/x", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        EXPECT_EQ(doc.lineOf(Pointer(c.pointer)), c.line);
    }
    EXPECT_EQ(doc.message(Pointer("/number"), "too big"), "sample.json: 10: too big");
    EXPECT_EQ(doc.root()["list"][1]["deeper"][1], "b");
}

TEST(JsonDocumentTest, SyntaxErrorsAndDuplicateKeysNameTheirLine) {
    const struct {
        const char* text;
        const char* start; // of the expected message
    } cases[] = {
        {"{\n  \"a\": 1,\n  \"a\": 2\n}", "bad.json: 3: duplicate field \"a\""},
        {"{\n  \"a\": 1\n  \"b\": 2\n}", "bad.json: 3: syntax error"},
        {"{\n  \"a\": tru\n}", "bad.json: 2: syntax error"},
        {"", "bad.json: 1: syntax error"},
        {"{\n  \"a\": [1, 2\n", "bad.json: 2: syntax error"},
        {"{\n  \"a\": \"open\n\"\n}", "bad.json: 2: syntax error"},
        {"{} {}", "bad.json: 1: syntax error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        EXPECT_FALSE(JsonDocument::parseText(c.text, "bad.json", errors));
        ASSERT_EQ(errors.size(), 1u);
        // With position 0, rfind can match at the start alone, so this is a prefix test; the rest
        // of a syntax message is left open.
        EXPECT_EQ(errors[0].rfind(c.start, 0), 0u) << errors[0];
        EXPECT_EQ(errors[0].find("json.exception"), std::string::npos) << errors[0];
    }
}

TEST(JsonDocumentTest, ReadsFilesAndNamesAFileThatCannotBeRead) {
    test::TempFolder folder;
    const auto path = folder.path() / "doc.json";
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // it is read.
    std::ofstream(path) << sample;
    std::vector<std::string> errors;
    // The third argument is the name that messages use, so the path of the temporary folder does
    // not appear in them.
    const auto doc = JsonDocument::parseFile(path, errors, "content/doc.json");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->message(Pointer("/name"), "x"), "content/doc.json: 2: x");

    EXPECT_FALSE(JsonDocument::parseFile(folder.path() / "none.json", errors, "content/none.json"));
    // One entry in all, so the successful read above added none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "content/none.json: 1: the file cannot be read (missing or not accessible)");
}

TEST(JsonDocumentTest, AFolderWhereTheFileShouldBeSaysSo) {
    test::TempFolder folder;
    std::filesystem::create_directory(folder.path() / "cats.json");
    std::vector<std::string> errors;
    EXPECT_FALSE(JsonDocument::parseFile(folder.path() / "cats.json", errors, "content/cats.json"));
    // The whole list is compared, so a second, more general message about an unreadable file would
    // fail here.
    EXPECT_EQ(errors, std::vector<std::string>{"content/cats.json: 1: is a folder, where a file is expected"});
}

// Content files are small and flat; anything far beyond that is refused at once, with
// one line, before it costs time or memory.
TEST(JsonDocumentTest, DeepNestingAndOversizedFilesAreRefused) {
    const size_t deep = 20000;
    // The brackets balance, so depth is the one thing wrong with this text.
    const std::string nested = std::string(deep, '[') + std::string(deep, ']');
    // Exactly maxDepth levels must still pass: the limit is inclusive.
    const std::string justDeepEnough =
        std::string(JsonDocument::maxDepth, '[') + std::string(JsonDocument::maxDepth, ']');
    const std::string tooDeepObjects = "[\n" + [] {
        std::string text;
        for (size_t i = 0; i < JsonDocument::maxDepth; ++i) text += "{\"a\": ";
        return text;
    }();
    std::vector<std::string> errors;
    EXPECT_FALSE(JsonDocument::parseText(nested, "deep.json", errors));
    EXPECT_EQ(errors, std::vector<std::string>{"deep.json: 1: nested more than " +
                                               std::to_string(JsonDocument::maxDepth) +
                                               " deep (lists and objects within each other)"});
    errors.clear();
    EXPECT_TRUE(JsonDocument::parseText(justDeepEnough, "flat.json", errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(JsonDocument::parseText(tooDeepObjects, "deep.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("deep.json: 2: nested more than", 0), 0u) << errors[0];

    test::TempFolder folder;
    const auto big = folder.path() / "big.json";
    // An empty list padded with spaces is valid JSON, so size alone is the fault; the two brackets
    // make it maxFileBytes + 2.
    std::ofstream(big) << "[" << std::string(JsonDocument::maxFileBytes, ' ') << "]";
    errors.clear();
    EXPECT_FALSE(JsonDocument::parseFile(big, errors, "big.json"));
    EXPECT_EQ(errors, std::vector<std::string>{"big.json: 1: the file is " +
                                               std::to_string(JsonDocument::maxFileBytes + 2) +
                                               " bytes; a content file holds at most " +
                                               std::to_string(JsonDocument::maxFileBytes)});
}

// A key or a parse fault quotes what it read: cut short, with control bytes escaped.
TEST(JsonDocumentTest, WordsInFaultsAreCutShortAndEscaped) {
    const std::string longKey(100000, 'k');
    std::vector<std::string> errors;
    EXPECT_FALSE(JsonDocument::parseText("{\"" + longKey + "\": 1, \"" + longKey + "\": 2}", "a.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    // The key alone has 100000 characters, so this bound on the whole message shows that it was
    // cut.
    EXPECT_LT(errors[0].size(), 120u) << errors[0];
    EXPECT_EQ(errors[0].rfind("a.json: 1: duplicate field \"kkkk", 0), 0u) << errors[0];

    errors.clear();
    EXPECT_FALSE(JsonDocument::parseText("{\"bell\\u0007\": 1, \"bell\\u0007\": 2}", "a.json", errors));
    EXPECT_EQ(errors, std::vector<std::string>{"a.json: 1: duplicate field \"bell\\x07\""});

    errors.clear();
    // 8 MiB with no valid value and no closing bracket; the message must not carry the text along.
    std::string damaged(8 << 20, 'x'); // a literal that never ends
    damaged.front() = '[';
    EXPECT_FALSE(JsonDocument::parseText(damaged, "a.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_LT(errors[0].size(), 300u);

    errors.clear();
    const auto doc = JsonDocument::parseText("{\"odd\\u001b[31m\": 1}", "a.json", errors);
    ASSERT_TRUE(doc);
    // With no field allowed, the odd one is reported. Its escape byte must come out as text, since
    // a terminal could take the raw sequence as a colour command.
    doc->rejectUnknownFields(Pointer(), {}, errors);
    EXPECT_EQ(errors, std::vector<std::string>{"a.json: 1: unknown field \"odd\\x1b[31m\""});
}

TEST(JsonDocumentTest, FieldReadersCheckKindsAndRanges) {
    const JsonDocument doc = parse(R"({
  "text": "hi",
  "whole": 5,
  "wholeFloat": 5.0,
  "fraction": 5.5,
  "negative": -1,
  "huge": 18446744073709551615,
  "flag": true,
  "ratio": 0.25
})");
    const Pointer root;
    std::vector<std::string> errors;
    EXPECT_EQ(doc.readString(root, "text", errors), "hi");
    EXPECT_EQ(doc.readInt(root, "whole", 0, 10, errors), 5);
    // 5.0 is accepted as a whole number, while 5.5 is refused below.
    EXPECT_EQ(doc.readInt(root, "wholeFloat", 0, 10, errors), 5);
    EXPECT_EQ(doc.readBool(root, "flag", errors), true);
    EXPECT_EQ(doc.readNumber(root, "ratio", 0.0, 1.0, errors), 0.25);
    // With a fallback an absent field is no fault; the same read without one, further down, is.
    EXPECT_EQ(doc.readString(root, "absent", errors, std::string("fallback")), "fallback");
    EXPECT_EQ(doc.readInt(root, "absent", 0, 10, errors, 3), 3);
    EXPECT_TRUE(errors.empty());

    // With 2147483647 as the upper bound the message says ">= 0" and does not spell out the range.
    EXPECT_FALSE(doc.readInt(root, "fraction", 0, 2147483647, errors));
    EXPECT_FALSE(doc.readInt(root, "negative", 0, 10, errors));
    // This is 2^64 - 1, which does not fit a signed 64-bit number; it must be refused and not
    // wrapped into another value.
    EXPECT_FALSE(doc.readInt(root, "huge", 0, 2147483647, errors));
    EXPECT_FALSE(doc.readString(root, "whole", errors));
    EXPECT_FALSE(doc.readBool(root, "text", errors));
    EXPECT_FALSE(doc.readNumber(root, "ratio", 0.5, 1.0, errors));
    EXPECT_FALSE(doc.readString(root, "absent", errors));
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "sample.json: 5: fraction must be a whole number >= 0",
                          "sample.json: 6: negative must be a whole number from 0 to 10",
                          "sample.json: 7: huge must be a whole number >= 0",
                          "sample.json: 3: whole must be a text in quotes",
                          "sample.json: 2: text must be true or false",
                          "sample.json: 9: ratio must be a number from 0.5 to 1",
                          "sample.json: 1: missing field \"absent\"",
                      }));
}

TEST(JsonDocumentTest, UnknownFieldsAndShapesAreReported) {
    const JsonDocument doc = parse("{\n  \"known\": 1,\n  \"typo\": 2,\n  \"list\": 3\n}");
    std::vector<std::string> errors;
    EXPECT_FALSE(doc.rejectUnknownFields(Pointer(), {"known", "list"}, errors));
    EXPECT_FALSE(doc.expectArray(Pointer("/list"), "list", errors));
    EXPECT_FALSE(doc.expectObject(Pointer("/known"), "known", errors));
    EXPECT_TRUE(doc.expectObject(Pointer(), "the file", errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"sample.json: 3: unknown field \"typo\"",
                                                "sample.json: 4: list must be a list",
                                                "sample.json: 2: known must be an object"}));
    // list is a number here, so a step into it finds nothing, and the answer is null.
    EXPECT_EQ(doc.find(Pointer("/list/0")), nullptr);
}

} // namespace
} // namespace jp

/*
 * Checks the reader of JSON content files, above all the messages it gives to whoever edits those
 * files. A text or file goes through parseText or parseFile, which either give a document or add a
 * message to the caller's list; the document then answers questions by pointer and its field
 * readers add to such a list as well. Messages have the form name: line: fault, so most tests
 * compare both the line and the words. The list is never emptied by the reader, which is why tests
 * clear it between steps.
 */
#include "platform/content/JsonDocument.h"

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

// For texts that are known to be valid: a fault fails the test with its first message, and the
// document is then moved out of the result.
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
        EXPECT_EQ(errors[0].rfind(c.start, 0), 0u) << errors[0];
        // The JSON library begins its own messages with such a tag; it must not reach the reader
        // of the message.
        EXPECT_EQ(errors[0].find("json.exception"), std::string::npos) << errors[0];
    }
}

TEST(JsonDocumentTest, ReadsFilesAndNamesAFileThatCannotBeRead) {
    test::TempFolder folder;
    const auto path = folder.path() / "doc.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is read.
    std::ofstream(path) << sample;
    std::vector<std::string> errors;
    // The third argument is the name used in messages; the real path in the temporary folder does
    // not show up in them.
    const auto doc = JsonDocument::parseFile(path, errors, "content/doc.json");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->message(Pointer("/name"), "x"), "content/doc.json: 2: x");

    EXPECT_FALSE(JsonDocument::parseFile(folder.path() / "none.json", errors, "content/none.json"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "content/none.json: 1: the file cannot be read (missing or not accessible)");
}

TEST(JsonDocumentTest, AFolderWhereTheFileShouldBeSaysSo) {
    test::TempFolder folder;
    // A folder with the name of the file exists, so the path is found; it must get its own message
    // and not the one for a missing file.
    std::filesystem::create_directory(folder.path() / "cats.json");
    std::vector<std::string> errors;
    EXPECT_FALSE(JsonDocument::parseFile(folder.path() / "cats.json", errors, "content/cats.json"));
    EXPECT_EQ(errors, std::vector<std::string>{"content/cats.json: 1: is a folder, where a file is expected"});
}

// Content files are small and flat; anything far beyond that is refused at once, with
// one line, before it costs time or memory.
TEST(JsonDocumentTest, DeepNestingAndOversizedFilesAreRefused) {
    const size_t deep = 20000;
    // The brackets are balanced, so the depth is the only fault.
    const std::string nested = std::string(deep, '[') + std::string(deep, ']');
    // Exactly maxDepth lists within each other are still allowed.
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
    // Spaces between two brackets are a valid empty list, so only the size can be at fault: the
    // limit plus 2 bytes for the brackets.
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
    // The key appears twice to force a message that quotes it; the message must stay under 120
    // bytes however long the key is.
    const std::string longKey(100000, 'k');
    std::vector<std::string> errors;
    EXPECT_FALSE(JsonDocument::parseText("{\"" + longKey + "\": 1, \"" + longKey + "\": 2}", "a.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_LT(errors[0].size(), 120u) << errors[0];
    EXPECT_EQ(errors[0].rfind("a.json: 1: duplicate field \"kkkk", 0), 0u) << errors[0];

    errors.clear();
    // JSON turns the escape into the single byte 7, and the message writes it as visible
    // characters again.
    EXPECT_FALSE(JsonDocument::parseText("{\"bell\\u0007\": 1, \"bell\\u0007\": 2}", "a.json", errors));
    EXPECT_EQ(errors, std::vector<std::string>{"a.json: 1: duplicate field \"bell\\x07\""});

    errors.clear();
    // 8 MiB in which everything after the bracket is one broken word, to show that a syntax error
    // does not quote all it has read.
    std::string damaged(8 << 20, 'x'); // a literal that never ends
    damaged.front() = '[';
    EXPECT_FALSE(JsonDocument::parseText(damaged, "a.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_LT(errors[0].size(), 300u);

    errors.clear();
    const auto doc = JsonDocument::parseText("{\"odd\\u001b[31m\": 1}", "a.json", errors);
    ASSERT_TRUE(doc);
    // With no field allowed, the odd key is reported as unknown. The document itself was accepted:
    // a control character in a key does not stop the parse, unlike one in a text value. Only the
    // escape byte is rewritten; the printable [31m stays.
    doc->rejectUnknownFields(Pointer(), {}, errors);
    EXPECT_EQ(errors, std::vector<std::string>{"a.json: 1: unknown field \"odd\\x1b[31m\""});
}

// A content text is shown to the player or names a file: a control character would
// garble the one or the other, and a text far longer than any the game shows is damage.
TEST(JsonDocumentTest, TextsHoldNoControlCharacterAndStayWithinTheirLength) {
    // The longest text still allowed; one more byte, as in the case with 1001, is refused.
    const std::string longest(JsonDocument::maxTextBytes, 'a');
    // Built by appending: g++ 12 warns falsely about "\"" + string in release builds.
    const auto inQuotes = [](std::string text) {
        text.insert(text.begin(), '"');
        text += '"';
        return text;
    };
    const struct {
        std::string json; // the text as JSON writes it, quotes included
        std::string says; // empty: the text is fine
    } cases[] = {
        {"\"plain caf\u00e9, \u2603\"", ""},
        {inQuotes(longest), ""},
        {"\"a\\u0000b\"", "bad.json: 3: the text \"a\\x00b\" holds a control character (\"\\x00\" at byte 2)"},
        {"\"tab\\there\"", "bad.json: 3: the text \"tab\\x09here\" holds a control character (\"\\x09\" at byte 4)"},
        {"\"line\\n\"", "bad.json: 3: the text \"line\\x0a\" holds a control character"},
        {"\"\\u001b[31m\"", "bad.json: 3: the text \"\\x1b[31m\" holds a control character"},
        {"\"del\\u007f\"", "bad.json: 3: the text \"del\\x7f\" holds a control character"},
        {"\"next\\u0085line\"", "bad.json: 3: the text \"next\\xc2\\x85line\" holds a control character (\"\\xc2\\x85\" at byte 5)"},
        {inQuotes(longest + "a"), "bad.json: 3: a text of 1001 bytes (\"" + std::string(40, 'a') +
                                     "...\"); a text of the content holds at most 1000"},
        {inQuotes(std::string(100000, 'a')), "bad.json: 3: a text of 100000 bytes"},
        {inQuotes(std::string(50, 'a') + "\\u0000"), "holds a control character (\"\\x00\" at byte 51)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 60));
        std::vector<std::string> errors;
        const auto doc = JsonDocument::parseText("{\n  \"ok\": \"fine\",\n  \"t\": [1, " + c.json + "]\n}\n",
                                                 "bad.json", errors);
        if (c.says.empty()) {
            EXPECT_TRUE(doc);
            // The part after the check is evaluated only when the check fails, and then the list
            // has a front.
            EXPECT_TRUE(errors.empty()) << errors.front();
            continue;
        }
        EXPECT_FALSE(doc);
        ASSERT_EQ(errors.size(), 1u);
        // Searched for anywhere in the message, because the last case gives only its end; the
        // start is checked on the next line.
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].rfind("bad.json: 3: ", 0), 0u) << errors[0];
        EXPECT_LT(errors[0].size(), 200u);
    }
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
    // 5.0 is written as a fraction but has a whole value, so it is accepted, while 5.5 below is
    // not.
    EXPECT_EQ(doc.readInt(root, "wholeFloat", 0, 10, errors), 5);
    EXPECT_EQ(doc.readBool(root, "flag", errors), true);
    EXPECT_EQ(doc.readNumber(root, "ratio", 0.0, 1.0, errors), 0.25);
    // A fallback makes a field optional: its absence gives the fallback and no message. Without
    // one, as in the last reader call below, the absence is a fault.
    EXPECT_EQ(doc.readString(root, "absent", errors, std::string("fallback")), "fallback");
    EXPECT_EQ(doc.readInt(root, "absent", 0, 10, errors, 3), 3);
    EXPECT_TRUE(errors.empty());

    // With the largest 32-bit number as upper bound, the message names only the lower one; with 10
    // as the bound it names both.
    EXPECT_FALSE(doc.readInt(root, "fraction", 0, 2147483647, errors));
    EXPECT_FALSE(doc.readInt(root, "negative", 0, 10, errors));
    // This is 2^64 - 1, too large for a signed 64-bit number; it has to be refused and must not
    // wrap around to a negative value.
    EXPECT_FALSE(doc.readInt(root, "huge", 0, 2147483647, errors));
    EXPECT_FALSE(doc.readString(root, "whole", errors));
    EXPECT_FALSE(doc.readBool(root, "text", errors));
    EXPECT_FALSE(doc.readNumber(root, "ratio", 0.5, 1.0, errors));
    EXPECT_FALSE(doc.readString(root, "absent", errors));
    // The messages come in the order of the calls, not of the lines. An absent field has no line
    // of its own and gets that of the object it is missing from, here 1.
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
    // Only typo is outside the allowed names. The checks return false on a fault and add one
    // message each, so several can be collected before giving up.
    EXPECT_FALSE(doc.rejectUnknownFields(Pointer(), {"known", "list"}, errors));
    EXPECT_FALSE(doc.expectArray(Pointer("/list"), "list", errors));
    EXPECT_FALSE(doc.expectObject(Pointer("/known"), "known", errors));
    EXPECT_TRUE(doc.expectObject(Pointer(), "the file", errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"sample.json: 3: unknown field \"typo\"",
                                                "sample.json: 4: list must be a list",
                                                "sample.json: 2: known must be an object"}));
    // The list field holds a number, so it has no elements: find answers null and, unlike lineOf,
    // does not fall back to an ancestor.
    EXPECT_EQ(doc.find(Pointer("/list/0")), nullptr);
}

} // namespace
} // namespace jp

// The YAML writer: literal blocks, scalars and floats must read back exactly.
#include <gtest/gtest.h>

#include <cmath>

#include "world_test_util.h"

namespace {

// Writes `text` as a literal under "code", inside a top-level map and inside a
// map that is a sequence entry, and returns both documents.
std::vector<std::string> documentsWithLiteral(const std::string& text) {
    // The same literal is written at the top level and inside a sequence entry, because the
    // block's indentation differs between the two.
    YamlWriter top;
    // The "next" key after the literal checks that the block ends where it should and does not
    // swallow the keys that follow it.
    top.beginMap().key("code").literal(text).key("next").integer(1).endMap();
    YamlWriter nested;
    nested.beginMap().key("items").beginSeq();
    nested.beginMap().key("code").literal(text).key("next").integer(1).endMap();
    nested.endSeq().endMap();
    return {top.str(), nested.str()};
}

} // namespace

TEST(YamlWriter, LiteralBlocksGiveBackTheExactText) {
    // The cases cover empty text, zero, one or two trailing breaks, leading spaces or breaks that
    // would disturb indentation detection, tabs, trailing spaces and CRLF. Others have lines that
    // look like YAML comments or document markers.
    const std::vector<std::string> texts = {
        "",
        "-- Event Code",
        "line one\nline two",
        "ends with a break\n",
        "ends with two\n\n",
        "\n",
        " starts with a space\nthen not",
        "\n\n  leading breaks, then indented",
        "tab\tinside and trailing spaces  \nend ",
        "carriage\r\nreturn",
        "\tleading tab\n# not a comment\n---\n...",
        "-- Model Code\n\ninit = function (this)\nend,\n\ncollision = function (this)\nend",
    };
    for (const std::string& text : texts) {
        for (const std::string& document : documentsWithLiteral(text)) {
            SCOPED_TRACE(document);
            YAML::Node root = parseYaml(document);
            // The nested document keeps its map under items[0]; the top-level one has no "items"
            // key.
            YAML::Node map = root["items"] ? root["items"][0] : root;
            EXPECT_EQ(yamlString(map, "code"), text);
            EXPECT_EQ(yamlInt(map, "next"), 1);
        }
    }
}

TEST(YamlWriter, LiteralHeaderCarriesChompingAndIndentation) {
    struct Case {
        std::string text, expected;
    };
    // "|-" drops the final break when the text has none, "|" keeps a single break, and "|+" keeps
    // several. A leading space forces an explicit indentation of 2 so the space stays part of the
    // content.
    const Case cases[] = {
        {"-- Event Code", "code: |-\n  -- Event Code\n"},
        {"a\nb\n", "code: |\n  a\n  b\n"},
        {"a\n\n", "code: |+\n  a\n\n"},
        {" a", "code: |2-\n   a\n"},
        {"", "code: |-\n"},
    };
    for (const Case& c : cases) {
        YamlWriter out;
        out.beginMap().key("code").literal(c.text).endMap();
        EXPECT_EQ(out.str(), c.expected);
    }
}

TEST(YamlWriter, ScalarsThatPlainStyleWouldMisreadAreQuoted) {
    // Written plain, each of these would read back as something else: null, a bool, a map, a
    // sequence, a comment, or trimmed text. Only the exact round trip is required here.
    const std::vector<std::string> texts = {"", "null", "~", "a: b", "#x", " lead", "- item", "q\"uote\\",
                                            "two\nlines", "true", "[x]", "with space", "ünï"};
    for (const std::string& text : texts) {
        YamlWriter out;
        out.beginMap().key("tag").text(text).endMap();
        SCOPED_TRACE(out.str());
        EXPECT_EQ(yamlString(parseYaml(out.str()), "tag"), text);
    }
    YamlWriter plain;
    // A word of letters, digits and an underscore stays unquoted.
    plain.beginMap().key("tag").text("aaa_Xy9").endMap();
    EXPECT_EQ(plain.str(), "tag: aaa_Xy9\n");
}

TEST(YamlWriter, FloatsHaveSixSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{10, "10"},          {0.5f, "0.5"},   {0.1f, "0.1"}, {-2.25f, "-2.25"},
                          {1234567, "1.23457e+06"}, {639, "639"}, {0.0001f, "0.0001"}};
    for (const Case& c : cases)
        EXPECT_EQ(yamlFloatText(c.value), c.text);
    // Values a stream would write as "nan" or "inf" must still read back.
    EXPECT_TRUE(std::isnan(yamlFloat(parseYaml(yamlFloatText(NAN)))));
    EXPECT_EQ(yamlFloat(parseYaml(yamlFloatText(-INFINITY))), -INFINITY);
}

// Event zones and receivers: the inside test and both stored forms.
#include <gtest/gtest.h>

#include "event_zone.h"
#include "world_test_util.h"

using morlin::EventZone;
using morlin::Receiver;

// Only the tag's prefix and length are checked, so the rest of the tag is left open by the test.
TEST(EventZone, NewZoneDefaults) {
    EventZone zone;
    EXPECT_EQ(zone.code, "-- Event Code");
    EXPECT_EQ(zone.tag.substr(0, 4), "aaa_");
    EXPECT_EQ(zone.tag.size(), 23u);
    EXPECT_TRUE(zone.enabled);
}

// Points on any edge count as outside: with bounds at 0,0 and a size of 10 by 10, (10, 5) and (5,
// 0) are out, while (9.9, 0.1) is in.
TEST(EventZone, InsideIsStrict) {
    EventZone zone;
    zone.bounds = bxRectangle(0, 0, 10, 10);
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {{5, 5, true}, {0, 5, false}, {10, 5, false}, {5, 10, false}, {5, 0, false}, {9.9f, 0.1f, true}};
    for (const Case& c : cases)
        EXPECT_EQ(zone.contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
    // A zero-width rectangle contains no point, not even one on its own edge.
    zone.bounds = bxRectangle(0, 0, 0, 10);
    EXPECT_FALSE(zone.contains(0, 5));
}

TEST(EventZoneForms, YamlTextAndRoundTripOfAnyCode) {
    EventZone zone;
    zone.tag = "aaa_z";
    zone.enabled = false;
    zone.bounds = bxRectangle(120, 40, 64, 200.5f);
    zone.code = "-- Event Code\nlevel_select(\"x\")";
    // The code is written as a block scalar with strip chomping (|-), its lines indented two
    // spaces. Whole numbers are printed without decimals, while 200.5 keeps its fraction.
    const std::string golden =
        "tag: aaa_z\n"
        "enabled: false\n"
        "code: |-\n"
        "  -- Event Code\n"
        "  level_select(\"x\")\n"
        "bounds: [120, 40, 64, 200.5]\n";
    EXPECT_EQ(yamlOf(zone), golden);
    // The codes tried include a first line that starts with spaces, a trailing newline and empty
    // text, all cases a YAML block scalar treats specially. Each must come back exactly.
    for (const std::string& code : {zone.code, std::string("  indented first\nthen\n"), std::string("")}) {
        zone.code = code;
        EventZone back;
        readYamlInto(back, yamlOf(zone));
        EXPECT_EQ(back.code, code);
        EXPECT_FALSE(back.enabled);
        EXPECT_EQ(back.bounds.h, 200.5f);
        EXPECT_EQ(yamlOf(back), yamlOf(zone));
    }
}

TEST(EventZoneForms, BinaryAndTagRepair) {
    EventZone zone;
    zone.tag = "aaa_z";
    zone.code = "x = 1";
    zone.bounds = bxRectangle(1, 2, 3, 4);
    // Layout: a version byte of 1, the tag, an enabled byte, the code, and four floats for the
    // bounds.
    std::vector<uint8_t> bytes = Bytes().u8(1).str("aaa_z").u8(1).str("x = 1").f32(1).f32(2).f32(3).f32(4).data;
    EXPECT_EQ(binaryOf(zone), bytes);
    EventZone back;
    ASSERT_TRUE(readBinaryInto(back, bytes));
    EXPECT_EQ(binaryOf(back), bytes);

    EventZone hyphens;
    // Reading repairs the tag by turning only its first hyphen into an underscore ("a-b-c" becomes
    // "a_b-c"). An enabled byte of 0 reads as false.
    ASSERT_TRUE(readBinaryInto(hyphens, Bytes().u8(1).str("a-b-c").u8(0).str("").f32(0).f32(0).f32(0).f32(0).data));
    EXPECT_EQ(hyphens.tag, "a_b-c");
    EXPECT_FALSE(hyphens.enabled);
}

TEST(ReceiverForms, YamlAndBinary) {
    // The receiver's tag is a number, written bare in YAML and as an i32 in the binary form.
    Receiver receiver(7, Vec2(10.5f, -20));
    EXPECT_EQ(yamlOf(receiver), "tag: 7\npos: [10.5, -20]\n");
    Receiver back;
    readYamlInto(back, yamlOf(receiver));
    EXPECT_EQ(back.tag, 7);
    EXPECT_EQ(back.pos.x, 10.5f);
    std::vector<uint8_t> bytes = Bytes().u8(1).i32(7).f32(10.5f).f32(-20).data;
    EXPECT_EQ(binaryOf(receiver), bytes);
    Receiver fromBytes;
    ASSERT_TRUE(readBinaryInto(fromBytes, bytes));
    EXPECT_EQ(binaryOf(fromBytes), bytes);
}

// The world's YAML readers convert plain decimal numbers themselves, for
// speed; every scalar must still read exactly as yaml-cpp reads it, and fail
// exactly where yaml-cpp fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "yaml_read.h"

namespace {

// yaml-cpp's own answer for `text`: the value, or false when it refuses.
template <class T>
bool yamlCppReads(const YAML::Node& node, T& out) {
    try {
        out = node.as<T>();
        return true;
    } catch (const YAML::Exception&) {
        return false;
    }
}

template <class T, class Read>
void expectSameAsYamlCpp(const std::string& text, Read read) {
    YAML::Node node = YAML::Load("value: " + text)["value"];
    T expected{};
    bool accepted = yamlCppReads(node, expected);
    T got{};
    bool readWorked = true;
    try {
        got = read(node);
    } catch (const YamlError&) {
        readWorked = false;
    }
    ASSERT_EQ(readWorked, accepted) << "'" << text << "'";
    if (!accepted)
        return;
    // Bit for bit, so that -0 and NaN count too.
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof(T)), 0) << "'" << text << "': " << got << " vs " << expected;
}

TEST(YamlNumbers, FloatsReadAsYamlCppReadsThem) {
    const char* texts[] = {"0", "-0", "10", "0.5", "-3.25", "1e+06", "1.5e-07", "123456789", "0.1", "007.5",
                           "3.40282e+38", "3.5e38", "1e39", "-1e39", "1.17549e-38", "1e-40", "1e-50", "0.0000",
                           "5.", ".5", "+5", "1e", "1.2.3", "0x10", ".inf", "-.inf", ".nan", "abc", "1,5", "\"2.5\"",
                           "'7'", "1_000", "16777217", "0.30000000000000004"};
    for (const char* text : texts)
        expectSameAsYamlCpp<float>(text, [](const YAML::Node& n) { return yamlFloat(n); });
    // And many numbers as the writer prints them, and a few digits more.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> any(-1e5f, 1e5f);
    for (int i = 0; i < 20000; ++i) {
        char text[64];
        std::snprintf(text, sizeof text, i % 2 ? "%g" : "%.9g", double(any(random)));
        expectSameAsYamlCpp<float>(text, [](const YAML::Node& n) { return yamlFloat(n); });
    }
}

TEST(YamlNumbers, IntegersReadAsYamlCppReadsThem) {
    const char* texts[] = {"0", "-0", "119", "-7", "2147483647", "-2147483648", "2147483648", "-2147483649",
                           "010", "0x1F", "08", "+3", "3.0", "1e3", " 5", "abc", "99999999999999999999"};
    for (const char* text : texts)
        expectSameAsYamlCpp<int>(text, [](const YAML::Node& n) { return yamlInt(n); });
}

} // namespace

// The check shared by the YAML fuzzers: a record either refuses the text with
// a YamlError (and stays as it was) or reads it, and then what it writes must
// read back and be written again word for word. Any other exception, a crash
// or a sanitizer report is a finding.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "yaml_read.h"
#include "yaml_writer.h"

template <class T>
std::string yamlTextOf(const T& record) {
    YamlWriter out;
    record.writeYaml(out);
    return out.str();
}

template <class T>
void checkYamlRoundTrip(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    T record;
    std::string before = yamlTextOf(record);
    try {
        record.readYaml(parseYaml(text));
    } catch (const YamlError&) {
        if (yamlTextOf(record) != before) {
            std::fprintf(stderr, "a refused document changed the record\n");
            std::abort();
        }
        return;
    }
    std::string first = yamlTextOf(record);
    T again;
    try {
        again.readYaml(parseYaml(first));
    } catch (const YamlError& e) {
        std::fprintf(stderr, "written text does not read back: %s\n---\n%s---\n", e.what(), first.c_str());
        std::abort();
    }
    std::string second = yamlTextOf(again);
    if (second != first) {
        std::fprintf(stderr, "written text changes on a second round:\n%s---\n%s---\n", first.c_str(), second.c_str());
        std::abort();
    }
}

// The record a read gives, as written text, or its error.
template <class T, class Read>
std::string yamlReadResult(Read read) {
    T record;
    try {
        read(record);
    } catch (const YamlError& e) {
        return std::string("refused: ") + e.what();
    }
    return yamlTextOf(record);
}

// The reader the loads use (readYamlText, which reads the record's lists
// while the text is parsed) must agree with the node tree: the same record,
// or the same error.
template <class T>
void checkTextReaderAgrees(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string byText = yamlReadResult<T>([&](T& record) { record.readYamlText(text); });
    std::string byTree = yamlReadResult<T>([&](T& record) { record.readYaml(parseYaml(text)); });
    if (byText != byTree) {
        std::fprintf(stderr, "the text reader and the node tree differ:\n%s\n---\n%s\n", byText.c_str(),
                     byTree.c_str());
        std::abort();
    }
}

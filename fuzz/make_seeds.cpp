// Writes the fuzzers' seed corpora from small worlds built here, so every
// seed is ours: orva_fuzz_seeds OUT_FOLDER makes OUT_FOLDER/<fuzzer>/ with
// level and model files, progress files, working bundles and byte stream
// programs.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "world_catalog.h"
#include "yaml_writer.h"

using namespace morlin;

namespace {

std::string outFolder;

// mkdir's result is ignored: after the first seed, the folders already exist. If a file cannot be
// opened, that seed is skipped with a message, and the seeds written so far remain.
void writeSeed(const std::string& fuzzer, const std::string& name, const std::string& bytes) {
    std::string folder = outFolder + "/" + fuzzer;
    mkdir(outFolder.c_str(), 0755);
    mkdir(folder.c_str(), 0755);
    FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");
    if (!f) {
        std::perror(name.c_str());
        return;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Writes a record as YAML text, as the YAML fuzzers do before comparing texts.
template <class T>
std::string yamlOf(const T& record) {
    YamlWriter out;
    record.writeYaml(out);
    return out.str();
}

// The stream is closed before bytes() is called; after close, bytes() returns the kept output.
template <class T>
std::string binaryOf(const T& record) {
    ByteStream out;
    out.openWriteBytes();
    record.writeBinary(out);
    out.close();
    std::vector<uint8_t> bytes = out.bytes();
    return std::string(bytes.begin(), bytes.end());
}

// A model with two frames of each wall type and a light, and code with the
// characters the literal blocks must carry.
Model sampleModel(const std::string& tag, int walls) {
    Model model;
    model.tag = tag;
    // Quotes, "x: y", a blank line and an indented line test how code text survives the YAML
    // writer.
    model.code = "init = function (this)\n  this.t = \"x: y\"\nend,\n\n update = function (this) end";
    model.animationSpeed = 120;
    model.startAtRandomFrame = true;
    model.frames.resize(2);
    // Walls alternate between the two frames: with 5 walls, frame 0 gets walls 0, 2 and 4, and
    // frame 1 gets walls 1 and 3. The colour byte 40 * i stays below 256 for the sizes used here.
    for (int i = 0; i < walls; ++i) {
        model.frames[size_t(i % 2)].addWall(
            Wall(float(i), -1.5f, 10, float(i) * 2, uint8_t(40 * i), 200, 90, 255, i % 4));
    }
    model.frames[1].lights.push_back(Light(1, 2, 30, 255, 128, 0));
    return model;
}

Level sampleLevel(const std::string& tag, const std::string& modelTag, int walls) {
    Level level;
    level.tag = tag;
    level.gravity = true;
    level.areaTopLeft = Vec2(-20, 5);
    level.areaBottomRight = Vec2(1200, 900);
    for (int i = 0; i < walls; ++i)
        level.frame.addWall(Wall(float(i * 3), 0, float(i * 3), 50.25f, 0, 255, uint8_t(i), 200, i % 4));
    level.frame.lights.push_back(Light(5, 5, 80, 0, 0, 255));
    Actor actor;
    actor.tag = tag + "_actor";
    actor.modelTag = modelTag;
    actor.position = Vec2(30, 40);
    actor.rotation = 90;
    level.actors.push_back(actor);
    EventZone zone;
    zone.tag = tag + "_zone";
    // The tab and the escaped quotes are more characters the writer has to carry through
    // unchanged.
    zone.code = "level_select(\"b\")\nreceiver_select(\"2\")\n\tplayer_teleport()\n";
    zone.bounds = bxRectangle(10, 10, 40, 30);
    level.events.push_back(zone);
    level.receivers.push_back(Receiver(2, Vec2(100, 100)));
    level.gravPoints.push_back(Vec2(300, 200));
    level.lights.push_back(Light(9, 9, 40, 255, 255, 255));
    LevelNote note;
    note.pos = Vec2(4, 4);
    // A leading space, a line break and ": " are all things YAML would read differently unless the
    // text is quoted or written as a block.
    note.text = " starts with a space\nand: a colon";
    level.notes.push_back(note);
    return level;
}

// Clears both lists first, so the world holds only what is built here, whatever a new catalog
// starts with. Every level's actor names "m-0", which exists in each row of sizes because every
// row asks for at least one model.
WorldCatalog sampleWorld(int models, int levels, int walls) {
    WorldCatalog world;
    world.models.clear();
    world.levels.clear();
    for (int i = 0; i < models; ++i)
        world.models.push_back(sampleModel("m-" + std::to_string(i), walls));
    for (int i = 0; i < levels; ++i)
        world.levels.push_back(sampleLevel("level_" + std::to_string(i), "m-0", walls));
    world.startLevel = "level_0";
    world.startPosition = Vec2(12.5f, -3);
    world.saveCount = 41;
    world.relinkAllActors();
    return world;
}

// A byte stream program: the header, the operations, the payload.
std::string streamProgram(const std::vector<uint8_t>& ops, const std::string& payload, bool throughFile) {
    // The fuzzer keeps only the low 7 bits as the operation count, so lists must stay under 128.
    // For example, modelOps (20 ops, memory) gives a header of 0x14, and levelOps (15 ops, file)
    // gives 0x8F.
    std::string seed(1, char(uint8_t(ops.size()) | (throughFile ? 0x80 : 0)));
    seed.append(ops.begin(), ops.end());
    return seed + payload;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orva_fuzz_seeds OUT_FOLDER\n");
        return 2;
    }
    outFolder = argv[1];

    // Each row is {models, levels, walls}. Only levels[0] and models[0] become YAML seeds, while
    // the progress and bundle seeds cover the whole world.
    const int sizes[][3] = {{1, 1, 0}, {1, 1, 3}, {2, 2, 5}};
    for (int i = 0; i < 3; ++i) {
        WorldCatalog world = sampleWorld(sizes[i][0], sizes[i][1], sizes[i][2]);
        std::string n = std::to_string(i);
        writeSeed("fuzz_level_yaml", "level_" + n + ".qzl", yamlOf(world.levels[0]));
        writeSeed("fuzz_model_yaml", "model_" + n + ".qzm", yamlOf(world.models[0]));
        writeSeed("fuzz_progress_yaml", "progress_" + n + ".qzt", world.progressYaml());
        ByteStream bundle;
        bundle.openWriteBytes();
        world.writeBundle(bundle);
        bundle.close();
        std::vector<uint8_t> bytes = bundle.bytes();
        writeSeed("fuzz_bundle", "bundle_" + n + ".qzb", std::string(bytes.begin(), bytes.end()));
    }
    // Defaults: a new level and model as the editors create them.
    writeSeed("fuzz_level_yaml", "default.qzl", yamlOf(Level()));
    writeSeed("fuzz_model_yaml", "default.qzm", yamlOf(Model()));

    // Byte stream programs over the binary forms of a model and a level.
    std::string model = binaryOf(sampleModel("m", 2));
    std::string level = binaryOf(sampleLevel("l", "m", 1));
    // Every code is below 6, so each selects its operation directly: 0 int, 1 float, 2 or 3 byte,
    // 4 string, 5 remaining().
    const std::vector<uint8_t> modelOps = {2, 4, 2, 2, 2, 4, 0, 2, 2, 2, 0, 5, 2, 0, 0, 1, 1, 1, 1, 5};
    const std::vector<uint8_t> levelOps = {3, 4, 2, 2, 2, 1, 1, 1, 1, 5, 2, 0, 4, 4, 5};
    writeSeed("fuzz_bytestream", "model_memory", streamProgram(modelOps, model, false));
    writeSeed("fuzz_bytestream", "level_file", streamProgram(levelOps, level, true));
    // The length field says 5 but only "ab" follows. readString refuses it, the remaining() check
    // is skipped after that failure, and the readInt after it fails and reads 0.
    writeSeed("fuzz_bytestream", "short_string", streamProgram({4, 5, 0}, std::string("\x05\0\0\0ab", 6), false));
    return 0;
}

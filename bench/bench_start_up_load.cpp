// Start-up load of the whole world: a file set of 50 levels of 2,000 walls
// read by the catalog, against yaml-cpp alone parsing the same files, and
// against the same world read from the working bundle.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <yaml-cpp/yaml.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "bx_file.h"
#include "synthetic_world.h"

namespace {

// Two data directories under /tmp holding the same synthetic world, one as
// the file set and one as the bundle; made once, removed at exit.
struct WorldOnDisk {
    std::string root;
    std::string fileSetDir;
    std::string bundleDir;
    std::vector<std::string> yamlFiles;   // every file the file-set load parses

    WorldOnDisk() {
        char pattern[] = "/tmp/orva-bench-XXXXXX";
        root = mkdtemp(pattern);
        fileSetDir = root + "/fileset";
        bundleDir = root + "/bundle";
        morlin::WorldCatalog world = bench::fileSetWorld(50, 2000);
        for (const std::string& dir : {fileSetDir, bundleDir})
            makeDirectory(dir) && makeDirectory(dir + "/data");
        inside(fileSetDir, [&] {
            makeDirectory("data/models") && makeDirectory("data/levels");
            world.exportFileSet();
        });
        inside(bundleDir, [&] { world.saveBundle(); });
        yamlFiles.push_back(fileSetDir + "/data/WORKING.qzt");
        for (const char* folder : {"/data/models/", "/data/levels/"})
            for (const std::string& name : listFolder(fileSetDir + folder))
                yamlFiles.push_back(fileSetDir + folder + name);
    }
    ~WorldOnDisk() { removeTree(root); }

    // Runs `work` with `dir` as the working directory, where the catalog
    // looks for data/.
    template <class F>
    static void inside(const std::string& dir, F&& work) {
        char here[4096];
        if (!getcwd(here, sizeof here) || chdir(dir.c_str()) != 0)
            std::abort();
        work();
        if (chdir(here) != 0)
            std::abort();
    }

    void loadFileSet() {
        inside(fileSetDir, [] {
            morlin::WorldCatalog world;
            world.loadFileSet();
            benchmark::DoNotOptimize(world.levels.data());
        });
    }
    void parseWithYamlCppOnly() {
        for (const std::string& path : yamlFiles) {
            std::string text;
            readWholeFile(path, text);
            YAML::Node document = YAML::Load(text);
            benchmark::DoNotOptimize(document);
        }
    }
    void loadBundle() {
        inside(bundleDir, [] {
            morlin::WorldCatalog world;
            world.loadBundle();
            benchmark::DoNotOptimize(world.levels.data());
        });
    }
};

WorldOnDisk& worldOnDisk() {
    static WorldOnDisk disk;
    return disk;
}

void BM_Load_FileSet_50x2000(benchmark::State& state) {
    WorldOnDisk& disk = worldOnDisk(); // written before the timing starts
    for (auto _ : state)
        disk.loadFileSet();
}
BENCHMARK(BM_Load_FileSet_50x2000)->Unit(benchmark::kMillisecond);

void BM_Load_YamlCppParseOnly_50x2000(benchmark::State& state) {
    WorldOnDisk& disk = worldOnDisk(); // written before the timing starts
    for (auto _ : state)
        disk.parseWithYamlCppOnly();
}
BENCHMARK(BM_Load_YamlCppParseOnly_50x2000)->Unit(benchmark::kMillisecond);

void BM_Load_Bundle_50x2000(benchmark::State& state) {
    WorldOnDisk& disk = worldOnDisk(); // written before the timing starts
    for (auto _ : state)
        disk.loadBundle();
}
BENCHMARK(BM_Load_Bundle_50x2000)->Unit(benchmark::kMillisecond);

// All three alternately, in thread CPU time: fileset_over_yaml = file set /
// yaml-cpp alone,
// fileset_over_bundle = file set / bundle.
void BM_Load_Ratios(benchmark::State& state) {
    WorldOnDisk& disk = worldOnDisk();
    double fileSetNs = 0, yamlNs = 0, bundleNs = 0;
    for (auto _ : state) {
        fileSetNs += bench::cpuNs([&] { disk.loadFileSet(); });
        yamlNs += bench::cpuNs([&] { disk.parseWithYamlCppOnly(); });
        bundleNs += bench::cpuNs([&] { disk.loadBundle(); });
    }
    state.counters["fileset_over_yaml"] = fileSetNs / yamlNs;
    state.counters["fileset_over_bundle"] = fileSetNs / bundleNs;
}
BENCHMARK(BM_Load_Ratios)->Unit(benchmark::kMillisecond);

} // namespace

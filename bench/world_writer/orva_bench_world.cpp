// orva-bench-world: writes a synthetic world's YAML file set (the models the
// game names and LEVELS cave levels of WALLS walls and 20 actors each) into
// DIR/data/, for measuring by hand what a load of large levels costs, e.g.
//   orva-bench-world /tmp/big 1 100000
//   cd /tmp/big && /usr/bin/time -v orva-world check
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bx_file.h"
#include "synthetic_world.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: orva-bench-world DIR LEVELS WALLS\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    int levels = std::atoi(argv[2]), walls = std::atoi(argv[3]);
    if (levels < 1 || walls < 0) {
        std::fputs("orva-bench-world: LEVELS must be at least 1 and WALLS not negative\n", stderr);
        return 2;
    }
    if (!makeDirectory(dir) || chdir(dir.c_str()) != 0 || !makeDirectory("data") || !makeDirectory("data/models") ||
        !makeDirectory("data/levels")) {
        std::fprintf(stderr, "orva-bench-world: cannot make %s/data/\n", dir.c_str());
        return 1;
    }
    morlin::WorldCatalog world = bench::fileSetWorld(levels, walls);
    const morlin::WorldReport exported = world.exportFileSet();
    std::fputs(morlin::problemLines(exported.problems).c_str(), stderr);
    return exported ? 0 : 1;
}

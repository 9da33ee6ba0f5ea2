// orva-world: checks, packs and exports the world in a data directory, with
// the same code the game loads and saves it with.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "directory_listing.h"
#include "world_catalog.h"
#include "world_check.h"
#include "world_code_check.h"
#include "world_folder.h"

static const char* const USAGE =
    "usage: orva-world [-C DIR] check|pack|export\n"
    "\n"
    "  check    load the world as the game does at start-up, compile every model's\n"
    "           and zone's code, and check references between levels, receivers\n"
    "           and models; changes nothing on disk: an interrupted save is\n"
    "           reported, and the world it saved checked, not finished\n"
    "  pack     load the world as the game does, then save the working bundle\n"
    "           data/WORKING.qzb exactly as Ctrl+S does in the editors\n"
    "  export   load the world as the game does, then export the YAML file set\n"
    "           (data/models, data/levels, data/WORKING.qzt) exactly as Alt+S does\n"
    "\n"
    "A file that does not read (or a damaged bundle), and a world file changed or\n"
    "added on disk after the load, is left out of the world and moved by pack and\n"
    "export to data/unreadable/, never deleted; the exit status is then 1.\n"
    "\n"
    "  -C DIR   work as if started in DIR, the folder that holds data/; without\n"
    "           it, the working folder when it holds a world, else the player's\n"
    "           own ($XDG_DATA_HOME/orva)\n"
    "\n"
    "Problems go to standard error, one a line, as PATH[:LINE[:COLUMN]]: message.\n"
    "Exit status: 0 all is well, 1 a problem was found or the operation failed,\n"
    "2 usage error.\n";

// Whether the world on disk is the YAML file set (any model file) or the bundle.
static bool worldIsFileSet() {
    morlin::DirectoryListing listing;
    listing.addExtension("qzm");
    return listing.list("models/") > 0;
}

static int usageError(const char* message) {
    if (message)
        std::fprintf(stderr, "orva-world: %s\n", message);
    std::fputs(USAGE, stderr);
    return 2;
}

// Prints a report's problems, one a line, and gives back whether the
// operation succeeded without any.
static bool printProblems(const std::vector<morlin::WorldProblem>& problems) {
    std::fputs(morlin::problemLines(problems).c_str(), stderr);
    return problems.empty();
}

static int check(morlin::WorldCatalog& world, bool fileSet, bool clean) {
    std::vector<morlin::WorldProblem> problems = checkWorldCode(world, fileSet);
    for (const morlin::WorldProblem& problem : morlin::checkWorldReferences(world, fileSet))
        problems.push_back(problem);
    return printProblems(problems) && clean ? 0 : 1;
}

int main(int argc, char** argv) {
    std::string directory, verb;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "-C") == 0) {
            if (++i >= argc)
                return usageError("-C needs a folder");
            directory = argv[i];
        } else if (verb.empty()) {
            verb = argv[i];
        } else {
            return usageError("one verb at a time");
        }
    }
    if (verb != "check" && verb != "pack" && verb != "export")
        return usageError(verb.empty() ? "no verb given" : ("unknown verb: " + verb).c_str());
    std::string error;
    // check writes nothing anywhere: it does not fill the player's folder either.
    if (!enterWorldFolder(directory, error, verb != "check")) {
        std::fprintf(stderr, "orva-world: %s\n", error.c_str());
        return 1;
    }

    bool fileSet = worldIsFileSet();
    morlin::WorldCatalog world;
    // check changes nothing on disk: an interrupted save is reported, not finished.
    if (verb == "check") {
        morlin::WorldReport loaded = world.loadWorldReadOnly();
        return check(world, fileSet, printProblems(loaded.problems) && loaded);
    }
    morlin::WorldReport load = world.loadWorld();
    printProblems(load.problems);
    const bool loaded = bool(load);
    // Files that did not load are kept aside by the save, never deleted: the
    // world saved is the one that loaded, as in the game. The exit status
    // still says that something did not load.
    if (!loaded && world.canSave())
        std::fprintf(stderr, "orva-world: saving the world without what did not load\n");
    morlin::WorldReport save;
    if (verb == "pack") {
        save = world.saveBundle();
    } else {
        // Alt+S raises the save count before it exports.
        world.countSave();
        save = world.exportFileSet();
    }
    printProblems(save.problems);
    return save && loaded ? 0 : 1;
}

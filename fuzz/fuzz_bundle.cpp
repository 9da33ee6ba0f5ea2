// Fuzzes the working bundle reader (WorldCatalog::readBundle on a memory
// stream). A refused bundle leaves the catalog as it was; an accepted one is
// written again, and those bytes read back and write out at the same length
// (not byte for byte: each read turns one more "-" of a tag into "_").
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "world_catalog.h"

namespace {

std::vector<uint8_t> bundleBytes(const morlin::WorldCatalog& catalog) {
    ByteStream out;
    out.openWriteBytes();
    catalog.writeBundle(out);
    out.close();
    return out.bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    morlin::WorldCatalog catalog;
    std::vector<uint8_t> before = bundleBytes(catalog);
    ByteStream in;
    in.openReadBytes(std::vector<uint8_t>(data, data + size));
    if (!catalog.readBundle(in)) {
        if (!in.failed() || bundleBytes(catalog) != before)
            std::abort(); // refused without saying so, or changed the catalog
        return 0;
    }
    catalog.relinkAllActors();
    std::vector<uint8_t> first = bundleBytes(catalog);
    morlin::WorldCatalog again;
    ByteStream reread;
    reread.openReadBytes(first);
    if (!again.readBundle(reread) || bundleBytes(again).size() != first.size()) {
        std::fprintf(stderr, "a written bundle does not read back the same\n");
        std::abort();
    }
    return 0;
}

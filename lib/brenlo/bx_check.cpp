#include "bx_check.h"

#include <cstdio>
#include <cstdlib>

void failCheck(const char* check, const char* module, int line) {
    // Diagnostics written without a line break must not be lost.
    std::fflush(stdout);
    std::fprintf(stderr, "%s:%d: check \"%s\" failed\n", module, line, check);
    std::fflush(stderr);
    // No static destructors: GL objects may outlive the context at this point.
    std::_Exit(EXIT_FAILURE);
}

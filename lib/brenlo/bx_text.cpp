// Text and path helpers.
#include "bx_text.h"

#include <iomanip>
#include <iostream>
#include <locale>
#include <sstream>
#include <unistd.h>

#include "bx_math.h"

std::string boolToString(bool b) { return b ? "true" : "false"; }

std::string intToString(int i) {
    std::ostringstream out;
    out.imbue(std::locale::classic()); // no digit grouping whatever the global locale
    out << i;
    return out.str();
}

std::string formatFloat(double x, int decimals) {
    // A negative count acts as 0; formatFloat(3.14159, 2) gives "3.14".
    if (decimals < 0)
        decimals = 0;
    std::ostringstream out;
    out.imbue(std::locale::classic()); // always a '.' as the decimal point
    out << std::fixed << std::setprecision(decimals) << x;
    return out.str();
}

std::string randomTag(int length) {
    static const char alphabet[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Every tag starts with "aaa_"; a length of 1 or less returns just that, and length 4 adds
    // three characters.
    std::string tag = "aaa_";
    if (length > 1) {
        tag.reserve(4 + size_t(length - 1));
        for (int n = 0; n < length - 1; ++n) {
            tag += alphabet[randomInt(0, 62)];
            // Stir the generator; the bound is drawn afresh at every test.
            for (int i = 0; i < randomInt(50, 200); ++i)
                randomInt(0, 1);
        }
    }
    return tag;
}

std::string readConsoleLine() {
    std::string line;
    // End of input or a read error gives the same empty string as an empty line.
    if (!std::getline(std::cin, line))
        return std::string();
    return line;
}

static bool startsWith(const std::string& s, const char* prefix) {
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

std::string resolveDataPath(const std::string& path, bool absolute) {
    std::string result = path;
    // A path is relative unless it starts with '/' or has a drive colon second, as in "C:".
    bool relative = !(result.size() > 0 && result[0] == '/') &&
                    !(result.size() > 1 && result[1] == ':');
    // "maps/a.lvl" becomes "data/maps/a.lvl"; a path already under "data/" stays as it is.
    if (relative && !startsWith(result, "data/"))
        result = "data/" + result;
    if (absolute && !startsWith(result, "/")) {
        char cwd[1025] = {0};
        // If the working directory cannot be read, the result is "/" followed by the path.
        if (!getcwd(cwd, 1024))
            cwd[0] = '\0';
        result = std::string(cwd) + "/" + result;
    }
    return result;
}

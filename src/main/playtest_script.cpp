/*
 * Reads orva-playtest scripts into a list of commands, all before anything runs.
 * parsePlaytestScript walks the text line by line, skips blank and comment lines, and hands every
 * other line to parseLine. parseLine chooses the verb by its first word and checks the arguments
 * with small helpers for integers, mouse buttons and key names. Key names come from SDL's own
 * names, so keyForName needs SDL's video subsystem started. The first bad line stops the parse
 * with an error that carries its line number.
 */
#include "playtest_script.h"

#include <SDL/SDL.h>

#include <cstdlib>
#include <sstream>

const std::vector<std::string>& playtestStateFields() {
    // Built once, on the first call, and shared by every later caller; parseLine accepts an expect
    // field only when it is listed here.
    static const std::vector<std::string> fields = {"state", "overlay", "level",    "x",  "y",  "rot",
                                                    "alive", "fuel",    "deaths",   "teleport", "sx", "sy",
                                                    "time",  "best"};
    return fields;
}

int keyForName(const std::string& name) {
    // Tries every SDL symbol in turn and returns the first whose name matches exactly, so a name
    // two symbols share gives the lower one.
    for (int sym = 1; sym < SDLK_LAST; sym++) {
        const char* known = SDL_GetKeyName(static_cast<SDLKey>(sym));
        if (known && name == known)
            return sym;
    }
    return -1;
}

// The words of a line, split at blanks.
static std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// A whole decimal integer, or false.
static bool parseInteger(const std::string& word, int& out) {
    // An empty word is refused here, since strtol would otherwise accept it and leave end at the
    // terminator.
    if (word.empty())
        return false;
    char* end = nullptr;
    long value = std::strtol(word.c_str(), &end, 10);
    // Any trailing character fails ("12x"), and so does anything beyond plus or minus one billion,
    // so the value always fits an int.
    if (*end != '\0' || value < -1000000000L || value > 1000000000L)
        return false;
    out = static_cast<int>(value);
    return true;
}

// SDL's number of a mouse button named left, middle or right; 0 otherwise.
static int buttonForName(const std::string& name) {
    if (name == "left")
        return SDL_BUTTON_LEFT;
    if (name == "middle")
        return SDL_BUTTON_MIDDLE;
    if (name == "right")
        return SDL_BUTTON_RIGHT;
    return 0;
}

// The key name after a key verb: everything after the verb, since SDL's
// names hold blanks ("left shift").
static std::string restOfLine(const std::string& line, const std::string& verb) {
    // The verb is the line's first word, so its first occurrence is the verb itself: for "tap
    // left shift" the rest is "  left shift", trimmed to "left shift".
    std::string rest = line.substr(line.find(verb) + verb.size());
    size_t first = rest.find_first_not_of(" \t");
    size_t last = rest.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : rest.substr(first, last - first + 1);
}

// Parses one line that is not blank or a comment into `command`; returns an
// error message, or "" when the line is good.
static std::string parseLine(const std::string& line, PlaytestCommand& command) {
    std::vector<std::string> words = splitWords(line);
    // Callers pass only lines with at least one word, so words[0] always exists.
    const std::string& verb = words[0];
    size_t argc = words.size() - 1;
    if (verb == "frames") {
        command.verb = PLAYTEST_FRAMES;
        if (argc != 1 || !parseInteger(words[1], command.number) || command.number < 0)
            return "frames needs one count of 0 or more";
    } else if (verb == "down" || verb == "up" || verb == "tap") {
        command.verb = verb == "down" ? PLAYTEST_DOWN : verb == "up" ? PLAYTEST_UP : PLAYTEST_TAP;
        // The name comes from the raw line, not from the words, so a name with blanks inside stays
        // whole.
        std::string name = restOfLine(line, verb);
        command.number = keyForName(name);
        if (command.number < 0)
            return "no key is named \"" + name + "\"";
    } else if (verb == "mouse") {
        command.verb = PLAYTEST_MOUSE;
        if (argc != 2 || !parseInteger(words[1], command.number) || !parseInteger(words[2], command.y) ||
            command.number < 0 || command.y < 0 || command.number > 65535 || command.y > 65535)
            return "mouse needs two coordinates from 0 to 65535";
    } else if (verb == "press" || verb == "release" || verb == "click") {
        command.verb = verb == "press" ? PLAYTEST_PRESS : verb == "release" ? PLAYTEST_RELEASE : PLAYTEST_CLICK;
        // Anything but exactly one known button name leaves 0, which SDL gives no button, and so
        // the command is refused.
        command.number = argc == 1 ? buttonForName(words[1]) : 0;
        if (command.number == 0)
            return verb + " needs a button: left, middle or right";
    } else if (verb == "wheel") {
        command.verb = PLAYTEST_WHEEL;
        if (argc != 1 || (words[1] != "up" && words[1] != "down"))
            return "wheel needs up or down";
        // The wheel is stored as SDL's wheel button number, so the runner can treat it like a
        // button press.
        command.number = words[1] == "up" ? SDL_BUTTON_WHEELUP : SDL_BUTTON_WHEELDOWN;
    } else if (verb == "shot") {
        command.verb = PLAYTEST_SHOT;
        if (argc != 1)
            return "shot needs one file name";
        // Only one word is accepted, so a file name cannot hold blanks.
        command.text = words[1];
    } else if (verb == "wait") {
        command.verb = PLAYTEST_WAIT;
        if (argc != 1)
            return "wait needs one file name";
        command.text = words[1];
    } else if (verb == "state") {
        command.verb = PLAYTEST_STATE;
        if (argc != 0)
            return "state takes nothing";
    } else if (verb == "expect") {
        command.verb = PLAYTEST_EXPECT;
        if (argc != 2)
            return "expect needs a field and a value";
        command.text = words[1];
        // The expected value is kept as text; only the field name is checked here.
        command.value = words[2];
        const std::vector<std::string>& fields = playtestStateFields();
        bool known = false;
        // known stays true once any field matches.
        for (const std::string& field : fields)
            known = known || field == command.text;
        if (!known)
            return "the state line has no field \"" + command.text + "\"";
    } else {
        return "unknown command \"" + verb + "\"";
    }
    return "";
}

bool parsePlaytestScript(const std::string& text, std::vector<PlaytestCommand>& commands, std::string& error) {
    std::istringstream in(text);
    std::string line;
    // Counts every line, blank and comment lines included, so errors name the line as an editor
    // shows it.
    int number = 0;
    while (std::getline(in, line)) {
        number++;
        std::vector<std::string> words = splitWords(line);
        // A line counts as a comment when its first word starts with "#", even after leading
        // blanks; "a#b" is a command.
        if (words.empty() || words[0][0] == '#')
            continue;
        PlaytestCommand command;
        command.line = number;
        std::string problem = parseLine(line, command);
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
        // Commands are appended to whatever the vector already holds, and those parsed before a
        // bad line stay in it.
        commands.push_back(command);
    }
    return true;
}

// Failed checks that end the program: used where going on would draw or play
// from something that does not exist (an unknown image or font name, a
// picture that could not be loaded).
#pragma once

// Prints "<module>:<line>: check "<check>" failed" to standard error and ends
// the process with exit status 1.
[[noreturn]] void failCheck(const char* check, const char* module, int line);

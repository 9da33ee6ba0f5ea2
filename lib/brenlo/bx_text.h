// Text and path helpers: values as text, random tags, the console line and
// paths under the data directory.
#pragma once
#include <string>

std::string boolToString(bool b);                      // "true" or "false"
std::string intToString(int i);                        // decimal, as a stream writes it
std::string formatFloat(double x, int decimals);       // fixed-point with exactly `decimals` digits
std::string randomTag(int length);                     // "aaa_" + length-1 random alphanumerics
std::string readConsoleLine();                         // one line of standard input, empty at its end
std::string resolveDataPath(const std::string& path, bool absolute); // prefix "data/" and, if asked, the working directory

/*
 * Merges the reports of successive operations and formats their problems as standard error shows
 * them.
 */
#include "world_report.h"

namespace morlin {

void WorldReport::add(const WorldReport& later) {
    // One failure anywhere makes the merged report fail.
    succeeded = succeeded && later.succeeded;
    problems.insert(problems.end(), later.problems.begin(), later.problems.end());
    if (later.notice)
        notice = later.notice;
}

std::string problemLines(const std::vector<WorldProblem>& problems) {
    std::string lines;
    for (const WorldProblem& problem : problems)
        lines += problem.origin + ": " + problem.message + "\n";
    return lines;
}

} // namespace morlin

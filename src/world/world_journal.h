// The journal that makes every save all-or-nothing. A save stages its new
// files (world_staging.h), then commits them by writing data/.orva-journal,
// then finishes by renaming them into place and clearing the old world's
// files. Finishing is idempotent, so a load that finds a journal simply
// finishes the save again; a save interrupted before the journal leaves the
// old world, and its staging folder is dropped.
#pragma once
#include <ctime>
#include <set>
#include <string>

#include "world_keep_aside.h"
#include "world_report.h"

namespace morlin {

// A save's journal: its first line is "export" or "bundle"; an export lists,
// one a line, every file of the new file set.
struct Journal {
    std::string kind;
    std::set<std::string> files;
    timespec written{};   // when the save was committed
};

std::string journalPath();                       // "data/.orva-journal"

// Reads the journal; false, reported, if it cannot be read or is not a
// journal this program wrote. Such a journal is left alone: no save runs
// until it is removed, and no load acts on it.
bool readJournal(Journal& journal, WorldReport& report);

// Before any load or save: finishes a committed save, or drops an unfinished
// one. False when a committed save cannot be finished: its files are then
// still staged, and nothing may stage over them; `pending` (when given) then
// holds its journal, with an empty kind when the journal is not valid.
bool recoverInterruptedSave(KeepAside& keep, WorldReport& report, Journal* pending = nullptr);

// Commits the staged files by writing the journal text, then finishes the
// save as a load would, so that the journal is read and checked the same way.
bool commitJournal(const std::string& text, KeepAside& keep, WorldReport& report);

} // namespace morlin

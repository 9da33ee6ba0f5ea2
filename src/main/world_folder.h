// Where the programs work: the folder whose data/ holds the world they play,
// edit and save, and the folder they read the pictures, sounds and font from.
//
// The world folder is the one given with -C; else the working folder when it
// holds a world, so that level authors and tests work in place; else the
// player's own folder, $XDG_DATA_HOME/orva (~/.local/share/orva), which the
// first start fills with a copy of the shipped world. Pictures and sounds are
// read from the world folder's data/ when it has them, else from the
// installation, else, for a program in its build tree, from the checkout's
// data/ (the build tree's source-data link), so that playing never writes to
// either of those.
#pragma once
#include <string>

// Whether `folder`'s data/ holds a world: its levels, its models or a bundle.
bool holdsWorld(const std::string& folder);
// The player's own folder: $XDG_DATA_HOME/orva when that is an absolute
// path, else $HOME/.local/share/orva; "" without either.
std::string playerFolder();
// The folder of shipped files next to the running program when it is
// installed (PREFIX/share/orva for PREFIX/games/orva); "" when it is not.
std::string installedShareFolder();
// Enters the world folder by the rule above, filling the player's folder on
// first use (unless `mayFill` is false: then a player's folder without a
// complete world is an error), and chooses the media folder. False, with
// `error` set to a line for standard error, when no folder could be entered
// or filled.
bool enterWorldFolder(const std::string& requested, std::string& error, bool mayFill = true);

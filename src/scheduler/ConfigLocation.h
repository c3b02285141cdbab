#pragma once

// Where the configuration file lives: beside the program file when a Zelk.cfg is there, so a
// copy of the program can carry its own settings; otherwise in the folder Zelk of the user's
// settings folder.

#include <string>

// The path with one trailing separator; an empty path stays empty.
std::string AddBackslash(const std::string& path);

// The per-user folder of the given name, followed by one separator. "AppData" is the user's
// settings folder; a name the desktop does not know gives a lone separator.
std::string GetShellFolder(const std::string& valueName);

// The full path of Zelk.cfg for a program whose own file is programFile (empty when unknown).
std::string LocateConfigFile(const std::string& programFile);

#pragma once
#include <filesystem>

// The folder that holds the game data: the first of the current directory
// and up to seven of its parents, nearest first, holding the default font
// tga/menuimg/fonts/DejaVuSans.ttf as a regular file; else the current
// directory. A candidate that cannot be probed counts as not holding it.
std::filesystem::path findDataRoot();

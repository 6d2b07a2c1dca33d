#pragma once
// What a level's name may be: letters, digits, '-' and '_' (ASCII), at least one. Level templates live
// under "Levels/Level-" and the name, so nothing else may reach a resource path; a fetched level order
// is made of such names.
#include <string>

bool IsValidLevelName(const std::string& name);

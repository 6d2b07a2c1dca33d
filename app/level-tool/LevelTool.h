#pragma once
// The designers' tile-level tool: fetch a sheet into a level asset, print a level as a grid of codes,
// check a level file. Each command returns the process exit status (0 success, 2 bad input or failure).
#include <iosfwd>
#include <string>
#include <vector>

// `program` is the name the tool was started as, for --help and --version.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const std::string& program = "level-tool");
std::string LevelToolUsage(const std::string& program = "level-tool");

// The designers' tile-level tool (see LevelToolUsage).
#include <iostream>
#include <string>
#include <vector>

#include "LevelTool.h"
#include "app/common/ProgramVersion.h"
#include "engine/io/Log.h"

int main(int argc, char** argv) {
    engine::Log::setEcho(false);
    // Starting at argv + 1 keeps the program's own name out of the arguments, where it would be
    // taken for the command.
    return RunLevelTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                        app::ProgramName(argv[0], "level-tool"));
}

// The whole of a file as the tests read it back: its bytes, or "" when it cannot be read.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();  // a folder or a missing file reads as nothing, no exception
    return text.str();
}

}  // namespace testsupport

#include "fuzz/FuzzTarget.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "engine/io/Log.h"

namespace fuzz {

void Fail(std::string what) { throw PropertyViolation{std::move(what)}; }

std::string Check(Entry entry, std::string_view input) {
    try {
        entry(input);
        return {};
    } catch (const PropertyViolation& v) {
        return "property broken: " + v.what;
    } catch (const std::exception& e) {
        return std::string("unexpected exception: ") + e.what();
    } catch (...) {
        return "unexpected exception of an unknown type";
    }
}

void QuietLog() {
    engine::Log::setEcho(false);
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
}

namespace {

struct Scratch {
    std::string path;
    Scratch() {
        // FUZZ_SCRATCH when given (scripts/fuzz gives each run one and removes it afterwards: a run that
        // ends in a finding never gets here to clean up), else a RAM folder where there is one (targets
        // write a file per input, and saves flush theirs), else the temporary folder.
        std::error_code ec;
        const char* given = std::getenv("FUZZ_SCRATCH");
        std::filesystem::path base = given && *given ? given : "/dev/shm";
        if (!std::filesystem::is_directory(base, ec) || access(base.c_str(), W_OK) != 0)
            base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / "idle-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("fuzz: cannot make a scratch folder in " + base.string());
        path = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::string& ScratchFolder() {
    static const Scratch scratch;
    return scratch.path;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("fuzz: cannot write " + path);
}

}  // namespace fuzz

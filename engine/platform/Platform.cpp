/*
 * Builds the headless platform from null parts and reads the machine's memory size. The setters
 * swap a null argument for a fresh null part, so the accessors can dereference their pointers
 * unchecked.
 */
#include "engine/platform/Platform.h"

#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/FileSystem.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform()
    : renderer_(std::make_unique<NullRenderBackend>()),
      haptics_(std::make_unique<NullHaptics>()),
      http_(std::make_unique<NullHttpClient>()),
      memoryMiB_(readSystemMemoryMiB()) {
    fixWallClock(WallTime(std::chrono::seconds(kWallClockSeconds)));
}

void HeadlessPlatform::setRenderer(std::unique_ptr<RenderBackend> renderer) {
    // The previous renderer is destroyed here, so a reference taken earlier from renderer() must
    // not be used afterwards.
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderBackend>();
}

void HeadlessPlatform::setHaptics(std::unique_ptr<HapticsBackend> haptics) {
    haptics_ = haptics ? std::move(haptics) : std::make_unique<NullHaptics>();
}

void HeadlessPlatform::setHttp(std::unique_ptr<HttpClient> http) {
    http_ = http ? std::move(http) : std::make_unique<NullHttpClient>();
}

std::string Platform::defaultDataDir() { return fs::defaultDataDir("idle-restaurant"); }

std::string HeadlessPlatform::dataDir() const { return dataDir_.empty() ? defaultDataDir() : dataDir_; }

double readSystemMemoryMiB() {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemTotal:", 0) != 0) continue;
        // Skips the 9 characters of the label; "MemTotal: 16384000 kB" gives 16384000 / 1024 =
        // 16000 MiB.
        std::istringstream fields(line.substr(9));
        double kib = 0;
        if (fields >> kib) return kib / 1024.0;
    }
    return 0;
}

}  // namespace engine

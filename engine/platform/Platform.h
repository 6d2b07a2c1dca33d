#pragma once
// Everything the game meets outside the process, behind one interface: renderer, haptics, device facts
// (and window, audio, HTTP as they come). The app owns the platform and hands it to the world
// (WorldConfig::platform); a world given none makes a headless one of its own.
#include <cstdint>
#include <memory>

#include "engine/platform/Haptics.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Platform {
public:
    virtual ~Platform() = default;
    virtual RenderBackend& renderer() = 0;
    virtual HapticsBackend& haptics() = 0;
    // Requests leave the device only through this client; the headless default is offline.
    virtual HttpClient& http() = 0;
    // Physical memory of the device in MiB (what quality tiers are chosen by).
    virtual double systemMemoryMiB() const = 0;
    virtual bool isHeadless() const = 0;
};

// No window, no GPU: a null renderer, haptics that only count, the memory of this machine unless told.
class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();
    RenderBackend& renderer() override { return *renderer_; }
    HapticsBackend& haptics() override { return *haptics_; }
    HttpClient& http() override { return *http_; }
    double systemMemoryMiB() const override { return memoryMiB_; }
    bool isHeadless() const override { return true; }

    // Replaces a part (tests, off-screen drawing); null puts the default back.
    void setRenderer(std::unique_ptr<RenderBackend> renderer);
    void setHaptics(std::unique_ptr<HapticsBackend> haptics);
    void setHttp(std::unique_ptr<HttpClient> http);
    void setSystemMemoryMiB(double mib) { memoryMiB_ = mib; }

private:
    std::unique_ptr<RenderBackend> renderer_;
    std::unique_ptr<HapticsBackend> haptics_;
    std::unique_ptr<HttpClient> http_;
    double memoryMiB_ = 0;
};

// This machine's physical memory in MiB, from /proc/meminfo (0 when it cannot be read).
double readSystemMemoryMiB();

}  // namespace engine

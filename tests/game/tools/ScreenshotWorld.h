#pragma once
// A world for screenshot tests: a data folder inside a scratch folder (so the screenshots folder lands
// beside it, inside the scratch folder), a main camera, a ScreenshotHandler and a platform whose renderer
// is a real CPU one (or the null one). Log lines are collected.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ImageWriter.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "game/tools/ScreenshotHandler.h"
#include "support/ClearColourBackend.h"
#include "support/ScratchDir.h"

// A headless platform that claims a desktop, so the handler opens the screenshots folder.
class DesktopTestPlatform : public engine::HeadlessPlatform {
public:
    bool isHeadless() const override { return desktop_ ? false : true; }
    void setDesktop(bool desktop) { desktop_ = desktop; }

private:
    bool desktop_ = false;
};

class ScreenshotWorld {
public:
    struct Options {
        bool realRenderer = true;
        int maxTextureSize = 4096;
        bool camera = true;
        bool desktop = false;
        std::string dataDirSuffix;  // appended to the data folder's path ("/" for a trailing separator)
    };

    ScreenshotWorld() : ScreenshotWorld(Options{}) {}
    // `renderer`: another real renderer than the CPU one (the GL one; its context must outlive the world).
    explicit ScreenshotWorld(const Options& o, std::unique_ptr<engine::RenderBackend> renderer = nullptr)
        : world_(makeConfig(o, std::move(renderer))) {
        sink_ = engine::Log::addSink([this](engine::LogLevel level, const std::string& line) {
            lines.emplace_back(level, line);
        });
        if (o.camera) {
            engine::SceneObject& cam = world_.createObject("Main Camera");
            cam.setTag(engine::Camera::kMainCameraTag);
            camera = &cam.addComponent<engine::Camera>();
        }
        handler = &world_.createObject("ScreenshotHandler").addComponent<ScreenshotHandler>();
        handler->OpenFileDirecoty = true;
    }
    ~ScreenshotWorld() { engine::Log::removeSink(sink_); }
    ScreenshotWorld(const ScreenshotWorld&) = delete;
    ScreenshotWorld& operator=(const ScreenshotWorld&) = delete;

    // Presses and releases the shot key, as a player would, runs the frames around it and lets the
    // image writer finish the batch's files (it writes them off the main thread).
    void pressShotKey() {
        engine::Input& input = world_.subsystem<engine::Input>();
        input.queueKey(handler->ShotKey, true);
        world_.step(1.0f / 60.0f);
        input.queueKey(handler->ShotKey, false);
        world_.step(1.0f / 60.0f);
        world_.subsystem<engine::ImageWriter>().wait();
    }

    // Every file under the screenshots folder, relative to it, sorted.
    std::vector<std::string> shotFiles() const {
        std::vector<std::string> out;
        const std::filesystem::path folder = screenshots();
        if (!std::filesystem::exists(folder)) return out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
            if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), folder).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::filesystem::path screenshots() const { return root_.path() / "screenshots"; }
    const testsupport::ScratchDir& root() const { return root_; }

    int count(const std::string& exact, engine::LogLevel level) const {
        int n = 0;
        for (const auto& [l, line] : lines)
            if (l == level && line == exact) ++n;
        return n;
    }
    bool logged(const std::string& fragment) const {
        for (const auto& entry : lines)
            if (entry.second.find(fragment) != std::string::npos) return true;
        return false;
    }

    engine::World& world() { return world_; }
    DesktopTestPlatform& platform() { return platform_; }

    testsupport::ClearColourBackend* backend = nullptr;
    engine::Camera* camera = nullptr;
    ScreenshotHandler* handler = nullptr;
    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    engine::WorldConfig makeConfig(const Options& o, std::unique_ptr<engine::RenderBackend> renderer) {
        if (renderer) {
            platform_.setRenderer(std::move(renderer));
        } else if (o.realRenderer) {
            auto cpu = std::make_unique<testsupport::ClearColourBackend>(o.maxTextureSize);
            backend = cpu.get();
            platform_.setRenderer(std::move(cpu));
        }
        platform_.setDesktop(o.desktop);
        engine::WorldConfig config;
        config.dataDir = root_.file("data") + o.dataDirSuffix;
        config.platform = &platform_;
        return config;
    }

    testsupport::ScratchDir root_{"screenshot-test"};
    DesktopTestPlatform platform_;
    engine::World world_;
    int sink_ = -1;
};

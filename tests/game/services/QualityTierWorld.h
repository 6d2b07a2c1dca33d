#pragma once
// A small world with the three quality components on one object, a directional light and a headless
// platform whose memory the test sets. Every pipeline asset, the quality level and the frame rate start
// at values no tier uses, so a test sees what the tier really changed. Log lines are collected.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Lights.h"
#include "engine/render/QualitySettings.h"
#include "game/services/QualitySettingsAndroid.h"
#include "game/services/QualitySettingsGeneral.h"
#include "game/services/QualitySettingsIos.h"
#include "support/ScratchDir.h"

// A headless platform that can claim to be a desktop window drawing with a given kind of renderer.
class TierTestPlatform : public engine::HeadlessPlatform {
public:
    bool isHeadless() const override { return !desktop_; }
    void setDesktop(bool desktop) { desktop_ = desktop; }

private:
    bool desktop_ = false;
};

// A renderer that draws nothing and says whether it draws on the CPU.
class KindOfRenderer : public engine::NullRenderBackend {
public:
    explicit KindOfRenderer(bool software) : software_(software) {}
    bool isNull() const override { return false; }
    bool isSoftware() const override { return software_; }
    std::string describe() const override { return software_ ? "OpenGL 4.5 on llvmpipe" : "OpenGL 4.6 on a GPU"; }

private:
    bool software_;
};

class QualityTierWorld {
public:
    static constexpr float kUntouchedScale = 1.7f;
    static constexpr int kUntouchedFrameRate = 99;

    explicit QualityTierWorld(double memoryMiB) : world_(makeConfig(memoryMiB)) {
        // The sink holds this, which is why the class cannot be copied and the destructor takes
        // the sink out again.
        sink_ = engine::Log::addSink([this](engine::LogLevel level, const std::string& line) {
            lines.emplace_back(level, line);
        });
        engine::QualitySettings& q = quality();
        for (int level = 0; level < engine::QualitySettings::kLevelCount; ++level)
            q.pipelineAsset(level).renderScale = kUntouchedScale;
        q.setQualityLevel(1);
        q.setTargetFrameRate(kUntouchedFrameRate);
        light = &world_.createObject("Directional Light").addComponent<engine::DirectionalLight>();
        light->shadows = engine::ShadowType::Soft;
    }
    ~QualityTierWorld() { engine::Log::removeSink(sink_); }
    QualityTierWorld(const QualityTierWorld&) = delete;
    QualityTierWorld& operator=(const QualityTierWorld&) = delete;

    // The quality object; `configure` runs on the components before their Awake.
    template <class Configure>
    engine::SceneObject& addManager(Configure&& configure, bool android = true, bool ios = true) {
        // The batch holds back Awake until it goes out of scope, after configure has run. Awake
        // has therefore finished when addManager returns, and a test can check its effects without
        // running a frame.
        engine::World::LifecycleBatch batch(world_);
        engine::SceneObject& o = world_.createObject("QualityManager");
        auto& general = o.addComponent<QualitySettingsGeneral>();
        general.directionalLight = light;
        general.VeryLowRenderPipelineAsset = &quality().pipelineAsset(0);
        general.LowRenderPipelineAsset = &quality().pipelineAsset(1);
        general.MediumRenderPipelineAsset = &quality().pipelineAsset(2);
        general.HighRenderPipelineAsset = &quality().pipelineAsset(3);
        // Null when android is false, so a configure that uses the classifier has to leave android
        // on.
        QualitySettingsAndroid* classifier = android ? &o.addComponent<QualitySettingsAndroid>() : nullptr;
        if (ios) o.addComponent<QualitySettingsIos>();
        configure(general, classifier);
        return o;
    }
    engine::SceneObject& addManager() {
        return addManager([](QualitySettingsGeneral&, QualitySettingsAndroid*) {});
    }

    // Before the first frame: the world is a desktop window whose renderer draws on the CPU or not.
    void onDesktop(bool softwareRenderer) {
        platform_.setDesktop(true);
        platform_.setRenderer(std::make_unique<KindOfRenderer>(softwareRenderer));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world_.step(1.0f / 60.0f);
    }

    engine::World& world() { return world_; }
    engine::QualitySettings& quality() { return world_.subsystem<engine::QualitySettings>(); }
    // Counts lines, not hits: a line that has the fragment twice counts once.
    int count(const std::string& fragment) const {
        int n = 0;
        for (const auto& [level, line] : lines)
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }

    engine::DirectionalLight* light = nullptr;
    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    engine::WorldConfig makeConfig(double memoryMiB) {
        platform_.setSystemMemoryMiB(memoryMiB);
        engine::WorldConfig config;
        config.dataDir = dir_.str();
        config.platform = &platform_;
        return config;
    }

    testsupport::ScratchDir dir_{"quality-test"};
    TierTestPlatform platform_;
    // Must stay below dir_ and platform_: members are built in declaration order, and makeConfig
    // uses both to build this one. The reverse order of destruction also ends the world before its
    // platform and folder.
    engine::World world_;
    int sink_ = -1;
};

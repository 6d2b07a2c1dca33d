#include "game/services/QualitySettingsAndroid.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/QualitySettings.h"
#include "engine/platform/RenderBackend.h"
#include "game/data/PlayerSettings.h"

namespace {

using Tier = QualitySettingsGeneral::DeviceCapabilities;

// Locale-independent and complete: "7.3x" or "" do not parse.
bool parseFloat(std::string_view text, float& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out, std::chars_format::general);
    // from_chars stops at the first character it can't use without reporting an error, so the end
    // pointer shows whether the whole text was read. isfinite drops "inf" and "nan", which
    // from_chars accepts.
    return ec == std::errc() && ptr == last && std::isfinite(out);
}

std::string formatFloat(float value) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminator, so the string is built from the range up to ptr.
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("?");
}

}  // namespace

void QualitySettingsAndroid::awake() {
    if (Instance) {
        engine::World::current().destroy(sceneObject());
        return;
    }
    Instance = this;
}

void QualitySettingsAndroid::update() {
    // A second copy lives on until the end of its frame; only the instance classifies.
    if (Instance.get() != this) return;
    QualitySettingsGeneral* general = QualitySettingsGeneral::Instance.get();
    if (!general || !general->QualityManagerAvailable || _isSetted) return;
    // Set only once the conditions above hold, so an early frame merely postpones the work.
    _isSetted = true;
    QualitySettingOnEnable();
}

std::array<float, 3> QualitySettingsAndroid::ParseRamValues(std::string_view text) {
    std::vector<float> entries;
    bool valid = true;
    std::size_t begin = 0;
    // "7.3/5.3/3.6" gives three entries. An empty entry, as in "7.3//3.6" or after a trailing
    // slash, rejects the whole text; a fourth number must parse but is not used.
    while (valid) {
        const std::size_t slash = text.find('/', begin);
        const std::string_view entry = text.substr(begin, slash == std::string_view::npos ? text.npos : slash - begin);
        float value = 0;
        if (parseFloat(entry, value))
            entries.push_back(value);
        else
            valid = false;
        if (slash == std::string_view::npos) break;
        begin = slash + 1;
    }
    if (valid && entries.size() >= 3) return {entries[0], entries[1], entries[2]};
    engine::Log::warning("Quality thresholds \"" + std::string(text) + "\" are not three numbers; using " +
                         QualitySettingsGeneral::kDefaultRamValues);
    // Keep these equal to the text in kDefaultRamValues, which the warning names as the values in
    // use.
    return {7.3f, 5.3f, 3.6f};
}

void QualitySettingsAndroid::ApplyPlayerSetting() {
    if (Instance.get() != this || forcedQuality != QualityPreference::kAuto) return;
    QualitySettingsGeneral* general = QualitySettingsGeneral::Instance.get();
    if (!general || !general->QualityManagerAvailable) return;
    _isSetted = true;
    QualitySettingOnEnable();
}

QualitySettingsGeneral::DeviceCapabilities QualitySettingsAndroid::Classify(float memoryGiB,
                                                                            const std::array<float, 3>& t) {
    // The first threshold reached wins, so they must run from high to low. With 7.3, 5.3 and 3.6,
    // 6 GiB is NORMAL and 3 GiB is VERY_LOW.
    if (memoryGiB >= t[0]) return Tier::HIGH;
    if (memoryGiB >= t[1]) return Tier::NORMAL;
    if (memoryGiB >= t[2]) return Tier::LOW;
    return Tier::VERY_LOW;
}

void QualitySettingsAndroid::QualitySettingOnEnable() {
    QualitySettingsGeneral& general = *QualitySettingsGeneral::Instance;
    engine::World& world = engine::World::current();
    world.subsystem<engine::QualitySettings>().setTargetFrameRate(30);
    const std::array<float, 3> thresholds = ParseRamValues(general.AndroidRamValues());

    // Single precision, as the thresholds: 7476 MiB is just above 7.3 GiB, 7475 MiB just below.
    const float memoryGiB = static_cast<float>(world.platform().systemMemoryMiB()) * 0.0009765625f;
    engine::Log::info("Device Ram = " + formatFloat(memoryGiB));
    Tier tier = Classify(memoryGiB, thresholds);

    const int setting = forcedQuality != QualityPreference::kAuto ? forcedQuality : PlayerSettings::Of(world).Quality;
    _tierChosen = setting >= 0 && setting <= 3;
    if (setting >= 0 && setting <= 3) {
        const Tier chosen = static_cast<Tier>(setting);
        engine::Log::info(std::string("Quality setting ") + std::to_string(setting) + ": tier " +
                          QualitySettingsGeneral::ToString(chosen) + " instead of the device's " +
                          QualitySettingsGeneral::ToString(tier));
        tier = chosen;
    } else if (const engine::RenderBackend& renderer = world.platform().renderer();
               !world.platform().isHeadless() && renderer.isSoftware() && tier > kSoftwareRendererTier) {
        // Memory says nothing of a renderer that draws every pixel on the CPU: start where it can hold
        // the frame rate. Headless runs keep the memory rule, so their dumps do not depend on the GL.
        engine::Log::info(std::string("Software renderer (") + renderer.describe() + "): tier " +
                          QualitySettingsGeneral::ToString(kSoftwareRendererTier) + " instead of the device's " +
                          QualitySettingsGeneral::ToString(tier));
        tier = kSoftwareRendererTier;
    }
    // A tier the device was sorted into adapts its render scale to the frames it holds; one the
    // player chose stays as chosen.
    world.subsystem<engine::QualitySettings>().setAdaptiveResolution(setting < 0 || setting > 3);
    general.ApplyTier(tier);
}

#pragma once
// Haptic feedback behind a small backend interface, reached through the world's platform
// (Platform::haptics). The headless backend plays nothing and only logs and counts what it was asked for.
#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

// Named feels of a haptic. None stands for no haptic at all (callers map it to a plain vibration).
enum class HapticType { None, Selection, Success, Failure, SoftImpact };

inline constexpr std::size_t kHapticTypeCount = 5;

std::string_view hapticTypeName(HapticType type);

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    // One haptic of the given feel, at the default intensity and sharpness, without falling back to a
    // plain vibration.
    virtual void play(HapticType type) = 0;
    // The device's plain vibration.
    virtual void vibrate() = 0;
};

// Headless backend: logs every request and counts them by kind.
class NullHaptics : public HapticsBackend {
public:
    void play(HapticType type) override;
    void vibrate() override;

    int playCount(HapticType type) const;
    int playCount() const;
    int vibrateCount() const { return vibrations_; }

private:
    std::array<int, kHapticTypeCount> plays_{};
    int vibrations_ = 0;
};

}  // namespace engine

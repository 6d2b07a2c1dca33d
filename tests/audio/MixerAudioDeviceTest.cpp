#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/platform/mixer/MixerAudioDevice.h"

// The real device through SDL's disk driver: what the mixer writes is a raw file (16-bit mono at the
// device's rate), read back here. Every wait is on the device's own count of frames mixed.
namespace {

struct DiskDevice : ::testing::Test {
    std::filesystem::path file;
    std::unique_ptr<engine::MixerAudioDevice> device;

    void SetUp() override {
        file = std::filesystem::temp_directory_path() / ("mixer-test-" + std::to_string(::getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as it mixes: the frame count is the clock
        std::string error;
        device = engine::MixerAudioDevice::open(&error);
        ASSERT_TRUE(device) << error;
    }
    void TearDown() override {
        device.reset();
        std::filesystem::remove(file);
    }
    std::uint64_t waitFrames(std::uint64_t frames) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (device->framesMixed() < frames && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        return device->framesMixed();
    }
    // Everything written (one channel), once the device is closed.
    std::vector<std::int16_t> closeAndRead() {
        device.reset();
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::int16_t> left;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            left.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) | (bytes[i + 1] << 8)));
        return left;
    }
    static int peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
        int most = 0;
        for (std::size_t i = from; i < std::min(to, s.size()); ++i) most = std::max(most, std::abs(static_cast<int>(s[i])));
        return most;
    }
    std::vector<float> tone(double seconds, float amplitude) const {
        std::vector<float> s(static_cast<std::size_t>(seconds * device->sampleRate()));
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / device->sampleRate()));
        return s;
    }
};

}  // namespace

TEST_F(DiskDevice, AVoiceIsWrittenFromTheFrameItWasAskedForOn) {
    const int buffer = device->addBuffer(tone(0.2, 0.5f));
    ASSERT_GE(buffer, 0);
    const int rate = device->sampleRate();
    waitFrames(static_cast<std::uint64_t>(rate) / 2);
    // The mixing thread runs on while this one asks: the frames read just before and just after the
    // request bound where the voice may start, however long this thread waited in between.
    const std::uint64_t asked = device->framesMixed();
    engine::VoiceRequest r;
    r.buffer = buffer;
    ASSERT_TRUE(device->play(r).valid());
    const std::uint64_t answered = device->framesMixed();
    waitFrames(answered + static_cast<std::uint64_t>(rate));
    const std::vector<std::int16_t> left = closeAndRead();
    ASSERT_GE(left.size(), answered + static_cast<std::size_t>(rate / 2));
    EXPECT_EQ(peak(left, 0, asked), 0) << "silence before the voice";
    // It starts within two mixing buffers of the frame it was asked at and plays at its level.
    const std::size_t slack = 2 * static_cast<std::size_t>(device ? device->bufferFrames() : 512) + 2048;
    EXPECT_NEAR(peak(left, asked, answered + slack + static_cast<std::size_t>(rate / 10)), 0.5 * 32767, 200);
    EXPECT_EQ(peak(left, answered + slack + static_cast<std::size_t>(rate) * 3 / 10, left.size()), 0) << "and ends";
}

TEST_F(DiskDevice, MasterGainSilencesEverythingAndMusicBusGainLeavesTheEffects) {
    const int rate = device->sampleRate();
    const int effect = device->addBuffer(tone(0.5, 0.3f));
    const int music = device->addBuffer(tone(0.5, 0.3f));
    engine::VoiceRequest e{effect, engine::AudioBus::Effects, 1.0f, true, 0.0f};
    engine::VoiceRequest m{music, engine::AudioBus::Music, 1.0f, true, 0.0f};
    ASSERT_TRUE(device->play(e).valid());
    ASSERT_TRUE(device->play(m).valid());
    // The mixer has run since the device opened: every stretch is measured from the frame the voices
    // were asked for on, and each change's stretch from the frame read once the change was made (the
    // mixing thread runs on while this one waits to make it).
    const std::uint64_t start = device->framesMixed();
    const std::uint64_t both = waitFrames(start + static_cast<std::uint64_t>(rate) / 2);
    device->setBusGain(engine::AudioBus::Music, 0.0f);
    const std::uint64_t musicOff = device->framesMixed();
    const std::uint64_t effectsOnly = waitFrames(musicOff + static_cast<std::uint64_t>(rate) / 2);
    device->setMasterGain(0.0f);
    const std::uint64_t masterOff = device->framesMixed();
    const std::uint64_t silent = waitFrames(masterOff + static_cast<std::uint64_t>(rate) / 2);
    device->setMasterGain(1.0f);
    const std::uint64_t masterOn = device->framesMixed();
    const std::uint64_t back = waitFrames(masterOn + static_cast<std::uint64_t>(rate) / 2);
    const std::size_t settle = 4096;  // a mixing buffer or two after each change
    const auto buffer = static_cast<std::uint64_t>(device->bufferFrames());
    const std::vector<std::int16_t> left = closeAndRead();
    // What the gains do is judged here, not when the voices start (the test above judges that): the
    // stretches are read from the first frame heard on, in case the device wrote frames before it counted.
    const auto heard = std::find_if(left.begin(), left.end(), [](std::int16_t v) { return std::abs(v) > 1000; });
    const auto first = static_cast<std::uint64_t>(heard - left.begin());
    // (The voices were asked for before `start` was read: heard within a mixing buffer of it, nothing moves.)
    const std::uint64_t shift = first > start + buffer ? first - start : 0;
    auto at = [shift](std::uint64_t frame) { return static_cast<std::size_t>(frame + shift); };
    ASSERT_GE(left.size(), back);
    // The two voices are the same tone in phase: both at 0.6, the effect alone at 0.3, then nothing.
    EXPECT_NEAR(peak(left, at(start) + settle, at(both)), 0.6 * 32767, 300);
    EXPECT_NEAR(peak(left, at(musicOff) + settle, at(effectsOnly)), 0.3 * 32767, 200);
    EXPECT_EQ(peak(left, at(masterOff) + settle, at(silent)), 0);
    EXPECT_NEAR(peak(left, at(masterOn) + settle, at(back)), 0.3 * 32767, 200);
    // The master moves over a ramp, never in one step: no click where it changes.
    int step = 0;
    for (std::size_t i = at(effectsOnly); i < std::min(at(silent), left.size()); ++i)
        step = std::max(step, std::abs(left[i] - left[i - 1]));
    EXPECT_LT(step, static_cast<int>(0.3 * 32767 * 2 * 3.1416 * 440 / rate) + 200);
}

TEST_F(DiskDevice, StaleVoicesAreLeftAloneAndTheMusicCrossfadesOnItsOwnChannels) {
    const int rate = device->sampleRate();
    const int a = device->addBuffer(tone(0.05, 0.2f));
    const engine::VoiceId first = device->play({a, engine::AudioBus::Effects, 1.0f, false, 0.0f});
    waitFrames(device->framesMixed() + static_cast<std::uint64_t>(rate) / 5);
    EXPECT_EQ(device->playingVoices(), 0);
    const engine::VoiceId loop = device->play({a, engine::AudioBus::Effects, 1.0f, true, 0.0f});
    device->stop(first, 0.0f);  // the ended voice's id stops nothing, even if its channel is reused
    waitFrames(device->framesMixed() + 2048);
    EXPECT_EQ(device->playingVoices(), 1);
    device->stop(loop, 0.01f);
    // SDL_mixer's fades run on the wall clock (the disk driver here mixes far faster than real time).
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int tune = device->addBuffer(tone(1.0, 0.1f));
    const engine::VoiceId one = device->play({tune, engine::AudioBus::Music, 1.0f, true, 0.1f});
    const engine::VoiceId two = device->play({tune, engine::AudioBus::Music, 1.0f, true, 0.1f});
    const engine::VoiceId three = device->play({tune, engine::AudioBus::Music, 1.0f, true, 0.1f});
    EXPECT_LT(one.channel, 2);
    EXPECT_LT(two.channel, 2);
    EXPECT_NE(one.channel, two.channel);
    EXPECT_LT(three.channel, 2) << "a third tune takes the place of one of the two";
    waitFrames(device->framesMixed() + static_cast<std::uint64_t>(rate) / 4);
    EXPECT_EQ(device->playingVoices(), 2);
}

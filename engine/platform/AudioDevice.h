#pragma once
// Where sounds go. The game raises sound events by name; a device plays them. Only the null device exists
// so far: it plays nothing and counts what it was asked to play.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void play(std::string_view sound) = 0;
    virtual bool isNull() const { return false; }
};

class NullAudioDevice : public AudioDevice {
public:
    void play(std::string_view sound) override { ++plays_[std::string(sound)]; }
    bool isNull() const override { return true; }
    int playCount(std::string_view sound) const;

private:
    std::map<std::string, int, std::less<>> plays_;
};

}  // namespace engine

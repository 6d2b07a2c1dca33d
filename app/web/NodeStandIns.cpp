// What the node runner has no device for, refused with the reason: off-screen frames need EGL (--shots-at
// and a script's shot fail before the run, as where EGL is missing: shots come from the desktop runner),
// and --audio has no sound device to open (the run goes on silent, as on a desktop without sound).
#include "engine/io/Log.h"
#include "engine/platform/mixer/MixerAudioDevice.h"
#include "engine/render/gl/EglOffscreenContext.h"

namespace engine {

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::create(std::string* error) {
    if (error) *error = "off-screen frames need EGL, which the node runner lacks: take shots with the desktop runner";
    return nullptr;
}

EglOffscreenContext::~EglOffscreenContext() = default;

bool EglOffscreenContext::makeCurrent() { return false; }

std::unique_ptr<AudioDevice> MixerAudioDevice::openForGame() {
    Log::info("No sound: the node runner has no audio device");
    return nullptr;
}

}  // namespace engine

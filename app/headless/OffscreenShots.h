#pragma once
// Off-screen frames of a headless run: an EGL surfaceless context and a GL backend made only when a
// shot is asked for (the run otherwise keeps the null renderer and draws nothing). A shot builds the frame
// of the world as it stands after a step, draws it at the render size and writes a PNG into the shots
// folder. Names are relative to that folder and may not leave it.
#include <memory>
#include <string>

namespace engine {
class EglOffscreenContext;
class GlRenderBackend;
class HeadlessPlatform;
class World;
}  // namespace engine

class OffscreenShots {
public:
    OffscreenShots(std::string folder, int width, int height);
    ~OffscreenShots();
    OffscreenShots(const OffscreenShots&) = delete;
    OffscreenShots& operator=(const OffscreenShots&) = delete;

    // Makes the context and backend and hands the backend to the platform; false with the reason.
    bool start(engine::HeadlessPlatform& platform, engine::World& world, std::string* error);
    // Draws the world's frame and queues it to be written as `name` in the folder (by the world's image
    // writer, off the main thread); false with the reason when nothing was queued.
    bool take(engine::World& world, const std::string& name, std::string* error);
    // Waits until every queued shot is written.
    void finish(engine::World& world);
    // Gives the backend back before the context goes (the platform outlives this object otherwise).
    void stop(engine::HeadlessPlatform& platform);
    int written() const { return written_; }
    // Shots queued that could not be written (each told on standard error).
    int failed() const { return failed_; }

    // "shot-12.5s.png" for a shot at 12.5 seconds.
    static std::string nameAt(double seconds);

private:
    std::string folder_;
    int width_;
    int height_;
    std::unique_ptr<engine::EglOffscreenContext> context_;
    engine::GlRenderBackend* backend_ = nullptr;  // owned by the platform while started
    int written_ = 0;
    int failed_ = 0;
};

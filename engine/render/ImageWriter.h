#pragma once
// The one writer of pictures (screenshots, off-screen shots): world.subsystem<ImageWriter>(). A picture
// handed to write() is the caller's copy of the pixels; a worker thread encodes it as PNG and writes it
// into its folder through SafeFolder (a relative name that cannot leave the folder, no symlink followed,
// an atomic replace), so the frame loop goes on while it deflates. Each picture's outcome comes back on
// the main thread, at the end of a frame (deliver()), through the callback given with it.
//
// wait() blocks until everything queued is written (the quit path, a folder about to be shown);
// destroying the writer waits too, without calling back.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/io/PngFile.h"
#include "engine/io/PixelImage.h"

namespace engine {

class ImageWriter final : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Services;
    // Pictures waiting beyond this many bytes of pixels make write() wait for the worker first, so a held
    // screenshot key cannot pile up memory.
    static constexpr std::size_t kMaxQueuedBytes = std::size_t{256} << 20;

    struct Result {
        std::string path;  // folder/name as given
        bool ok = false;
        std::string error;
        std::size_t bytes = 0;  // of the PNG file
        double encodeSeconds = 0;
    };
    using Done = std::function<void(const Result&)>;

    ImageWriter();
    ~ImageWriter() override;
    ImageWriter(const ImageWriter&) = delete;
    ImageWriter& operator=(const ImageWriter&) = delete;

    // Queues `image` to be written as `name` inside `folder`. False (nothing queued) for a name that
    // would leave the folder or an empty picture, with the reason; failures met while writing (a symlinked
    // subfolder, a full disk) reach `done`.
    bool write(std::string folder, std::string name, PixelImage image, png::Channels channels, Done done = {},
               std::string* error = nullptr);
    // Runs `then` on the main thread once every picture queued before this call is written (in the
    // next deliver(), or at once when none is waiting).
    void afterPending(std::function<void()> then);
    // Calls back for the pictures finished since the last call. Main thread.
    void deliver();
    // Blocks until every queued picture is written, then delivers.
    void wait();
    // Pictures queued and not yet delivered.
    std::size_t pending() const;

    void endFrame(World&) override { deliver(); }
    // Pictures still being encoded are part of what the app leaves behind.
    void applicationQuit(World&) override { wait(); }

    // Encodes and writes one picture in the calling thread (what the worker does for each).
    static Result writeNow(const std::string& folder, const std::string& name, const PixelImage& image,
                           png::Channels channels);

private:
    struct Job {
        std::uint64_t id = 0;
        std::string folder;
        std::string name;
        PixelImage image;
        png::Channels channels = png::Channels::Rgba;
        Done done;
    };
    struct Finished {
        Result result;
        Done done;
    };
    struct Waiter {
        std::uint64_t afterId;
        std::function<void()> then;
    };
    void run();
    void ensureWorker();

    mutable std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable workDone_;
    std::deque<Job> queue_;
    std::vector<Finished> finished_;
    std::vector<Waiter> waiters_;
    std::size_t queuedBytes_ = 0;
    std::uint64_t lastQueued_ = 0;
    std::uint64_t lastWritten_ = 0;    // jobs are written in the order they came
    std::uint64_t lastDelivered_ = 0;  // main thread only
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine

/*
 * Passes pictures from the main thread to one worker and their results back. write() numbers each
 * job and queues it, run() takes jobs in that order and leaves results in finished_, and deliver()
 * runs the callbacks. The mutex guards the queue, the results and the counters, except
 * lastDelivered_ and waiters_, which stay on the main thread. Because ids are written in order,
 * one number tells how far the work has come.
 */
#include "engine/render/ImageWriter.h"

#include <chrono>

#include "engine/core/Threads.h"
#include "engine/io/SafeFolder.h"

namespace engine {

namespace {
std::size_t pixelBytes(const PixelImage& image) { return image.rgba.size(); }

// Without threads (a browser build) a picture is written at once.
constexpr bool kThreads = kThreadsAvailable;
}  // namespace

ImageWriter::ImageWriter() = default;

ImageWriter::~ImageWriter() {
    {
        std::unique_lock lock(mutex_);
        // Draining comes before stopping_, so accepted pictures still reach writeNow(); results
        // not yet delivered are dropped with their callbacks.
        workDone_.wait(lock, [&] { return queue_.empty() && !busy_; });
        stopping_ = true;
    }
    workReady_.notify_all();
    if (worker_.joinable()) worker_.join();
}

ImageWriter::Result ImageWriter::writeNow(const std::string& folder, const std::string& name, const PixelImage& image,
                                          png::Channels channels) {
    Result result;
    result.path = folder.empty() ? name : folder + (folder.back() == '/' ? "" : "/") + name;
    const auto start = std::chrono::steady_clock::now();
    const std::string bytes = png::encode(image, channels);
    result.encodeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (bytes.empty()) {
        result.error = "empty picture";
        return result;
    }
    result.bytes = bytes.size();
    result.ok = SafeFolder::writeFileAtomic(folder, name, bytes, &result.error);
    return result;
}

bool ImageWriter::write(std::string folder, std::string name, PixelImage image, png::Channels channels, Done done,
                        std::string* error) {
    if (std::string bad = SafeFolder::checkName(name); !bad.empty()) {
        if (error) *error = std::move(bad);
        return false;
    }
    // Widening before multiplying keeps large sizes from overflowing int. Four bytes a pixel are
    // required, so 2 x 2 needs at least 16.
    const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.empty() || image.rgba.size() < pixels * 4) {
        if (error) *error = "empty picture";
        return false;
    }
    if (!kThreads) {
        // The result still goes through finished_, so the callback runs in deliver() and never
        // inside write(); a failed write also returns true here and reports through the result.
        Result result = writeNow(folder, name, image, channels);
        std::lock_guard lock(mutex_);
        const std::uint64_t id = ++lastQueued_;
        lastWritten_ = id;
        finished_.push_back({std::move(result), std::move(done)});
        return true;
    }
    ensureWorker();
    {
        std::unique_lock lock(mutex_);
        // An empty account admits a picture of any size, since one above the limit would otherwise
        // wait forever. With 3840 x 2160 pictures (33,177,600 bytes) eight fit in the 268,435,456
        // allowed and the ninth waits.
        workDone_.wait(lock, [&] { return queuedBytes_ == 0 || queuedBytes_ + pixelBytes(image) <= kMaxQueuedBytes; });
        queuedBytes_ += pixelBytes(image);
        queue_.push_back({++lastQueued_, std::move(folder), std::move(name), std::move(image), channels, std::move(done)});
    }
    workReady_.notify_one();
    return true;
}

void ImageWriter::afterPending(std::function<void()> then) {
    std::uint64_t after = 0;
    {
        std::lock_guard lock(mutex_);
        after = lastQueued_;
    }
    if (after <= lastDelivered_) {
        then();
        return;
    }
    waiters_.push_back({after, std::move(then)});
}

void ImageWriter::deliver() {
    std::vector<Finished> done;
    std::uint64_t written = 0;
    {
        std::lock_guard lock(mutex_);
        // Swapping the results out lets callbacks run without the mutex, which write() and
        // pending() lock themselves. lastWritten_ is read under the same lock, so it matches the
        // results taken.
        done.swap(finished_);
        written = lastWritten_;
    }
    for (Finished& f : done)
        if (f.done) f.done(f.result);
    lastDelivered_ = written;
    // Callbacks may queue more; only waiters whose pictures are all delivered run.
    std::vector<Waiter> due;
    for (auto it = waiters_.begin(); it != waiters_.end();) {
        if (it->afterId <= lastDelivered_) {
            due.push_back(std::move(*it));
            it = waiters_.erase(it);
        } else {
            ++it;
        }
    }
    // Due waiters were moved out first because one may call afterPending(), which can grow
    // waiters_ and would invalidate a running iterator.
    for (Waiter& w : due) w.then();
}

void ImageWriter::wait() {
    {
        std::unique_lock lock(mutex_);
        workDone_.wait(lock, [&] { return queue_.empty() && !busy_; });
    }
    deliver();
}

std::size_t ImageWriter::pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(lastQueued_ - lastDelivered_);
}

void ImageWriter::ensureWorker() {
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
}

void ImageWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        workReady_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping with nothing left
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set before unlocking, or wait() would see an empty queue and return while this picture
        // is still being encoded.
        busy_ = true;
        lock.unlock();
        Result result = writeNow(job.folder, job.name, job.image, job.channels);
        const std::size_t bytes = pixelBytes(job.image);
        job.image = {};
        lock.lock();
        // Given back only after the write, so the limit also counts the picture being encoded.
        queuedBytes_ -= bytes;
        lastWritten_ = job.id;
        finished_.push_back({std::move(result), std::move(job.done)});
        busy_ = false;
        workDone_.notify_all();
    }
}

}  // namespace engine

/*
 * Takes a batch of screenshots on a key press. TakeShots checks each size and hands it to Capture,
 * which renders at once but leaves encoding and saving to the image writer, so success there means
 * queued, not saved. The shot number lives in the preferences: names read it while the batch runs,
 * and it moves on only after the last size.
 */
#include "game/tools/ScreenshotHandler.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/io/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ImageWriter.h"
#include "engine/io/PngFile.h"
#include "engine/platform/FolderOpener.h"
#include "engine/platform/Platform.h"
#include "engine/render/OffscreenCapture.h"

namespace {

constexpr const char* kZeroSizeWarning = "Resolution can't be 0 !";

std::string localTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // The stamp, such as 2024-01-31_09-05-00, is 19 characters and fits the buffer; strftime
    // returns that length without the terminator.
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return std::string(text, n);
}

}  // namespace

void ScreenshotHandler::update() {
    if (engine::Input::GetKeyDown(ShotKey)) TakeShots();
}

void ScreenshotHandler::TakeShots() {
    if (Resolutions.empty()) {
        engine::Log::warning("no resolution found !");
        return;
    }
    engine::World& world = engine::World::current();
    engine::RenderBackend& renderer = world.platform().renderer();
    // Checked before the loop, so a run that draws nothing gives one warning rather than a failure
    // for each size, and the counter stays put.
    if (renderer.isNull()) {
        engine::Log::warning("Screenshots need a renderer, and this run draws nothing (" + renderer.describe() +
                             "): no screenshot was written");
        return;
    }
    const int maxSide = renderer.maxTextureSize();
    for (const Resolution& r : Resolutions) {
        // A negative size or one the GPU cannot hold is as unusable as a zero one.
        if (r.Width <= 0 || r.Height <= 0 || r.Width > maxSide || r.Height > maxSide) {
            engine::Log::warning(kZeroSizeWarning);
            if (r.Width != 0 && r.Height != 0)
                engine::Log::info("(" + std::to_string(r.Width) + "x" + std::to_string(r.Height) +
                                  ": a side runs from 1 to " + std::to_string(maxSide) + " pixels on this renderer)");
            // An unusable size ends the whole batch: sizes before it are already with Capture,
            // those after it are not tried, and the counter does not advance.
            return;
        }
        Capture(r.Width, r.Height, 1);
    }
    // After the largest int the counter starts again at 1 rather than overflow into negative names.
    const int current = ShotIndex();
    ShotIndex(current == std::numeric_limits<int>::max() ? 1 : current + 1);
}

bool ScreenshotHandler::Capture(int width, int height, int enlargeCOEF) {
    engine::World& world = engine::World::current();
    // Multiplied in 64 bits so that a large product can be tested before it is narrowed: 50000
    // times 50000 is 2500000000, beyond the largest int, and is refused below instead of
    // overflowing.
    const std::int64_t w = static_cast<std::int64_t>(width) * enlargeCOEF;
    const std::int64_t h = static_cast<std::int64_t>(height) * enlargeCOEF;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (w <= 0 || h <= 0 || w > std::numeric_limits<int>::max() || h > std::numeric_limits<int>::max()) {
        engine::Log::warning(kZeroSizeWarning);
        return false;
    }
    const TextureFormat format = IsTransparent ? transp : nonTransp;
    engine::PixelImage image;
    std::string error;
    if (!engine::captureMainCamera(world, static_cast<int>(w), static_cast<int>(h), image, &error)) {
        engine::Log::error("Screenshot " + size + " not taken: " + error);
        return false;
    }
    // The picture is encoded and written off the main thread, inside the folder beside the data folder:
    // a symlink planted for a resolution's subfolder is refused, not followed.
    const std::string base = ScreenshotsBase();
    // The folder carries the requested size and the file name the enlarged one: 1920 by 1080 with
    // a factor of 2 goes to screenshots/1920x1080/ as shot_N_3840x2160. The number is fixed here,
    // so advancing the counter later does not rename a queued picture.
    const std::string name = ScreenshotName(std::string(kFolderName) + "/" + size + "/", std::to_string(w), std::to_string(h));
    const bool openFolder = OpenFileDirecoty && !world.platform().isHeadless();
    const std::string shown = ScreenshotsFolder();
    // Holds copies and no pointer to this component, since the writer may call it after Capture
    // has returned and the component is gone.
    auto done = [openFolder, shown, size](const engine::ImageWriter::Result& result) {
        if (!result.ok) {
            engine::Log::error("Screenshot " + size + " not saved: " + result.error);
            return;
        }
        engine::Log::info("Screenshot saved: " + result.path);
        // A desktop shows the folder once the file is in it; a headless run has nobody to show it to.
        if (!openFolder) return;
        std::string why;
        if (!engine::openInFileBrowser(shown, &why))
            engine::Log::once(engine::LogLevel::Info, "Screenshots folder not opened: " + why);
    };
    // The image and the callback are moved into the call, so neither may be used after it.
    if (!world.subsystem<engine::ImageWriter>().write(base, name, std::move(image),
                                                      format == TextureFormat::RGBA32 ? engine::png::Channels::Rgba
                                                                                      : engine::png::Channels::Rgb,
                                                      std::move(done), &error)) {
        engine::Log::error("Screenshot " + size + " not saved: " + error);
        return false;
    }
    return true;
}

std::string ScreenshotHandler::ScreenshotName(const std::string& directory, const std::string& width,
                                              const std::string& height) const {
    // Without a stamp the name ends in "_.png", and two entries of the same size in one batch get
    // the same name; the stamp separates them only if the second has changed.
    return directory + "shot_" + std::to_string(ShotIndex()) + "_" + width + "x" + height + "_" +
           (useDateTime ? localTimeStamp() : std::string()) + ".png";
}

void ScreenshotHandler::ResetCount() { ShotIndex(1); }

int ScreenshotHandler::ShotIndex() const {
    const engine::Preferences& prefs = engine::World::current().preferences();
    // A stored value below 1 (edited by hand) reads as 1, as a missing one does.
    return prefs.hasKey(kShotIndexKey) ? std::max(1, prefs.getInt(kShotIndexKey, 1)) : 1;
}

void ScreenshotHandler::ShotIndex(int value) {
    engine::Preferences& prefs = engine::World::current().preferences();
    prefs.setInt(kShotIndexKey, value);
    prefs.save();
}

std::string ScreenshotHandler::ScreenshotsBase() {
    // Made absolute first, because a relative path such as "data" has no parent folder to name.
    std::filesystem::path data = std::filesystem::absolute(engine::World::current().dataDir()).lexically_normal();
    // "/game/data/" has an empty last part, and its parent is only "/game/data"; without this
    // extra step the result would be the data folder itself instead of "/game".
    if (data.filename().empty()) data = data.parent_path();  // a trailing separator
    return data.parent_path().string();
}

std::string ScreenshotHandler::ScreenshotsFolder() {
    return (std::filesystem::path(ScreenshotsBase()) / kFolderName).string() + "/";
}

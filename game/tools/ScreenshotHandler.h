#pragma once
// Debug capture: when ShotKey goes down, renders the main camera off-screen once for every authored
// resolution and saves each picture as a PNG under screenshots/WxH/ one level above the data folder. All
// files of one batch share the shot counter (the preference "shotIndex"), which then advances.
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "game/tools/Resolution.h"

#include "engine/core/Component.h"

class ScreenshotHandler : public engine::Behaviour<ScreenshotHandler> {
public:
    enum class TextureFormat { RGBA32, RGB24 };

    static constexpr const char* kShotIndexKey = "shotIndex";

    bool useDateTime = false;      // add a date-and-time stamp to the file names
    bool IsTransparent = false;    // keep the alpha channel
    bool OpenFileDirecoty = true;  // show the screenshots folder after each file (skipped headless)
    TextureFormat transp = TextureFormat::RGBA32;
    TextureFormat nonTransp = TextureFormat::RGB24;
    engine::KeyCode ShotKey = engine::KeyCode::Space;
    std::vector<Resolution> Resolutions;

    void update() override;

    // One batch over Resolutions, as a press of ShotKey takes it.
    void TakeShots();
    // Renders one picture of width * enlargeCOEF by height * enlargeCOEF and queues it with the world's
    // image writer, which encodes and saves it off the main thread (its outcome is logged when it is
    // written); false when nothing was queued (the reason is logged).
    bool Capture(int width, int height, int enlargeCOEF);
    // "{directory}shot_{ShotIndex}_{width}x{height}_{stamp}.png"; the stamp is the local time
    // "yyyy-MM-dd_HH-mm-ss" with useDateTime, else empty.
    std::string ScreenshotName(const std::string& directory, const std::string& width, const std::string& height) const;
    void ResetCount();

    // The counter in the preferences store; 1 when the key is missing.
    int ShotIndex() const;
    void ShotIndex(int value);

    // The screenshots folder: "screenshots" beside the data folder, ending in '/'.
    static std::string ScreenshotsFolder();
    // The folder that holds it (the data folder's parent): pictures are written below it by relative
    // names, none of whose folders may be a symlink.
    static std::string ScreenshotsBase();
    static constexpr const char* kFolderName = "screenshots";
};

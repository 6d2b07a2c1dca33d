// Draws the game's desktop icon off-screen (EGL surfaceless, Mesa's software GL: no display needed) at
// each asked size into the hicolor theme's layout: DIR/NxN/apps/NAME.png.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "IconPicture.h"
#include "app/common/ProgramVersion.h"
#include "engine/io/Log.h"
#include "engine/io/PngFile.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace {

std::string Usage(const std::string& program) {
    return "usage: " + program + " --out DIR [--name NAME] [--sizes 48,128,256,512]\n"
           "Draws the Idle Restaurant icon with the game's renderer into DIR/NxN/apps/NAME.png for each size.\n"
           "  --out DIR        the folder of the icon theme's size folders\n"
           "  --name NAME      the icon's name (default idle-restaurant)\n"
           "  --sizes LIST     the sizes in pixels, 16 to 1024 each (default 48,128,256,512)\n"
           "  --help           this text\n"
           "  --version        the game's version\n";
}

// Takes the pieces between commas one at a time. The loop also runs when start equals the length,
// so an empty text and a trailing comma, as in "48,", each yield an empty piece and are refused.
// On false, sizes may hold the pieces read so far.
bool ParseSizes(const std::string& text, std::vector<int>& sizes) {
    sizes.clear();
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        int size = 0;
        const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, size);
        // The number must use up the whole piece, so "48px" and "48, 128" (a space before the
        // number) fail; a number too large for int fails through ec.
        if (ec != std::errc() || ptr != text.data() + end || size < 16 || size > 1024) return false;
        sizes.push_back(size);
        start = end + 1;
    }
    return !sizes.empty();
}

// Returns the exit status, so a caller can print and leave in one statement.
int Fail(const std::string& program, const std::string& message) {
    std::cerr << program << ": " << message << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = app::ProgramName(argv[0], "icon-tool");
    std::string out, name = "idle-restaurant";
    std::vector<int> sizes{48, 128, 256, 512};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last matches no branch and ends in the error at
        // the bottom.
        const bool hasValue = i + 1 < argc;
        if (a == "--help") {
            std::cout << Usage(program);
            return 0;
        } else if (a == "--version") {
            std::cout << app::VersionLine(program);
            return 0;
        } else if (a == "--out" && hasValue) {
            out = argv[++i];
        } else if (a == "--name" && hasValue) {
            name = argv[++i];
            // The name becomes a file name under apps: a slash would lead into another folder, and
            // the leading dot test also rules out "..".
            if (name.empty() || name.find('/') != std::string::npos || name[0] == '.')
                return Fail(program, "--name needs a file name without a folder");
        } else if (a == "--sizes" && hasValue) {
            // ParseSizes clears the list first, so the given sizes replace the defaults instead of
            // adding to them.
            if (!ParseSizes(argv[++i], sizes)) return Fail(program, "--sizes needs sizes of 16 to 1024 pixels, like 48,128");
        } else {
            return Fail(program, "unknown option or missing value: '" + a + "' (see --help)");
        }
    }
    if (out.empty()) return Fail(program, "--out DIR is needed (see --help)");

    engine::Log::setEcho(false);
    std::string error;
    // The backend needs a current context, so the context is made first. One backend then serves
    // all the sizes.
    std::unique_ptr<engine::EglOffscreenContext> context = engine::EglOffscreenContext::create(&error);
    if (!context) return Fail(program, "no off-screen GL context: " + error);
    std::unique_ptr<engine::GlRenderBackend> backend = engine::GlRenderBackend::create(&error);
    if (!backend) return Fail(program, "no GL renderer: " + error);
    int status = 0;
    // Stops at the first size that fails; files written for earlier sizes stay on disk.
    for (int size : sizes) {
        engine::PixelImage image;
        if (!icon::Draw(*backend, size, image, &error)) {
            status = Fail(program, std::to_string(size) + " px: " + error);
            break;
        }
        const std::string side = std::to_string(size);
        // With --out icons and size 48 this is icons/48x48/apps/idle-restaurant.png.
        const std::filesystem::path path = std::filesystem::path(out) / (side + "x" + side) / "apps" / (name + ".png");
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        // A folder that already exists is no error for create_directories. The image is written
        // only if ec is clear, which is why the message picks its reason from ec first.
        if (ec || !engine::png::write(path.string(), image, &error)) {
            status = Fail(program, "cannot write " + path.string() + (ec ? ": " + ec.message() : ": " + error));
            break;
        }
    }
    // The GL objects go while their context is still current.
    backend.reset();
    return status;
}

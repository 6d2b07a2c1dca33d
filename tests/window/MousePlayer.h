#pragma once
// Plays bin/game in its real window with the real mouse: xdotool (Debian's xdotool) moves the X pointer
// and presses its buttons over the window, as a player's hand would, and ImageMagick's import grabs the
// window's pixels. Where to click comes from the game's --widget-map file: the game state and where
// each visible control is drawn, in window points.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ChildProcess.h"

namespace windowtest {

struct Point {
    double x = 0, y = 0;
};

class MousePlayer {
public:
    MousePlayer(std::map<std::string, std::string> env, std::string mapPath)
        : env_(std::move(env)), mapPath_(std::move(mapPath)) {}

    // Waits for the game's window to be mapped and remembers it.
    void findWindow(const std::string& title, double seconds = 30) {
        const auto end = clock::now() + std::chrono::duration<double>(seconds);
        while (clock::now() < end) {
            const auto r = testsupport::RunChild({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"},
                                                 env_, 10);
            std::istringstream ids(r.output);
            if (r.exitCode == 0 && (ids >> window_)) return;
            pause(0.2);
        }
        throw std::runtime_error("no visible window named " + title);
    }

    // The game's latest widget map (null until it wrote one).
    nlohmann::json map() const {
        std::ifstream in(mapPath_);
        std::stringstream ss;
        ss << in.rdbuf();
        return nlohmann::json::parse(ss.str(), nullptr, false);
    }
    std::string state() const {
        const nlohmann::json m = map();
        return m.is_object() ? m.value("state", "") : "";
    }
    // The visible control of that name, or null.
    nlohmann::json control(const std::string& name) const {
        const nlohmann::json m = map();
        if (!m.is_object()) return nullptr;
        for (const nlohmann::json& c : m["controls"])
            if (c["name"] == name) return c;
        return nullptr;
    }
    static Point centre(const nlohmann::json& control) {
        const nlohmann::json& r = control["rect"];
        return {r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2};
    }
    static bool has(const nlohmann::json& control, const std::string& text) {
        if (control.is_null()) return false;
        for (const nlohmann::json& t : control["texts"])
            if (t == text) return true;
        return false;
    }

    // Polls the map until `done` holds; false after `seconds`.
    bool waitUntil(const std::function<bool()>& done, double seconds) const {
        const auto end = clock::now() + std::chrono::duration<double>(seconds);
        while (clock::now() < end) {
            if (done()) return true;
            pause(0.05);
        }
        return done();
    }
    bool waitForState(const std::string& state, double seconds = 20) const {
        return waitUntil([&] { return this->state() == state; }, seconds);
    }
    // Waits until the control is shown and takes clicks; returns it (null after `seconds`).
    nlohmann::json waitClickable(const std::string& name, double seconds = 20) const {
        nlohmann::json c;
        waitUntil(
            [&] {
                c = control(name);
                return !c.is_null() && c["interactable"].get<bool>();
            },
            seconds);
        return !c.is_null() && c["interactable"].get<bool>() ? c : nullptr;
    }

    // The mouse, in window points.
    void moveTo(Point p) const { xdo({"mousemove", "--window", window_, num(p.x), num(p.y)}); }
    void down() const { xdo({"mousedown", "1"}); }
    void up() const { xdo({"mouseup", "1"}); }
    // Press and release with a short hold, as a finger or a mouse does (never both in one frame).
    void clickAt(Point p) const {
        moveTo(p);
        pause(0.05);
        down();
        pause(0.15);
        up();
    }
    // Clicks the drawn centre of the control once it takes clicks, then waits for the map to change
    // (the click's effect drawn) before the next action. False when it never became clickable.
    bool click(const std::string& name, double seconds = 20) const {
        const nlohmann::json c = waitClickable(name, seconds);
        if (c.is_null()) return false;
        const std::string before = map().dump();
        clickAt(centre(c));
        waitUntil([&] { return map().dump() != before; }, 3);
        return true;
    }
    // Clicks an upgrade-like control and waits until the control itself shows the click's effect (its
    // labels change, or it goes or stops taking clicks). False when it never became clickable or the click
    // changed nothing on it.
    bool buy(const std::string& name, double seconds = 20) const {
        nlohmann::json c = waitClickable(name, seconds);
        if (c.is_null()) return false;
        // A button shows its new level at once and its new price a frame later: the labels must have
        // come to rest before the click, or the late price would pass for the click's effect.
        c = settled(name);
        if (c.is_null() || !c["interactable"].get<bool>()) return false;
        clickAt(centre(c));
        return waitUntil(
            [&] {
                const nlohmann::json now = control(name);
                return now.is_null() || now["texts"] != c["texts"] || !now["interactable"].get<bool>();
            },
            3);
    }
    // The control once its labels have stopped changing (two looks 0.1 s apart agree), or null.
    nlohmann::json settled(const std::string& name) const {
        nlohmann::json c, last;
        waitUntil(
            [&] {
                c = control(name);
                const bool still = !c.is_null() && c == last;
                last = c;
                pause(0.1);
                return still;
            },
            3);
        return c;
    }
    // A press, a move in small steps over `seconds`, a release.
    void drag(Point from, Point to, double seconds = 0.4, int steps = 12) const {
        moveTo(from);
        pause(0.05);
        down();
        for (int i = 1; i <= steps; ++i) {
            pause(seconds / steps);
            const double t = static_cast<double>(i) / steps;
            moveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        pause(0.1);
        up();
    }
    // A key pressed and released in the window ("f", "Escape", "Tab", "Return").
    void key(const std::string& name) const { xdo({"key", "--window", window_, name}); }
    // Wheel turns towards the user (down the page) at the point.
    void wheelDown(Point at, int lines) const {
        moveTo(at);
        xdo({"click", "--repeat", std::to_string(lines), "--delay", "60", "5"});
    }
    // The window's pixels into a PNG file.
    void shot(const std::string& file) const {
        const auto r = testsupport::RunChild({"import", "-window", window_, file}, env_, 30);
        if (r.exitCode != 0) throw std::runtime_error("import failed: " + r.output);
    }

    static void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

private:
    using clock = std::chrono::steady_clock;
    static std::string num(double v) { return std::to_string(static_cast<long>(std::lround(v))); }
    void xdo(std::vector<std::string> args) const {
        args.insert(args.begin(), "xdotool");
        const auto r = testsupport::RunChild(args, env_, 10);
        if (r.exitCode != 0) throw std::runtime_error("xdotool failed: " + r.output);
    }

    std::map<std::string, std::string> env_;
    std::string mapPath_;
    std::string window_;
};

}  // namespace windowtest

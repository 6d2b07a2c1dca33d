#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/FileSystem.h"
#include "engine/platform/web/WebHttpClient.h"
#include "engine/render/RedrawFilter.h"
#include "engine/render/ScreenSpace.h"
#include "engine/ui/UiSystem.h"

extern "C" {
void web_storage_open(const char* folder);  // web.js
void web_storage_sync();          // web.js
double web_device_memory_gib();   // web.js
}

namespace engine {

namespace {

// Where the canvas's top-left corner is in the page's viewport, in CSS pixels.
EM_JS(void, CanvasOrigin, (const char* selector, double* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var r = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0};
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
});

// A DOM key code ("KeyA", "Digit5", "ArrowUp", "F12") as the engine's key.
KeyCode KeyFromDom(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key") return keyCodeFromName(code.substr(3)).value_or(KeyCode::None);
    if (code.size() == 6 && code.substr(0, 5) == "Digit") return keyCodeFromName(code.substr(5)).value_or(KeyCode::None);
    if (code.substr(0, 5) == "Arrow") return keyCodeFromName(code.substr(5)).value_or(KeyCode::None);
    if (code == "NumpadEnter") return KeyCode::Return;
    return keyCodeFromName(code).value_or(KeyCode::None);
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* platform = static_cast<WebPlatform*>(user);
    WebPlatform::Event event{};
    event.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebPlatform::Event::Kind::Down
                 : type == EMSCRIPTEN_EVENT_MOUSEUP ? WebPlatform::Event::Kind::Up
                                                    : WebPlatform::Event::Kind::Move;
    // From the page's corner: the page-wide move and release listeners have no canvas position.
    event.css = {static_cast<float>(e->clientX), static_cast<float>(e->clientY)};
    event.fromPage = true;
    // DOM buttons: 0 left, 1 middle, 2 right; the engine's: 0 left, 1 right, 2 middle.
    event.button = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
    if (event.kind != WebPlatform::Event::Kind::Move && event.button < 0) return EM_FALSE;
    platform->queue(std::move(event));
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;  // no text selection or focus change on a press
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
    // Lines up the page (away from the player) are positive, as the desktop's wheel gives them.
    const double perLine = e->deltaMode == DOM_DELTA_PIXEL ? 100.0 : e->deltaMode == DOM_DELTA_PAGE ? 1.0 / 3.0 : 1.0;
    WebPlatform::Event event{};
    event.kind = WebPlatform::Event::Kind::Scroll;
    event.lines = static_cast<float>(-e->deltaY / perLine);
    if (event.lines != 0) static_cast<WebPlatform*>(user)->queue(std::move(event));
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* platform = static_cast<WebPlatform*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        WebPlatform::Event event{};
        event.kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebPlatform::Event::Kind::TouchStart
                     : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebPlatform::Event::Kind::TouchMove
                                                          : WebPlatform::Event::Kind::TouchEnd;
        event.css = {static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
        event.finger = t.identifier;
        platform->queue(std::move(event));
    }
    return EM_TRUE;  // the page neither scrolls nor zooms, and no mouse events are made up from the touch
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    // Browser shortcuts (reload, full screen, tabs, developer tools) stay the browser's.
    const std::string_view code = e->code;
    if (e->ctrlKey || e->metaKey || e->altKey || code == "F5" || code == "F11") return EM_FALSE;
    auto* platform = static_cast<WebPlatform*>(user);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down) {
        // Characters for a focused text field come with the key press, repeats included.
        WebPlatform::Event text{};
        text.kind = WebPlatform::Event::Kind::Text;
        if (code == "Backspace") text.text = "\b";
        else if (code == "Enter" || code == "NumpadEnter") text.text = "\n";
        else if (std::strlen(e->key) > 0 && (static_cast<unsigned char>(e->key[0]) >= 0x80 || std::strlen(e->key) == 1))
            text.text = e->key;
        if (!text.text.empty()) platform->queue(std::move(text));
    }
    if (!e->repeat) {
        WebPlatform::Event key{};
        key.kind = WebPlatform::Event::Kind::Key;
        key.key = KeyFromDom(code);
        key.down = down;
        if (key.key != KeyCode::None) platform->queue(std::move(key));
    }
    return EM_TRUE;  // no page scroll on space or arrows, no browser action on F-keys
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto* platform = static_cast<WebPlatform*>(user);
    WebPlatform::Event event{};
    event.kind = WebPlatform::Event::Kind::Visibility;
    event.down = e->hidden != 0;
    platform->queue(std::move(event));
    // Handled now: a hidden page gets no frames, and on a phone hiding may be the last a page hears
    // before it is ended.
    platform->pumpNow();
    return EM_FALSE;
}

}  // namespace

WebPlatform::WebPlatform(std::string canvas, std::string dataDir)
    : canvas_(std::move(canvas)),
      dataDir_(std::move(dataDir)),
      renderer_(std::make_unique<RedrawFilter>(std::make_unique<NullRenderBackend>())),
      http_(std::make_unique<NullHttpClient>()) {
    web_storage_open(dataDir_.c_str());
    const double gib = web_device_memory_gib();
    memoryMiB_ = (gib > 0 ? gib : kUnknownMemoryGiB) * 1024.0;

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // the backend multisamples its own scene target where the tier asks
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    context_ = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
    if (context_ <= 0) throw std::runtime_error("this browser has no WebGL 2");
    emscripten_webgl_make_context_current(context_);
    fitCanvas();

    const char* target = canvas_.c_str();
    emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouse);
    // Moves and releases anywhere in the page: a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, [](int type, const EmscriptenMouseEvent* e, void* user) {
        OnMouse(type, e, user);
        return EM_FALSE;
    });
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, [](int type, const EmscriptenMouseEvent* e, void* user) {
        OnMouse(type, e, user);
        return EM_FALSE;
    });
    emscripten_set_wheel_callback(target, this, EM_TRUE, OnWheel);
    emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = visibility.hidden != 0;
}

WebPlatform::~WebPlatform() {
    emscripten_html5_remove_all_event_listeners();
    renderer_.reset();  // GPU resources go while the context still exists
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebPlatform::setRenderer(std::unique_ptr<RenderBackend> renderer) {
    // An unchanged frame is not drawn: the canvas keeps showing the last one, and a phone's battery the
    // rest of its charge.
    renderer_ = std::make_unique<RedrawFilter>(renderer ? std::move(renderer) : std::make_unique<NullRenderBackend>());
}

void WebPlatform::setHttp(std::unique_ptr<HttpClient> http) {
    http_ = http ? std::move(http) : std::make_unique<NullHttpClient>();
}

void WebPlatform::fitCanvas() {
    double width = 0, height = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &width, &height);
    const double ratio = emscripten_get_device_pixel_ratio();
    css_ = {static_cast<float>(std::max(width, 1.0)), static_cast<float>(std::max(height, 1.0))};
    const int pixelsWide = std::max(1, static_cast<int>(std::lround(width * ratio)));
    const int pixelsHigh = std::max(1, static_cast<int>(std::lround(height * ratio)));
    int current[2] = {0, 0};
    emscripten_get_canvas_element_size(canvas_.c_str(), &current[0], &current[1]);
    if (current[0] != pixelsWide || current[1] != pixelsHigh) {
        emscripten_set_canvas_element_size(canvas_.c_str(), pixelsWide, pixelsHigh);
        if (renderer_) renderer_->invalidate();  // a resized canvas starts blank
    }
    pixels_ = {static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)};
    double origin[2] = {0, 0};
    CanvasOrigin(canvas_.c_str(), origin);
    origin_ = {static_cast<float>(origin[0]), static_cast<float>(origin[1])};
}

Vec2 WebPlatform::toScreen(Vec2 css) const { return fromTopLeft(rescalePoint(css, css_, pixels_), pixels_); }

void WebPlatform::pumpEvents(World& world) {
    fitCanvas();
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) apply(e, world);
    if (leaving_ && !quitSent_) {
        // The page is going away: the app's quit path saves, and the copy to IndexedDB starts at once. A
        // hidden page has run no frame since its pause save, which holds all of it and is stamped with
        // the moment the player left (time away counts from there); a quit save would only move the
        // stamp to now.
        quitSent_ = true;
        if (!paused_) world.sendApplicationQuit();
        syncStorage();
    }
    world.subsystem<UiSystem>().setScreenSize(screenSize());
}

void WebPlatform::apply(const Event& e, World& world) {
    Input& input = world.subsystem<Input>();
    const Vec2 p = toScreen(e.fromPage ? e.css - origin_ : e.css);
    switch (e.kind) {
    case Event::Kind::Down:
        input.queuePointerMove(p);
        input.queuePointerDown(p, e.button);
        break;
    case Event::Kind::Move:
        input.queuePointerMove(p);
        break;
    case Event::Kind::Up:
        input.queuePointerMove(p);
        input.queuePointerUp(p, e.button);
        break;
    case Event::Kind::TouchStart:
        if (finger_) break;  // a second finger is not the pointer
        finger_ = e.finger;
        input.queuePointerMove(p);
        input.queuePointerDown(p);
        break;
    case Event::Kind::TouchMove:
    case Event::Kind::TouchEnd:
        if (!finger_ || *finger_ != e.finger) break;
        input.queuePointerMove(p);
        if (e.kind == Event::Kind::TouchEnd) {
            input.queuePointerUp(p);
            finger_.reset();
        }
        break;
    case Event::Kind::Key:
        input.queueKey(e.key, e.down);
        break;
    case Event::Kind::Text:
        input.queueText(e.text);
        break;
    case Event::Kind::Scroll:
        input.queueScroll(e.lines);
        break;
    case Event::Kind::Visibility:
        hidden_ = e.down;
        if (hidden_ != paused_) {
            // Hidden is the app's pause, a save point; the save goes to IndexedDB right after.
            paused_ = hidden_;
            world.sendApplicationPause(paused_);
            if (paused_) syncStorage();
            else renderer_->invalidate();
        }
        break;
    }
}

void WebPlatform::pumpNow() {
    if (pumpNow_) pumpNow_();
}

void WebPlatform::syncStorage() {
    const unsigned long long writes = fs::wholeFileWrites();
    if (writes == writesSynced_) return;
    writesSynced_ = writes;
    web_storage_sync();
}

}  // namespace engine

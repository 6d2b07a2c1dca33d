/*
 * Brings up a windowless OpenGL context step by step and hands it out already current. create()
 * checks for the platform, opens and initialises the display, then picks a config, binds the
 * desktop GL API and creates the context, an order EGL requires. The half-built object owns what
 * exists so far, so an early return cleans up through the destructor. Each failed step leaves its
 * reason in the caller's string and gives null.
 */
#include "engine/render/gl/EglOffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Matches whole names in a space-separated list: a bare strstr would find "EGL_EXT_foo" inside
// "EGL_EXT_foo_bar", so both neighbours of the hit are checked. A null list counts as empty.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// eglGetError also resets the stored code, so this must run right after the failed call, before
// any other EGL call.
std::string eglErrorText(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

}  // namespace

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::create(std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<EglOffscreenContext> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // Client extensions are asked for without a display, since they decide which kind of display
    // can be opened.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
        return fail("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless; Mesa's libegl-mesa0)");
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("eglGetPlatformDisplayEXT is missing");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return fail(eglErrorText("eglGetPlatformDisplayEXT"));
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return fail(eglErrorText("eglInitialize"));

    // From here on an early return runs the destructor; the error text is built before that, so
    // cleanup calls can't change the code it reports.
    std::unique_ptr<EglOffscreenContext> self(new EglOffscreenContext);
    self->display_ = display;
    // The surface type is named because EGL's default asks for window configs; no pbuffer is
    // created from it.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // Finding no match is not an EGL error, hence the separate test of the count.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1)
        return fail(eglErrorText("eglChooseConfig (pbuffer, OpenGL)"));
    // eglCreateContext makes a context for the bound API, and EGL starts out with OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API)) return fail(eglErrorText("eglBindAPI(EGL_OPENGL_API)"));
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return fail(eglErrorText("eglCreateContext (OpenGL 3.3 core)"));
    self->context_ = context;
    if (!self->makeCurrent()) return fail(eglErrorText("eglMakeCurrent (no surface)"));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    self->description_ = std::string("OpenGL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?");
    return self;
}

EglOffscreenContext::~EglOffscreenContext() {
    if (!display_) return;
    // Released first: destroying a context that is still current only takes effect once it no
    // longer is.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    // The display stays initialised: EGL displays are shared by the process, and terminating one while
    // another context of this process uses it would pull it away.
}

bool EglOffscreenContext::makeCurrent() {
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_)) == EGL_TRUE;
}

}  // namespace engine

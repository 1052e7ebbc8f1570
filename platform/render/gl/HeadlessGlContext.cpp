/*
 * Makes an OpenGL ES 3 context that needs no window or surface. Create walks the candidate
 * displays in order and keeps the first that passes every step, from initialisation to being made
 * current; a display that fails after initialisation is terminated before the next is tried. The
 * returned object owns the display connection and the context, and its destructor releases both.
 */
#include "HeadlessGlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>
#include <vector>

namespace engine {

namespace {

// eglGetError reports the latest EGL call on this thread and resets the code, so this has to run
// straight after the failing call, before any cleanup.
std::string ErrorText(const char* what) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s (EGL error 0x%04x)", what, eglGetError());
    return buf;
}

// Matches whole names only: "EGL_KHR_image" is not found in "EGL_KHR_image_base", because the
// character after the match is neither a space nor the end. A null list counts as having no
// extensions.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// Displays to try, best first.
std::vector<EGLDisplay> CandidateDisplays() {
    std::vector<EGLDisplay> out;
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // A non-null function pointer does not prove support, so the extension list is checked as
    // well.
    if (getPlatformDisplay && HasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY) out.push_back(d);
    }
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (getPlatformDisplay && queryDevices && HasExtension(clientExt, "EGL_EXT_platform_device")) {
        // At most eight devices are considered; count receives how many were written.
        EGLDeviceEXT devices[8];
        EGLint count = 0;
        if (queryDevices(8, devices, &count))
            for (EGLint i = 0; i < count; ++i) {
                EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
                if (d != EGL_NO_DISPLAY) out.push_back(d);
            }
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY) out.push_back(d);
    return out;
}

}  // namespace

// On success the context is already current on the calling thread and whyNot is left untouched. On
// failure whyNot, if given, gets the reason from the last display tried.
std::unique_ptr<HeadlessGlContext> HeadlessGlContext::Create(std::string* whyNot) {
    std::string reason = "no EGL display";
    for (EGLDisplay display : CandidateDisplays()) {
        EGLint major = 0, minor = 0;
        if (!eglInitialize(display, &major, &minor)) {
            reason = ErrorText("eglInitialize failed");
            continue;
        }
        const char* ext = eglQueryString(display, EGL_EXTENSIONS);
        if (!HasExtension(ext, "EGL_KHR_surfaceless_context")) {
            reason = "the EGL display cannot draw without a surface";
            eglTerminate(display);
            continue;
        }
        if (!eglBindAPI(EGL_OPENGL_ES_API)) {
            reason = ErrorText("no OpenGL ES in EGL");
            eglTerminate(display);
            continue;
        }
        EGLConfig config = nullptr;
        // With either extension a context can be created without a configuration, so config stays
        // null; otherwise one that supports ES 3 has to be chosen.
        if (!HasExtension(ext, "EGL_KHR_no_config_context") &&
            !HasExtension(ext, "EGL_MESA_configless_context")) {
            const EGLint want[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
            EGLint n = 0;
            // The call can succeed and still match nothing, hence the separate test of n.
            if (!eglChooseConfig(display, want, &config, 1, &n) || n < 1) {
                reason = ErrorText("no OpenGL ES 3 configuration");
                eglTerminate(display);
                continue;
            }
        }
        const EGLint attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attribs);
        if (context == EGL_NO_CONTEXT) {
            reason = ErrorText("no OpenGL ES 3 context");
            eglTerminate(display);
            continue;
        }
        // Binding with no surface leaves no default framebuffer, so drawing has to go to
        // framebuffer objects.
        if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
            reason = ErrorText("the context cannot be made current");
            eglDestroyContext(display, context);
            eglTerminate(display);
            continue;
        }
        std::unique_ptr<HeadlessGlContext> out(new HeadlessGlContext());
        out->display_ = display;
        out->context_ = context;
        // glGetString needs a current context, so the name is read only after the bind.
        const GLubyte* name = glGetString(GL_RENDERER);
        out->renderer_ = name ? reinterpret_cast<const char*>(name) : "unknown";
        return out;
    }
    if (whyNot) *whyNot = reason;
    return nullptr;
}

bool HeadlessGlContext::MakeCurrent() {
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

HeadlessGlContext::~HeadlessGlContext() {
    // A context that is still current is not destroyed until it is released, so it is unbound
    // first. This releases it only on the calling thread.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

}  // namespace engine

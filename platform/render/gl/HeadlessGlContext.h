#pragma once

#include <memory>
#include <string>

namespace engine {

// An OpenGL ES 3 context with no window and no display, made current on the calling thread: what
// headless pictures, the tests and the benchmark draw with. It tries Mesa's surfaceless platform first,
// then the device platform, then the default display.
class HeadlessGlContext {
  public:
    // A current context, or nullptr with the reason in *whyNot.
    static std::unique_ptr<HeadlessGlContext> Create(std::string* whyNot = nullptr);
    ~HeadlessGlContext();
    HeadlessGlContext(const HeadlessGlContext&) = delete;
    HeadlessGlContext& operator=(const HeadlessGlContext&) = delete;

    // The driver's name for the renderer ("llvmpipe ..." on the software driver).
    const std::string& renderer() const { return renderer_; }
    // Makes the context current on this thread again.
    bool MakeCurrent();

  private:
    HeadlessGlContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    std::string renderer_;
};

}  // namespace engine

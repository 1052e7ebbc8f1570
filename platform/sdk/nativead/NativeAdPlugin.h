#pragma once

#include <memory>

#include "PluginRuntime.h"

namespace engine::sdk::nativead {

// Installs the simulated native-ad plug-in for the engine while it lives: a Java side (installed as the
// current JavaVm) with the plug-in's controller class, the request builder and the host activity. Make it
// after the engine and drop it before. Steer it through -> (PluginRuntime).
class NativeAdPlugin {
  public:
    explicit NativeAdPlugin(Engine& engine);
    ~NativeAdPlugin();
    NativeAdPlugin(const NativeAdPlugin&) = delete;
    NativeAdPlugin& operator=(const NativeAdPlugin&) = delete;

    PluginRuntime* operator->() { return runtime_.get(); }
    PluginRuntime& runtime() { return *runtime_; }
    java::JavaVm& vm() { return *vm_; }

  private:
    std::shared_ptr<java::JavaVm> vm_;
    std::shared_ptr<PluginRuntime> runtime_;
};

}  // namespace engine::sdk::nativead

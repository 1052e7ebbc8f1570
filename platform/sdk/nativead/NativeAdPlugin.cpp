/*
 * Creates the VM and its runtime, and registers the Java classes before making the VM current.
 */
#include "NativeAdPlugin.h"

namespace engine::sdk::nativead {

NativeAdPlugin::NativeAdPlugin(Engine& engine)
    : vm_(std::make_shared<java::JavaVm>()), runtime_(std::make_shared<PluginRuntime>(engine, vm_)) {
    runtime_->RegisterJavaClasses();
    java::JavaVm::Install(vm_);
}

NativeAdPlugin::~NativeAdPlugin() {
    runtime_->Shutdown();
    // A VM installed since by someone else stays in place.
    if (java::JavaVm::Current() == vm_) java::JavaVm::Install(nullptr);
}

}  // namespace engine::sdk::nativead

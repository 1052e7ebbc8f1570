/*
 * Forwards construction, static reads and method calls to whichever JavaVm is current at that
 * moment, so a reference may outlive a VM change.
 */
#include "JavaObjectRef.h"

#include "JavaVm.h"

namespace engine::sdk::java {

namespace {
std::shared_ptr<JavaVm> Vm() {
    auto vm = JavaVm::Current();
    if (!vm) throw JavaException("java.lang.IllegalStateException", "no Java VM on this platform");
    return vm;
}
}  // namespace

std::shared_ptr<JavaObject> JavaObjectRef::NewRaw(const std::string& className, std::vector<JavaValue> args) {
    // The shared pointer from Vm() keeps the VM alive until the call returns, even if another is
    // installed meanwhile.
    return Vm()->New(className, args);
}

JavaValue JavaObjectRef::GetStaticRaw(const std::string& className, const std::string& field) {
    return Vm()->GetStaticField(className, field);
}

JavaValue JavaObjectRef::CallRaw(const std::string& method, std::vector<JavaValue> args) const {
    return Vm()->Call(object_, method, args);
}

}  // namespace engine::sdk::java

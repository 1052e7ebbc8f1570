/*
 * Holds the current VM behind one mutex, and each VM's classes and static fields behind another.
 * Object creation, method calls and static reads are journalled before they are checked or run, so
 * failed attempts leave an entry too. Factories and methods run with no lock held, which lets them
 * call back into the VM.
 */
#include "JavaVm.h"

#include "JavaException.h"
#include "JavaProxy.h"

namespace engine::sdk::java {

namespace {
std::mutex currentMutex;
std::shared_ptr<JavaVm> current;

std::vector<std::string> Texts(const std::vector<JavaValue>& args) {
    std::vector<std::string> out;
    for (const auto& a : args) out.push_back(a.Text());
    return out;
}
}  // namespace

std::shared_ptr<JavaVm> JavaVm::Current() {
    std::lock_guard lock(currentMutex);
    // Returns a shared copy, so a caller can finish its work on this VM after another is
    // installed.
    return current;
}

void JavaVm::Install(std::shared_ptr<JavaVm> vm) {
    std::lock_guard lock(currentMutex);
    current = std::move(vm);
}

std::string JavaVm::ShortName(const std::string& className) {
    auto dot = className.rfind('.');
    // "android.os.Bundle" gives "Bundle"; a name without a dot comes back whole.
    return dot == std::string::npos ? className : className.substr(dot + 1);
}

void JavaVm::RegisterClass(const std::string& className, Factory factory) {
    std::lock_guard lock(mutex_);
    classes_[className] = std::move(factory);
}

bool JavaVm::HasClass(const std::string& className) const {
    std::lock_guard lock(mutex_);
    return classes_.count(className) > 0;
}

std::shared_ptr<JavaObject> JavaVm::New(const std::string& className, const std::vector<JavaValue>& args) {
    journal_.Record("new " + className, Texts(args));
    Factory factory;
    {
        std::lock_guard lock(mutex_);
        auto it = classes_.find(className);
        if (it == classes_.end()) throw JavaException("java.lang.ClassNotFoundException", className);
        // Copied out so that it can run after the lock is released. The mutex is not recursive,
        // and a factory that registers or creates a class would otherwise deadlock.
        factory = it->second;
    }
    return factory(args);
}

JavaValue JavaVm::Call(const std::shared_ptr<JavaObject>& target, const std::string& method,
                       const std::vector<JavaValue>& args) {
    if (!target) {
        journal_.Record("null." + method, Texts(args));
        throw JavaException("java.lang.NullPointerException", "call of " + method + " on a null reference");
    }
    // Calls into a proxy are the Java side calling the C++ side back; the journal tells them apart.
    auto proxy = std::dynamic_pointer_cast<JavaProxy>(target);
    // The interface name is used because a proxy's class name ends in a bracket: "$Proxy(a.B)"
    // would shorten to "B)".
    std::string name = proxy ? "proxy " + ShortName(proxy->interfaceName()) + "." + method
                             : ShortName(target->className()) + "." + method;
    journal_.Record(name, Texts(args));
    return target->Invoke(method, args);
}

void JavaVm::SetStaticField(const std::string& className, const std::string& field, JavaValue value) {
    std::lock_guard lock(mutex_);
    statics_[className + "#" + field] = std::move(value);
}

JavaValue JavaVm::GetStaticField(const std::string& className, const std::string& field) {
    journal_.Record("static " + ShortName(className) + "." + field);
    std::lock_guard lock(mutex_);
    auto it = statics_.find(className + "#" + field);
    // A field set to null is still found and returns null; only a field that was never set throws.
    if (it == statics_.end()) throw JavaException("java.lang.NoSuchFieldError", className + "." + field);
    return it->second;
}

}  // namespace engine::sdk::java

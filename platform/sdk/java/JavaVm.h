#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "JavaObject.h"
#include "platform/sdk/harness/SdkJournal.h"

namespace engine::sdk::java {

// The simulated Java side: classes constructed by name, static fields, and every call across the boundary
// (construction, method calls both ways, static reads) journalled with its arguments and thread.
class JavaVm {
  public:
    // Makes a new instance from constructor arguments; throws JavaException when they do not fit.
    using Factory = std::function<std::shared_ptr<JavaObject>(const std::vector<JavaValue>& args)>;

    // The installed VM, or none; JavaObjectRef reaches it.
    static std::shared_ptr<JavaVm> Current();
    static void Install(std::shared_ptr<JavaVm> vm);

    // Makes a class constructible by name.
    void RegisterClass(const std::string& className, Factory factory);
    bool HasClass(const std::string& className) const;
    // new className(args); throws JavaException (ClassNotFoundException) for an unknown class.
    std::shared_ptr<JavaObject> New(const std::string& className, const std::vector<JavaValue>& args);
    // target.method(args), journalled; throws JavaException (NullPointerException) on a null target.
    JavaValue Call(const std::shared_ptr<JavaObject>& target, const std::string& method,
                   const std::vector<JavaValue>& args);
    // Sets a static field (the host activity, say).
    void SetStaticField(const std::string& className, const std::string& field, JavaValue value);
    // Reads a static field, journalled; throws JavaException (NoSuchFieldError) when it was never set.
    JavaValue GetStaticField(const std::string& className, const std::string& field);

    SdkJournal& journal() { return journal_; }

    // Short name of a class for the journal: the part after the last '.'.
    static std::string ShortName(const std::string& className);

  private:
    mutable std::mutex mutex_;
    std::map<std::string, Factory> classes_;
    std::map<std::string, JavaValue> statics_;
    SdkJournal journal_;
};

}  // namespace engine::sdk::java

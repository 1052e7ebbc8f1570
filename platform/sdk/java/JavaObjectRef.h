#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "JavaException.h"
#include "JavaObject.h"
#include "JavaValue.h"

namespace engine::sdk::java {

// What game code holds of a Java object: made by class name with typed arguments, called by method name
// with typed arguments and a typed return. Everything goes through the installed JavaVm; without one, every
// use throws JavaException. A default-made reference is Java's null.
class JavaObjectRef {
  public:
    JavaObjectRef() = default;
    // Wraps an object (a proxy the C++ side implements, say).
    explicit JavaObjectRef(std::shared_ptr<JavaObject> object) : object_(std::move(object)) {}

    // new className(args...).
    template <class... Args>
    static JavaObjectRef New(const std::string& className, Args&&... args) {
        return JavaObjectRef(NewRaw(className, {JavaValue(std::forward<Args>(args))...}));
    }
    // Reads a static field as R.
    template <class R>
    static R GetStatic(const std::string& className, const std::string& field) {
        return Convert<R>(GetStaticRaw(className, field));
    }
    // Calls a method and reads its return as R (void: ignores it; JavaObjectRef: an object or null;
    // std::optional<std::string>: a String that may be null; std::vector<JavaObjectRef>: an object array).
    template <class R = void, class... Args>
    R Call(const std::string& method, Args&&... args) const {
        JavaValue out = CallRaw(method, {JavaValue(std::forward<Args>(args))...});
        if constexpr (std::is_void_v<R>)
            return;
        else
            return Convert<R>(out);
    }

    bool IsNull() const { return !object_; }
    explicit operator bool() const { return object_ != nullptr; }
    const std::shared_ptr<JavaObject>& get() const { return object_; }
    // The object's class name, empty for null.
    std::string className() const { return object_ ? object_->className() : std::string(); }

  private:
    static std::shared_ptr<JavaObject> NewRaw(const std::string& className, std::vector<JavaValue> args);
    static JavaValue GetStaticRaw(const std::string& className, const std::string& field);
    JavaValue CallRaw(const std::string& method, std::vector<JavaValue> args) const;

    template <class R>
    static R Convert(const JavaValue& v) {
        if constexpr (std::is_same_v<R, bool>)
            return v.AsBool();
        else if constexpr (std::is_same_v<R, std::int32_t>)
            return v.AsInt();
        else if constexpr (std::is_same_v<R, std::int64_t>)
            return v.AsLong();
        else if constexpr (std::is_same_v<R, float>)
            return v.AsFloat();
        else if constexpr (std::is_same_v<R, double>)
            return v.AsDouble();
        else if constexpr (std::is_same_v<R, std::string>)
            return v.AsString();
        else if constexpr (std::is_same_v<R, std::optional<std::string>>)
            return v.AsOptionalString();
        else if constexpr (std::is_same_v<R, JavaObjectRef>)
            return JavaObjectRef(v.AsObject());
        else if constexpr (std::is_same_v<R, std::vector<JavaObjectRef>>) {
            std::vector<JavaObjectRef> out;
            for (const auto& item : v.AsArray()) out.emplace_back(item.AsObject());
            return out;
        } else if constexpr (std::is_same_v<R, JavaValue>)
            return v;
        else
            static_assert(sizeof(R) == 0, "no Java conversion for this type");
    }

    std::shared_ptr<JavaObject> object_;
};

}  // namespace engine::sdk::java

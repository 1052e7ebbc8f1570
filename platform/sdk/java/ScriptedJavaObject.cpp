/*
 * Looks methods up by name in a map and runs the function found. Arguments are passed on
 * unchecked, so each body must check its own.
 */
#include "ScriptedJavaObject.h"

#include "JavaException.h"

namespace engine::sdk::java {

ScriptedJavaObject::ScriptedJavaObject(std::string className) : JavaObject(std::move(className)) {}

ScriptedJavaObject& ScriptedJavaObject::Define(const std::string& method, Method body) {
    // A second definition under the same name replaces the first, overloads included.
    methods_[method] = std::move(body);
    return *this;
}

JavaValue ScriptedJavaObject::Invoke(const std::string& method, const std::vector<JavaValue>& args) {
    auto it = methods_.find(method);
    if (it == methods_.end()) throw JavaException("java.lang.NoSuchMethodError", className() + "." + method);
    return it->second(args);
}

}  // namespace engine::sdk::java

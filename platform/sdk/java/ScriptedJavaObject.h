#pragma once

#include <functional>
#include <map>
#include <string>

#include "JavaObject.h"

namespace engine::sdk::java {

// A simulated Java object whose methods are given as functions by name: the small value objects of the
// simulated SDKs (errors, response information, bundles, requests, the activity).
class ScriptedJavaObject : public JavaObject {
  public:
    using Method = std::function<JavaValue(const std::vector<JavaValue>& args)>;

    explicit ScriptedJavaObject(std::string className);
    // Adds or replaces a method; returns this object for chaining.
    ScriptedJavaObject& Define(const std::string& method, Method body);
    JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& args) override;

  private:
    std::map<std::string, Method> methods_;
};

}  // namespace engine::sdk::java

#pragma once

#include <string>

#include "JavaObject.h"

namespace engine::sdk::java {

// The C++ side's implementation of a Java interface: the Java side holds it like any object and calls its
// methods by name, from whatever thread it runs on. Derive and answer Invoke.
class JavaProxy : public JavaObject {
  public:
    explicit JavaProxy(std::string interfaceName);
    // The fully qualified interface implemented ("com.example.Callbacks").
    const std::string& interfaceName() const { return interfaceName_; }

  private:
    std::string interfaceName_;
};

}  // namespace engine::sdk::java

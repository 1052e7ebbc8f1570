#pragma once

#include <stdexcept>
#include <string>

namespace engine::sdk::java {

// A Java exception surfacing in C++: a missing class, method or field, a wrong argument or return type, a
// null reference, or an exception thrown by the Java side. javaClass names the Java exception class.
class JavaException : public std::runtime_error {
  public:
    JavaException(std::string javaClass, const std::string& message)
        : std::runtime_error(javaClass + ": " + message), javaClass_(std::move(javaClass)) {}
    // The Java exception class ("java.lang.NoSuchMethodError", ...).
    const std::string& javaClass() const { return javaClass_; }

  private:
    std::string javaClass_;
};

}  // namespace engine::sdk::java

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "JavaValue.h"

namespace engine::sdk::java {

// An object on the simulated Java side: a class name and methods called by name. Every live instance is
// counted per class, so tests see Java objects that were never let go.
class JavaObject : public std::enable_shared_from_this<JavaObject> {
  public:
    explicit JavaObject(std::string className);
    virtual ~JavaObject();
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    // The fully qualified class name ("android.os.Bundle").
    const std::string& className() const { return className_; }
    // Runs a method by name; throws JavaException for an unknown method or a wrong signature. Called
    // through JavaVm::Call, which journals it.
    virtual JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& args) = 0;

    // Instances alive now, of one class or (empty) of every class.
    static int Live(const std::string& className = {});

  private:
    std::string className_;
};

}  // namespace engine::sdk::java

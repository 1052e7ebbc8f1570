/*
 * Keeps one process-wide tally of live Java objects by class name, raised in the constructor and
 * lowered in the destructor under a single mutex.
 */
#include "JavaObject.h"

#include <map>
#include <mutex>

namespace engine::sdk::java {

namespace {
std::mutex liveMutex;
std::map<std::string, int>& LiveCounts() {
    static std::map<std::string, int> counts;
    return counts;
}
}  // namespace

JavaObject::JavaObject(std::string className) : className_(std::move(className)) {
    std::lock_guard lock(liveMutex);
    // Reads the member, since the parameter has already been moved from.
    ++LiveCounts()[className_];
}

JavaObject::~JavaObject() {
    std::lock_guard lock(liveMutex);
    --LiveCounts()[className_];
}

int JavaObject::Live(const std::string& className) {
    std::lock_guard lock(liveMutex);
    if (!className.empty()) {
        auto it = LiveCounts().find(className);
        return it == LiveCounts().end() ? 0 : it->second;
    }
    int n = 0;
    // Classes whose objects are all gone stay in the map at 0, which leaves the sum right.
    for (const auto& [name, count] : LiveCounts()) n += count;
    return n;
}

}  // namespace engine::sdk::java

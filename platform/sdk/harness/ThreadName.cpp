/*
 * Stores a name per thread, so naming one thread leaves the others at "other".
 */
#include "ThreadName.h"

namespace engine::sdk {

namespace {
thread_local std::string currentName;
}

void ThreadName::Set(std::string name) {
    currentName = std::move(name);
}

std::string ThreadName::Current() {
    return currentName.empty() ? std::string("other") : currentName;
}

}  // namespace engine::sdk

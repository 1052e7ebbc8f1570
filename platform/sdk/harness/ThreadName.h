#pragma once

#include <string>

namespace engine::sdk {

// The name journals give the calling thread: "main" for the engine's thread once a stand-in has been set up
// there, a worker's own name on SDK threads, "other" for any thread nobody named.
class ThreadName {
  public:
    // Names the calling thread.
    static void Set(std::string name);
    // The calling thread's name.
    static std::string Current();
};

}  // namespace engine::sdk

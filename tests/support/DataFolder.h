#pragma once

#include <filesystem>

#include "platform/app/Application.h"

namespace testing_support {

// Points the data folder at a test's own folder while it lives.
class DataFolder {
  public:
    explicit DataFolder(const std::filesystem::path& folder) {
        engine::Application::SetPersistentDataPath(folder);
    }
    ~DataFolder() { engine::Application::Reset(); }
};

}  // namespace testing_support

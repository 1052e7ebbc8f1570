#pragma once

#include <stdexcept>
#include <string>

// A catalogue file that is missing or does not have the expected shape. The message names the file and,
// for a bad field, the path to it ("Data/CarGameData: playerCar[3].speed: expected a number").
class CatalogueError : public std::runtime_error {
  public:
    // An error about the catalogue of that resource name.
    CatalogueError(const std::string& resource, const std::string& problem)
        : std::runtime_error(resource + ": " + problem), resource_(resource) {}

    // The resource name of the catalogue at fault.
    const std::string& resource() const { return resource_; }

  private:
    std::string resource_;
};

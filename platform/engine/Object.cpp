/*
 * Gives a new object its life token and an atomically drawn id.
 */
#include "Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object() : life_(std::make_shared<char>(0)), id_(nextId++) {}
Object::~Object() = default;

}  // namespace engine

/*
 * Gives every Object, copies included, its own id and a life block that reads null after
 * destruction.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : _life(std::make_shared<Object*>(this)), _id(g_nextId++) {}
Object::Object(const Object&) : _life(std::make_shared<Object*>(this)), _id(g_nextId++) {}
Object::~Object() { *_life = nullptr; }

}  // namespace engine

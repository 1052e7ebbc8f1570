#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine::bullet {

// Conversions between the engine's math types and Bullet's; both use Y up, so no axis swap is needed.
inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

}  // namespace engine::bullet

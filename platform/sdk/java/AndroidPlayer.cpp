/*
 * Reaches Java through JavaObjectRef alone, so both calls need a JavaVm installed first and throw
 * JavaException without one.
 */
#include "AndroidPlayer.h"

namespace engine::sdk::java {

JavaObjectRef AndroidPlayer::CurrentActivity() {
    return JavaObjectRef::GetStatic<JavaObjectRef>(kPlayerClass, kActivityField);
}

JavaObjectRef AndroidPlayer::NewEmptyAdRequest() {
    return JavaObjectRef::New(kAdRequestBuilderClass).Call<JavaObjectRef>("build");
}

}  // namespace engine::sdk::java

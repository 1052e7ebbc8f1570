/*
 * Derives a proxy's class name from its interface: a.B becomes $Proxy(a.B).
 */
#include "JavaProxy.h"

namespace engine::sdk::java {

JavaProxy::JavaProxy(std::string interfaceName)
    : JavaObject("$Proxy(" + interfaceName + ")"), interfaceName_(std::move(interfaceName)) {}

}  // namespace engine::sdk::java

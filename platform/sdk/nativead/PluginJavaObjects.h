#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/harness/AdError.h"
#include "platform/sdk/harness/ResponseInfo.h"
#include "platform/sdk/java/ScriptedJavaObject.h"

namespace engine::sdk::nativead {

// The small Java objects the plug-in and the mobile-ads SDK's Java side hand across: the load error, the
// response information with its extras bundle, the request builder and its request, the host activity.
class PluginJavaObjects {
  public:
    // An error answering "getCode" (int), "getDomain", "getMessage" and "toString".
    static std::shared_ptr<java::ScriptedJavaObject> Error(const AdError& error);
    // Response information answering "getMediationAdapterClassName", "getResponseId", "toString" and
    // "getExtras" (a bundle, or null without extras).
    static std::shared_ptr<java::ScriptedJavaObject> Response(const ResponseInfo& info);
    // A bundle answering "keySet" (whose "toArray" holds key strings answering "toString") and
    // "getString"(key), null for a missing key or value.
    static std::shared_ptr<java::ScriptedJavaObject> Bundle(
        std::map<std::string, std::optional<std::string>> values);
    // A java.lang.String object (what "toArray" holds).
    static std::shared_ptr<java::ScriptedJavaObject> String(std::string text);
    // The request builder; "build" gives an empty request.
    static std::shared_ptr<java::ScriptedJavaObject> RequestBuilder();
    // The host activity.
    static std::shared_ptr<java::ScriptedJavaObject> Activity();
};

}  // namespace engine::sdk::nativead

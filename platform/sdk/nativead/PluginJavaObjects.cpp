/*
 * Builds scripted Java objects whose methods are lambdas holding their own copy of the data, so an
 * object stays usable after the C++ value it was made from is gone. Methods pass their arguments
 * through ExpectSignature before they answer. Response nests a Bundle for its extras and Bundle
 * wraps its keys with String, so a reader goes through getExtras, keySet, toArray and toString to
 * reach a key. The factories keep no state between calls and return a new object each time.
 */
#include "PluginJavaObjects.h"

#include "PluginRuntime.h"

namespace engine::sdk::nativead {

using java::ExpectSignature;
using java::JavaValue;
using java::ScriptedJavaObject;
using Type = java::JavaValue::Type;

std::shared_ptr<ScriptedJavaObject> PluginJavaObjects::Error(const AdError& error) {
    auto o = std::make_shared<ScriptedJavaObject>(PluginRuntime::kErrorClass);
    o->Define("getCode",
              [error](const std::vector<JavaValue>& a) {
                  ExpectSignature("getCode", a, {});
                  // The code is narrowed to 32 bits because the Java side reads getCode as an int.
                  return JavaValue(static_cast<std::int32_t>(error.code));
              })
        .Define("getDomain",
                [error](const std::vector<JavaValue>& a) {
                    ExpectSignature("getDomain", a, {});
                    return JavaValue(error.domain);
                })
        .Define("getMessage",
                [error](const std::vector<JavaValue>& a) {
                    ExpectSignature("getMessage", a, {});
                    return JavaValue(error.message);
                })
        .Define("toString", [error](const std::vector<JavaValue>& a) {
            ExpectSignature("toString", a, {});
            return JavaValue(error.ToString());
        });
    return o;
}

std::shared_ptr<ScriptedJavaObject> PluginJavaObjects::Response(const ResponseInfo& info) {
    auto o = std::make_shared<ScriptedJavaObject>(PluginRuntime::kResponseInfoClass);
    o->Define("getMediationAdapterClassName",
              [info](const std::vector<JavaValue>& a) {
                  ExpectSignature("getMediationAdapterClassName", a, {});
                  return JavaValue(info.mediationAdapterClassName);
              })
        .Define("getResponseId",
                [info](const std::vector<JavaValue>& a) {
                    ExpectSignature("getResponseId", a, {});
                    return JavaValue(info.responseId);
                })
        .Define("toString",
                [info](const std::vector<JavaValue>& a) {
                    ExpectSignature("toString", a, {});
                    return JavaValue(info.ToString());
                })
        .Define("getExtras", [info](const std::vector<JavaValue>& a) {
            ExpectSignature("getExtras", a, {});
            // Without extras the answer is null, not an empty bundle, so a reader must test for
            // null before asking for keySet. Otherwise each call builds another bundle from the
            // captured map.
            return info.extras.empty() ? JavaValue() : JavaValue(Bundle(info.extras));
        });
    return o;
}

// With a = "1" and b holding no value, keySet lists both a and b in the map's sorted order,
// getString("a") gives "1" and getString("b") gives null, the same as for an absent key. Only
// keySet tells the two apart.
std::shared_ptr<ScriptedJavaObject> PluginJavaObjects::Bundle(
    std::map<std::string, std::optional<std::string>> values) {
    auto o = std::make_shared<ScriptedJavaObject>("android.os.Bundle");
    o->Define("keySet", [values](const std::vector<JavaValue>& a) {
         ExpectSignature("keySet", a, {});
         auto set = std::make_shared<ScriptedJavaObject>("java.util.Set");
         // The set takes its own copy of the map, so it can outlive the bundle it came from.
         set->Define("toArray", [values](const std::vector<JavaValue>& b) {
             ExpectSignature("toArray", b, {});
             std::vector<JavaValue> keys;
             // Keys go in as java.lang.String objects, not plain string values, because the reader
             // calls "toString" on each array element.
             for (const auto& [key, value] : values) keys.emplace_back(String(key));
             return JavaValue(std::move(keys));
         });
         return JavaValue(set);
     }).Define("getString", [values](const std::vector<JavaValue>& a) {
        ExpectSignature("getString", a, {Type::String});
        auto it = values.find(a[0].AsString());
        if (it == values.end() || !it->second) return JavaValue();
        return JavaValue(*it->second);
    });
    return o;
}

std::shared_ptr<ScriptedJavaObject> PluginJavaObjects::String(std::string text) {
    auto o = std::make_shared<ScriptedJavaObject>("java.lang.String");
    o->Define("toString", [text](const std::vector<JavaValue>& a) {
        ExpectSignature("toString", a, {});
        return JavaValue(text);
    });
    return o;
}

std::shared_ptr<ScriptedJavaObject> PluginJavaObjects::RequestBuilder() {
    auto o = std::make_shared<ScriptedJavaObject>(PluginRuntime::kRequestBuilderClass);
    // The builder has no setters and captures nothing, so repeated builds give separate requests
    // of the same empty kind.
    o->Define("build", [](const std::vector<JavaValue>& a) {
        ExpectSignature("build", a, {});
        return JavaValue(std::make_shared<ScriptedJavaObject>(PluginRuntime::kRequestClass));
    });
    return o;
}

std::shared_ptr<ScriptedJavaObject> PluginJavaObjects::Activity() {
    return std::make_shared<ScriptedJavaObject>(PluginRuntime::kActivityClass);
}

}  // namespace engine::sdk::nativead

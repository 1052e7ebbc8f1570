/*
 * Reads an ad's response details from a Java object by calling its methods by name. The text
 * getters share Text, which takes the object from the cached reference or from the controller; the
 * extras start the same way and then walk the returned bundle key by key. A missing object gives
 * an empty result rather than a call on it.
 */
#include "ads/AdmobNativePlatformAndroidResponseInfoClient.h"

namespace Korvath::Base::Ads {

namespace java = engine::sdk::java;

java::JavaObjectRef AdmobNativePlatformAndroidResponseInfoClient::GetResponseInfoJavaObject() {
    if (!_responseInfoJO && _kotlinController)
        _responseInfoJO = _kotlinController.Call<java::JavaObjectRef>("getResponseInfo");
    return _responseInfoJO;
}

std::optional<std::string> AdmobNativePlatformAndroidResponseInfoClient::Text(const char* method) {
    java::JavaObjectRef info = GetResponseInfoJavaObject();
    if (!info) return std::nullopt;
    return info.Call<std::optional<std::string>>(method);
}

std::optional<std::string> AdmobNativePlatformAndroidResponseInfoClient::ToString() {
    return Text("toString");
}

std::optional<std::string> AdmobNativePlatformAndroidResponseInfoClient::GetMediationAdapterClassName() {
    return Text("getMediationAdapterClassName");
}

std::optional<std::string> AdmobNativePlatformAndroidResponseInfoClient::GetResponseId() {
    return Text("getResponseId");
}

std::map<std::string, std::string> AdmobNativePlatformAndroidResponseInfoClient::GetResponseExtras() {
    java::JavaObjectRef info = GetResponseInfoJavaObject();
    if (!info) return {};
    java::JavaObjectRef bundle = info.Call<java::JavaObjectRef>("getExtras");
    if (!bundle) return {};
    return ConvertBundleToDictionary(bundle);
}

std::map<std::string, std::string> AdmobNativePlatformAndroidResponseInfoClient::ConvertBundleToDictionary(
    const java::JavaObjectRef& bundle) {
    std::map<std::string, std::string> out;
    // Checked here as well because this function is static and can be given a bundle that
    // GetResponseExtras has not tested.
    if (!bundle) return out;
    java::JavaObjectRef keys = bundle.Call<java::JavaObjectRef>("keySet");
    if (!keys) return out;
    for (const java::JavaObjectRef& key : keys.Call<std::vector<java::JavaObjectRef>>("toArray")) {
        if (!key) continue;
        const std::string text = key.Call<std::string>("toString");
        // A Bundle's getString gives null for a value of another type, so a number stored in the
        // bundle is left out, not turned into text.
        if (auto value = bundle.Call<std::optional<std::string>>("getString", text)) out[text] = *value;
    }
    return out;
}

}  // namespace Korvath::Base::Ads

/*
 * Calls the Java getter anew on each read and turns a null domain or message into an empty string,
 * so callers need no null check.
 */
#include "ads/AdmobNativePlatformAndroidAdErrorClient.h"

namespace Korvath::Base::Ads {

int AdmobNativePlatformAndroidAdErrorClient::GetCode() {
    return _javaObject.Call<std::int32_t>("getCode");
}

std::string AdmobNativePlatformAndroidAdErrorClient::GetDomain() {
    return _javaObject.Call<std::optional<std::string>>("getDomain").value_or("");
}

std::string AdmobNativePlatformAndroidAdErrorClient::GetMessage() {
    return _javaObject.Call<std::optional<std::string>>("getMessage").value_or("");
}

}  // namespace Korvath::Base::Ads

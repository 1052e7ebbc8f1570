#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Base::Ads {

// The older record's unit ids of one platform: an app id and a list of ids per ad kind; each property
// answers the first id of its list, or none when the list is empty.
struct AdUnitId {
    std::string appId;
    std::vector<std::string> bannerIds;
    std::vector<std::string> interIds;
    std::vector<std::string> rewardIds;
    std::vector<std::string> mrecIds;
    std::vector<std::string> appOpenIds;
    std::vector<std::string> interOpenIds;
    std::vector<std::string> mrecOpenIds;
    std::vector<std::string> rewardInterIds;
    std::vector<std::string> mrecInterIds;

    std::optional<std::string> bannerId() const { return First(bannerIds); }
    std::optional<std::string> interId() const { return First(interIds); }
    std::optional<std::string> rewardId() const { return First(rewardIds); }
    std::optional<std::string> mrecId() const { return First(mrecIds); }
    std::optional<std::string> appOpenId() const { return First(appOpenIds); }
    std::optional<std::string> interOpenId() const { return First(interOpenIds); }
    std::optional<std::string> mrecOpenId() const { return First(mrecOpenIds); }
    std::optional<std::string> rewardInterId() const { return First(rewardInterIds); }
    std::optional<std::string> mrecInterId() const { return First(mrecInterIds); }

  private:
    static std::optional<std::string> First(const std::vector<std::string>& ids) {
        if (ids.empty()) return std::nullopt;
        return ids.front();
    }
};

}  // namespace Base::Ads

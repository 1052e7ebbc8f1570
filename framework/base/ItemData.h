#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/base/CurrencyType.h"
#include "platform/app/DateTime.h"

// A catalogue item with its unlock, price, ownership and trial state. The trial end lives in a stored
// preference named by the item's id (a tick count as decimal text), cached in _timeTrial once read.
class ItemData {
  public:
    // Tag of the record in save files.
    static constexpr std::string_view kSaveTypeName = "ItemData";

    std::string name;                           // shown name
    std::string id;                             // identifier, also the trial preference's key
    std::string idThumb;                        // picture identifier
    int index = 0;                              // position in its list
    std::string description;                    // shown description
    bool isPublish = true;                      // offered to players
    CurrencyType unlock = CurrencyType::Level;  // how the item is unlocked
    int unlockPrice = 1;                        // what unlocking costs
    bool isUnlocked = false;
    CurrencyType currencyType = CurrencyType::Soft;  // what buying costs in
    int price = 1;
    CurrencyType isOwnerBy = CurrencyType::Soft;  // how the player came to own it
    int isOwnerPay = 0;                           // what the player paid so far
    bool isOwner = false;
    bool isSelected = false;
    int count = -1;  // uses, or -1 when not counted

    // The trial end (read from the preference when not cached yet; a malformed text reads as 0).
    engine::DateTime timeTrial();
    // Caches the trial end and stores it at once.
    void SetTimeTrial(engine::DateTime value);
    // True while the trial end is later than now.
    bool isTrial();

    // Parses the stored trial text: a 64-bit whole number with optional surrounding white space, a
    // leading or trailing sign, group separators and a decimal point followed only by zeros. Nothing when
    // the text is anything else.
    static std::optional<std::int64_t> ParseTicks(std::string_view text);

    // The saved fields, in declaration order.
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("id", id);
        v("idThumb", idThumb);
        v("index", index);
        v("description", description);
        v("isPublish", isPublish);
        v("unlock", unlock);
        v("unlockPrice", unlockPrice);
        v("isUnlocked", isUnlocked);
        v("currencyType", currencyType);
        v("price", price);
        v("isOwnerBy", isOwnerBy);
        v("isOwnerPay", isOwnerPay);
        v("isOwner", isOwner);
        v("isSelected", isSelected);
        v("count", count);
        v("_timeTrial", _timeTrial);
    }

  protected:
    // Cached trial end in ticks; 0 until read (and read again while it stays 0).
    std::int64_t _timeTrial = 0;
};

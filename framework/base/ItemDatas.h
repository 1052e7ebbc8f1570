#pragma once

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/CurrencyType.h"
#include "framework/base/ItemData.h"
#include "platform/app/Random.h"
#include "platform/engine/Event.h"
#include "platform/engine/Log.h"

// A catalogue of items (ItemData or a record derived from it) with the rules for the current item, random
// picks and the projection to and from saved state. Items are shared so that "the current item" is one
// object of the list; random choices draw from the shared generator.
template <class T>
class ItemDatas {
  public:
    // Handler type of OnChanged: receives the new current item.
    using DataChangedDelegate = std::function<void(std::shared_ptr<T> current)>;
    // Raised with the new current item whenever another item becomes current (one event per item type).
    inline static engine::Event<std::shared_ptr<T>> OnChanged;

    // The items in catalogue order.
    std::vector<std::shared_ptr<T>> list;

    virtual ~ItemDatas() = default;

    // The current item: the one resolved earlier, else the first selected and owned item, else the first
    // owned one, else the first of the list; whichever it is becomes owned and selected. nullptr for an
    // empty list.
    std::shared_ptr<T> current() {
        if (!Named(_current)) _current = First([](const T& i) { return i.isSelected && i.isOwner; });
        if (!Named(_current)) _current = First([](const T& i) { return i.isOwner; });
        if (!Named(_current)) _current = list.empty() ? nullptr : list.front();
        if (_current) {
            _current->isOwner = true;
            _current->isSelected = true;
        }
        return _current;
    }
    // Makes another item current: the old one is unselected, the new one selected and announced.
    void SetCurrent(std::shared_ptr<T> value) {
        if (value == _current) return;
        std::shared_ptr<T> old = std::exchange(_current, value);
        if (old) old->isSelected = false;
        if (!value) return;
        value->isSelected = true;
        engine::Log::Info(std::string(T::kSaveTypeName) + " Current OnChanged " + value->id);
        OnChanged.Invoke(value);
    }
    // The item with the highest count, the earliest among equals; nullptr for an empty list.
    std::shared_ptr<T> favorite() const {
        std::shared_ptr<T> best;
        for (const auto& item : list)
            if (!best || item->count > best->count) best = item;
        return best;
    }
    // Raises OnChanged with data.
    void SetChanged(std::shared_ptr<T> data) { OnChanged.Invoke(std::move(data)); }

    // The first item with this id, or the current item when none has it.
    std::shared_ptr<T> GetById(const std::string& id) {
        auto fallback = current();
        auto found = First([&](const T& i) { return i.id == id; });
        return found ? found : fallback;
    }
    // The first item with this name, or the current item when none has it.
    std::shared_ptr<T> GetByname(const std::string& name) {
        auto fallback = current();
        auto found = First([&](const T& i) { return i.name == name; });
        return found ? found : fallback;
    }
    // A random item whose unlock flag is isUnlocked and whose id differs from itemData's; the current item
    // when there is none.
    std::shared_ptr<T> GetDiffirentBy(const ItemData* itemData = nullptr, bool isUnlocked = false) {
        auto fallback = current();
        auto picked = Pick(true, [&](const T& i) {
            return i.isUnlocked == isUnlocked && (!itemData || i.id != itemData->id);
        });
        return picked ? picked : fallback;
    }
    // Every item whose id differs from itemData's (every item without one), in random order.
    std::vector<std::shared_ptr<T>> GetAllDiffirentBy(const ItemData* itemData = nullptr) const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& item : list)
            if (!itemData || item->id != itemData->id) out.push_back(item);
        auto& random = engine::Random::Shared();
        for (int k = static_cast<int>(out.size()) - 1; k > 0; --k)
            std::swap(out[k], out[random.Range(0, k + 1)]);
        return out;
    }
    // A locked item: random or the first; nullptr when every item is unlocked.
    std::shared_ptr<T> GetNotUnlocked(bool random = false) const {
        return Pick(random, [](const T& i) { return !i.isUnlocked; });
    }
    // A locked item unlocked by unlockType (by any kind for Soft).
    std::shared_ptr<T> GetNotUnlockedBy(CurrencyType unlockType = CurrencyType::Soft,
                                        bool random = false) const {
        return Pick(random, [&](const T& i) { return !i.isUnlocked && OfKind(i, unlockType); });
    }
    // An unlocked item unlocked by unlockType (by any kind for Soft).
    std::shared_ptr<T> GetUnlockedBy(CurrencyType unlockType = CurrencyType::Soft,
                                     bool random = false) const {
        return Pick(random, [&](const T& i) { return i.isUnlocked && OfKind(i, unlockType); });
    }
    // An owned item unlocked by unlockType (by any kind for Soft).
    std::shared_ptr<T> GetOwnerBy(CurrencyType unlockType = CurrencyType::Soft, bool random = false) const {
        return Pick(random, [&](const T& i) { return i.isOwner && OfKind(i, unlockType); });
    }

    // The saved state: for each unlocked, paid-for or owned item, a new record with its id and state.
    std::vector<ItemData> saveList() const {
        std::vector<ItemData> out;
        for (const auto& item : list) {
            if (!(item->isUnlocked || item->isOwnerPay > 0 || item->isOwner)) continue;
            ItemData saved;
            saved.id = item->id;
            saved.isUnlocked = item->isUnlocked;
            saved.isOwner = item->isOwner;
            saved.isSelected = item->isSelected;
            saved.count = item->count;
            saved.isOwnerBy = item->isOwnerBy;
            saved.isOwnerPay = item->isOwnerPay;
            out.push_back(std::move(saved));
        }
        return out;
    }
    // Copies saved state onto the items of the same id (the first one each), then resolves and selects
    // the current item. An item already current stays current.
    void UpdateFromSaveData(const std::vector<ItemData>& saved) {
        for (const ItemData& s : saved) {
            auto item = First([&](const T& i) { return i.id == s.id; });
            if (!item) continue;
            item->count = s.count;
            item->isOwnerPay = s.isOwnerPay;
            item->isOwnerBy = s.isOwnerBy;
            item->isSelected = s.isSelected;
            item->isUnlocked = s.isUnlocked;
            item->isOwner = s.isOwner;
        }
        if (auto c = current()) c->isSelected = true;
    }

    // Ids from names: lower case, spaces and hyphens as underscores.
    virtual void UpdateIdByName() {
        for (auto& item : list) {
            std::string id = item->name;
            for (char& c : id) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (c == ' ' || c == '-') c = '_';
            }
            auto space = [](unsigned char c) { return std::isspace(c) != 0; };
            while (!id.empty() && space(static_cast<unsigned char>(id.back()))) id.pop_back();
            std::size_t start = 0;
            while (start < id.size() && space(static_cast<unsigned char>(id[start]))) ++start;
            item->id = id.substr(start);
        }
    }
    // Each item's index becomes its position in the list.
    virtual void UpdateIndex() {
        for (std::size_t k = 0; k < list.size(); ++k) list[k]->index = static_cast<int>(k);
    }
    // Every item locked, unowned, unselected, unpaid and with count 0; the current item is kept.
    virtual void ResetData() {
        for (auto& item : list) {
            item->isUnlocked = false;
            item->count = 0;
            item->isOwner = false;
            item->isSelected = false;
            item->isOwnerPay = 0;
        }
    }

  protected:
    // The resolved current item; empty until the first read of current().
    std::shared_ptr<T> _current;

  private:
    static bool Named(const std::shared_ptr<T>& item) { return item && !item->name.empty(); }
    static bool OfKind(const T& item, CurrencyType kind) {
        return kind == CurrencyType::Soft || item.unlock == kind;
    }
    template <class P>
    std::shared_ptr<T> First(P&& pred) const {
        for (const auto& item : list)
            if (item && pred(*item)) return item;
        return nullptr;
    }
    template <class P>
    std::shared_ptr<T> Pick(bool random, P&& pred) const {
        std::vector<std::shared_ptr<T>> candidates;
        for (const auto& item : list)
            if (item && pred(*item)) candidates.push_back(item);
        if (candidates.empty()) return nullptr;
        if (!random) return candidates.front();
        return candidates[static_cast<std::size_t>(
            engine::Random::Shared().Range(0, static_cast<int>(candidates.size())))];
    }
};

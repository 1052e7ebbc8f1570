#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the crash helper saves: every part is derived from the counter, so a record that mixes two saves, or
// lost part of itself, does not check out. Its size changes from save to save, so pages come and go.
struct CrashPart {
    std::int64_t value = 0;
    std::string label;
    template <class V>
    void Fields(V& v) {
        v("value", value);
        v("label", label);
    }
};

struct CrashRecord {
    std::int64_t counter = 0;
    std::vector<CrashPart> parts;
    std::string tail;
    std::int64_t counterAgain = 0;

    template <class V>
    void Fields(V& v) {
        v("counter", counter);
        v("parts", parts);
        v("tail", tail);
        v("counterAgain", counterAgain);
    }

    static CrashRecord Make(std::int64_t counter) {
        CrashRecord r;
        r.counter = counter;
        r.counterAgain = counter;
        const int count = 20 + static_cast<int>(counter % 180);
        for (int i = 0; i < count; ++i)
            r.parts.push_back(
                {counter * 1000 + i, "part-" + std::to_string(counter) + "-" + std::to_string(i)});
        r.tail = std::string(static_cast<std::size_t>(counter % 3000), 't') + std::to_string(counter);
        return r;
    }

    // True when every part matches the counter.
    bool Consistent() const {
        const CrashRecord expected = Make(counter);
        if (counterAgain != counter || tail != expected.tail || parts.size() != expected.parts.size())
            return false;
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i].value != expected.parts[i].value || parts[i].label != expected.parts[i].label)
                return false;
        return true;
    }
};

// The preference keys the helper writes together in each save.
constexpr int kCrashPrefKeys = 60;

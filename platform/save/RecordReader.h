#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/save/RecordFields.h"

namespace engine {

// Fills a record from its JSON form. A field missing from the JSON keeps the record's value (its default);
// a member the record does not list is ignored. A member of the wrong kind (text where a number belongs, a
// number that does not fit its field, a number that is not finite) makes the whole read fail: half-reading
// a stored record and saving it back would throw away what could not be read.
//
// What the lists of a record take in memory is charged to a budget, so that a short text of many empty
// items ("[{},{},...]") cannot make the reader build far more than the text's own size.
class RecordReader {
  public:
    // No budget: what the lists build is not limited.
    static constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

    // Reads json into record; on failure problem names the field and record may be partly filled. budget
    // is how many bytes the record's lists may take together.
    template <FieldRecord T>
    static bool Read(const nlohmann::json& json, T& record, std::string& problem,
                     std::size_t budget = kUnlimited) {
        return ReadRecord(json, record, problem, budget);
    }

    // Called by Fields for each field.
    template <class F>
    void operator()(const char* name, F& field) {
        if (!problem_.empty()) return;
        auto it = json_.find(name);
        if (it == json_.end()) return;
        std::string inner;
        if (!Value(*it, field, inner, budget_))
            problem_ = std::string("field \"") + name + "\"" + (inner.empty() ? "" : ": " + inner);
    }

  private:
    template <FieldRecord T>
    static bool ReadRecord(const nlohmann::json& json, T& record, std::string& problem, std::size_t& budget) {
        if (!json.is_object()) {
            problem = "not an object";
            return false;
        }
        RecordReader reader(json, budget);
        record.Fields(reader);
        problem = reader.problem_;
        return reader.problem_.empty();
    }

    // Reads one field value.
    template <class F>
    static bool Value(const nlohmann::json& j, F& v, std::string& problem, std::size_t& budget) {
        if constexpr (FieldRecord<F>) {
            return ReadRecord(j, v, problem, budget);
        } else if constexpr (std::is_same_v<F, bool>) {
            if (!j.is_boolean()) return Kind(problem, "a true or false");
            v = j.get<bool>();
            return true;
        } else if constexpr (std::is_enum_v<F>) {
            std::underlying_type_t<F> raw{};
            if (!Value(j, raw, problem, budget)) return false;
            v = static_cast<F>(raw);
            return true;
        } else if constexpr (std::is_integral_v<F>) {
            if (j.is_number_unsigned()) {
                const auto u = j.get<std::uint64_t>();
                if (u > static_cast<std::uint64_t>(std::numeric_limits<F>::max()))
                    return Kind(problem, "in range");
                v = static_cast<F>(u);
                return true;
            }
            if (!j.is_number_integer()) return Kind(problem, "a whole number");
            const auto s = j.get<std::int64_t>();
            if constexpr (std::is_signed_v<F>) {
                if (s < std::numeric_limits<F>::min() || s > std::numeric_limits<F>::max())
                    return Kind(problem, "in range");
            } else {
                return Kind(problem, "in range");  // negative: unsigned numbers arrive as is_number_unsigned
            }
            v = static_cast<F>(s);
            return true;
        } else if constexpr (std::is_floating_point_v<F>) {
            if (j.is_number_float()) {
                // The writer keeps NaN and the infinities as text; as a number they are not ours, and a
                // finite number too large for the field would silently become an infinity.
                const double d = j.get<double>();
                if (!std::isfinite(d)) return Kind(problem, "a finite number");
                if (d > std::numeric_limits<F>::max() || d < std::numeric_limits<F>::lowest())
                    return Kind(problem, "in range");
                v = static_cast<F>(d);
                return true;
            }
            if (j.is_number_unsigned()) {
                v = static_cast<F>(j.get<std::uint64_t>());
                return true;
            }
            if (j.is_number_integer()) {
                v = static_cast<F>(j.get<std::int64_t>());
                return true;
            }
            if (j.is_string()) {
                const auto& s = j.get_ref<const std::string&>();
                if (s == "NaN")
                    v = std::numeric_limits<F>::quiet_NaN();
                else if (s == "Infinity")
                    v = std::numeric_limits<F>::infinity();
                else if (s == "-Infinity")
                    v = -std::numeric_limits<F>::infinity();
                else
                    return Kind(problem, "a number");
                return true;
            }
            return Kind(problem, "a number");
        } else if constexpr (std::is_same_v<F, std::string>) {
            if (!j.is_string()) return Kind(problem, "a text");
            v = j.get<std::string>();
            return true;
        } else if constexpr (IsVector<F>::value) {
            if (!j.is_array()) return Kind(problem, "a list");
            using Item = typename F::value_type;
            if (j.size() > budget / sizeof(Item))
                return Kind(problem, "a list no longer than the record's size allows");
            budget -= j.size() * sizeof(Item);
            F list;
            list.reserve(j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                Item e{};
                if (!Value(j[i], e, problem, budget)) {
                    problem = "item " + std::to_string(i) + (problem.empty() ? "" : ": " + problem);
                    return false;
                }
                list.push_back(std::move(e));
            }
            v = std::move(list);
            return true;
        } else if constexpr (IsOptional<F>::value) {
            if (j.is_null()) {
                v.reset();
                return true;
            }
            typename F::value_type e{};
            if (!Value(j, e, problem, budget)) return false;
            v = std::move(e);
            return true;
        } else {
            static_assert(sizeof(F) == 0, "this field type cannot be stored; see RecordFields.h");
        }
    }

    RecordReader(const nlohmann::json& json, std::size_t& budget) : json_(json), budget_(budget) {}
    static bool Kind(std::string& problem, const char* expected) {
        problem = std::string("expected ") + expected;
        return false;
    }

    const nlohmann::json& json_;
    std::size_t& budget_;
    std::string problem_;
};

}  // namespace engine

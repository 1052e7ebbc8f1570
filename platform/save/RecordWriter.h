#pragma once

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/save/RecordFields.h"

namespace engine {

// Turns a record into JSON, one member per field in declaration order.
class RecordWriter {
  public:
    // The JSON form of a record.
    template <FieldRecord T>
    static nlohmann::ordered_json Write(const T& record) {
        RecordWriter writer;
        // Fields is one member for reading and writing, so it cannot be const; the writer only reads.
        const_cast<T&>(record).Fields(writer);
        return std::move(writer.out_);
    }

    // Called by Fields for each field.
    template <class F>
    void operator()(const char* name, const F& field) {
        out_[name] = Value(field);
    }

    // The JSON form of one field value.
    template <class F>
    static nlohmann::ordered_json Value(const F& v) {
        if constexpr (FieldRecord<F>) {
            return Write(v);
        } else if constexpr (std::is_same_v<F, bool>) {
            return v;
        } else if constexpr (std::is_enum_v<F>) {
            return static_cast<std::underlying_type_t<F>>(v);
        } else if constexpr (std::is_integral_v<F>) {
            return v;
        } else if constexpr (std::is_floating_point_v<F>) {
            // JSON has no NaN or infinity; a plain null would not read back, so they go as text.
            if (std::isnan(v)) return "NaN";
            if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
            return v;
        } else if constexpr (std::is_same_v<F, std::string>) {
            return v;
        } else if constexpr (IsVector<F>::value) {
            auto array = nlohmann::ordered_json::array();
            for (const auto& e : v) array.push_back(Value(static_cast<const typename F::value_type&>(e)));
            return array;
        } else if constexpr (IsOptional<F>::value) {
            return v ? Value(*v) : nlohmann::ordered_json(nullptr);
        } else {
            static_assert(sizeof(F) == 0, "this field type cannot be stored; see RecordFields.h");
        }
    }

  private:
    nlohmann::ordered_json out_ = nlohmann::ordered_json::object();
};

}  // namespace engine

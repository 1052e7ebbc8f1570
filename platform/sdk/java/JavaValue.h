#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine::sdk::java {

class JavaObject;

// One argument or return value crossing into Java, with its Java type: null, boolean, int, long, float,
// double, String, an object reference or an array. Types are kept exact, as a Java method signature keeps
// them: a double where a float is declared does not match.
class JavaValue {
  public:
    enum class Type { Null, Boolean, Int, Long, Float, Double, String, Object, Array };

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool b) : value_(b) {}
    JavaValue(std::int32_t i) : value_(i) {}
    JavaValue(std::int64_t l) : value_(l) {}
    JavaValue(float f) : value_(f) {}
    JavaValue(double d) : value_(d) {}
    JavaValue(std::string s) : value_(std::move(s)) {}
    JavaValue(const char* s) : value_(std::string(s)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<JavaObject, T>>>
    JavaValue(std::shared_ptr<T> object) {
        if (object) value_ = std::shared_ptr<JavaObject>(std::move(object));
    }
    JavaValue(std::vector<JavaValue> array) : value_(std::move(array)) {}

    Type type() const { return static_cast<Type>(value_.index()); }
    // The Java name of the type ("null", "boolean", "int", "long", "float", "double", "String", "Object",
    // "array").
    const char* TypeName() const;
    bool IsNull() const { return type() == Type::Null; }

    // The value as a type; throws JavaException (ClassCastException) on another type.
    bool AsBool() const;
    std::int32_t AsInt() const;
    std::int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    // A String; throws on null.
    const std::string& AsString() const;
    // A String that may be null.
    std::optional<std::string> AsOptionalString() const;
    // An object reference; null gives none.
    std::shared_ptr<JavaObject> AsObject() const;
    const std::vector<JavaValue>& AsArray() const;

    // Printable form for journals: strings quoted, objects by class name.
    std::string Text() const;

  private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                 std::shared_ptr<JavaObject>, std::vector<JavaValue>>
        value_;
};

// Checks a call's arguments against a signature; throws JavaException (NoSuchMethodError) naming the
// method when they differ in number or type. A String or Object parameter also takes null.
void ExpectSignature(const std::string& method, const std::vector<JavaValue>& args,
                     std::initializer_list<JavaValue::Type> signature);

}  // namespace engine::sdk::java

/*
 * Implements the exact typing of values that cross into Java. Each reader compares the stored type
 * with the wanted one and throws rather than converts, so an int is never widened to a long.
 * ExpectSignature applies the same strictness to a whole argument list before a method reads it,
 * and Text renders values for the journal.
 */
#include "JavaValue.h"

#include <sstream>

#include "JavaException.h"
#include "JavaObject.h"

namespace engine::sdk::java {

namespace {
const char* Name(JavaValue::Type t) {
    // Indexed by the enum's number, which is also the variant's alternative index. The enum, the
    // variant and this table must keep the same order, or values get the wrong type or name.
    static const char* names[] = {"null",   "boolean", "int",    "long", "float",
                                  "double", "String",  "Object", "array"};
    return names[static_cast<int>(t)];
}

[[noreturn]] void Mismatch(const JavaValue& v, JavaValue::Type wanted) {
    throw JavaException("java.lang.ClassCastException",
                        std::string(v.TypeName()) + " cannot be read as " + Name(wanted));
}
}  // namespace

const char* JavaValue::TypeName() const {
    return Name(type());
}

bool JavaValue::AsBool() const {
    if (type() != Type::Boolean) Mismatch(*this, Type::Boolean);
    return std::get<bool>(value_);
}

std::int32_t JavaValue::AsInt() const {
    if (type() != Type::Int) Mismatch(*this, Type::Int);
    return std::get<std::int32_t>(value_);
}

std::int64_t JavaValue::AsLong() const {
    if (type() != Type::Long) Mismatch(*this, Type::Long);
    return std::get<std::int64_t>(value_);
}

float JavaValue::AsFloat() const {
    if (type() != Type::Float) Mismatch(*this, Type::Float);
    return std::get<float>(value_);
}

double JavaValue::AsDouble() const {
    if (type() != Type::Double) Mismatch(*this, Type::Double);
    return std::get<double>(value_);
}

const std::string& JavaValue::AsString() const {
    // Null gets its own exception here, where the number and boolean readers report it as a failed
    // cast.
    if (type() == Type::Null) throw JavaException("java.lang.NullPointerException", "String is null");
    if (type() != Type::String) Mismatch(*this, Type::String);
    return std::get<std::string>(value_);
}

std::optional<std::string> JavaValue::AsOptionalString() const {
    if (type() == Type::Null) return std::nullopt;
    return AsString();
}

std::shared_ptr<JavaObject> JavaValue::AsObject() const {
    if (type() == Type::Null) return nullptr;
    if (type() != Type::Object) Mismatch(*this, Type::Object);
    return std::get<std::shared_ptr<JavaObject>>(value_);
}

// Unlike String and Object, an array has no null form: reading null as an array throws
// ClassCastException.
const std::vector<JavaValue>& JavaValue::AsArray() const {
    if (type() != Type::Array) Mismatch(*this, Type::Array);
    return std::get<std::vector<JavaValue>>(value_);
}

std::string JavaValue::Text() const {
    std::ostringstream out;
    switch (type()) {
        case Type::Null:
            return "null";
        case Type::Boolean:
            return AsBool() ? "true" : "false";
        case Type::Int:
            out << AsInt();
            break;
        case Type::Long:
            out << AsLong() << "L";
            break;
        case Type::Float:
            out << AsFloat() << "f";
            break;
        case Type::Double:
            out << AsDouble();
            break;
        case Type::String:
            return "\"" + AsString() + "\"";
        case Type::Object:
            // The pointer is set here, because the constructor stores a null pointer as
            // Type::Null.
            return AsObject()->className();
        case Type::Array: {
            out << "[";
            const auto& a = AsArray();
            // Elements print recursively, so an array of int 1, long 2 and String a gives [1, 2L,
            // "a"].
            for (std::size_t i = 0; i < a.size(); ++i) out << (i ? ", " : "") << a[i].Text();
            out << "]";
            break;
        }
    }
    return out.str();
}

void ExpectSignature(const std::string& method, const std::vector<JavaValue>& args,
                     std::initializer_list<JavaValue::Type> signature) {
    // A wrong count clears ok before the loop starts, which keeps args[i] within range.
    bool ok = args.size() == signature.size();
    std::size_t i = 0;
    for (auto it = signature.begin(); ok && it != signature.end(); ++it, ++i) {
        JavaValue::Type got = args[i].type();
        bool nullable = *it == JavaValue::Type::String || *it == JavaValue::Type::Object;
        // For a signature of (String, float), the arguments (null, 1.5f) pass, while (null, 1.5)
        // fails because a double is not a float.
        ok = got == *it || (nullable && got == JavaValue::Type::Null);
    }
    if (ok) return;
    std::string wanted, given;
    // Both lists are built just for the message, as in "show(int) does not match show(String)".
    for (auto t : signature) wanted += std::string(wanted.empty() ? "" : ", ") + Name(t);
    for (const auto& a : args) given += std::string(given.empty() ? "" : ", ") + a.TypeName();
    throw JavaException("java.lang.NoSuchMethodError",
                        method + "(" + given + ") does not match " + method + "(" + wanted + ")");
}

}  // namespace engine::sdk::java

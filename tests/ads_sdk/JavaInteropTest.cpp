// The Java-interop layer on its own: construction by class name, typed calls, static fields, proxies.
#include <thread>

#include "AdsTestSupport.h"
#include "platform/sdk/java/JavaObjectRef.h"
#include "platform/sdk/java/JavaProxy.h"
#include "platform/sdk/java/JavaVm.h"
#include "platform/sdk/java/ScriptedJavaObject.h"

namespace {

using namespace engine::sdk;
using namespace engine::sdk::java;
using Type = JavaValue::Type;

// A VM with one class "demo.Counter": add(int) -> long total, scale(float) -> float, name() -> String or
// null.
class JavaInteropTest : public ::testing::Test {
  protected:
    // Each test gets a fresh VM, so journal entries and counters don't carry over from one test to
    // the next.
    void SetUp() override {
        vm = std::make_shared<JavaVm>();
        vm->RegisterClass("demo.Counter",
                          [](const std::vector<JavaValue>& args) -> std::shared_ptr<JavaObject> {
                              // The check comes before args[0] is read, so a wrong count or type
                              // throws instead of being misread.
                              ExpectSignature("<init>", args, {Type::String});
                              // Held by a shared pointer because the "add" function outlives this
                              // factory. Each construction makes its own total, so two counters
                              // don't add up together.
                              auto total = std::make_shared<std::int64_t>(0);
                              auto o = std::make_shared<ScriptedJavaObject>("demo.Counter");
                              std::string name = args[0].AsString();
                              o->Define("add",
                                        [total](const std::vector<JavaValue>& a) {
                                            ExpectSignature("add", a, {Type::Int});
                                            *total += a[0].AsInt();
                                            // The total is 64 bits wide and goes back as a Java
                                            // long, though the argument is an int. The
                                            // ReadLongAsInt case depends on this.
                                            return JavaValue(*total);
                                        })
                                  .Define("scale",
                                          [](const std::vector<JavaValue>& a) {
                                              ExpectSignature("scale", a, {Type::Float});
                                              return JavaValue(a[0].AsFloat() * 2);
                                          })
                                  .Define("name", [name](const std::vector<JavaValue>& a) {
                                      // A default JavaValue stands for null, which lets one method
                                      // answer either a String or null.
                                      return name.empty() ? JavaValue() : JavaValue(name);
                                  });
                              return o;
                          });
        vm->SetStaticField("demo.Host", "instance",
                           JavaValue(std::make_shared<ScriptedJavaObject>("demo.Host")));
        JavaVm::Install(vm);
    }
    // Takes the VM out of its global place, so code running after the test can't reach this one's
    // classes.
    void TearDown() override { JavaVm::Install(nullptr); }

    // Kept beside the installed one so that tests can read the journal and call proxies directly.
    std::shared_ptr<JavaVm> vm;
};

// The total lives on between calls: 3 gives 3, then 4 gives 7. The name is read as an optional,
// which turns a Java null into nullopt instead of an exception.
TEST_F(JavaInteropTest, ObjectsAreMadeByClassNameAndCalledWithTypedArgumentsAndReturns) {
    auto counter = JavaObjectRef::New("demo.Counter", "laps");
    EXPECT_EQ(counter.className(), "demo.Counter");
    EXPECT_EQ(counter.Call<std::int64_t>("add", 3), 3);
    EXPECT_EQ(counter.Call<std::int64_t>("add", 4), 7);
    EXPECT_FLOAT_EQ(counter.Call<float>("scale", 1.5f), 3.0f);
    EXPECT_EQ(counter.Call<std::optional<std::string>>("name"), "laps");
    auto unnamed = JavaObjectRef::New("demo.Counter", "");
    EXPECT_EQ(unnamed.Call<std::optional<std::string>>("name"), std::nullopt);
    // Method entries use the short class name while constructor entries use the full one. Strings
    // are journaled in quotes, numbers without.
    EXPECT_EQ(vm->journal().Last("Counter.add")->args, std::vector<std::string>{"4"});
    EXPECT_EQ(vm->journal().Last("new demo.Counter")->args, std::vector<std::string>{"\"\""});
}

// `call` makes its own objects, as the table's lambdas have no access to the fixture.
struct MisuseCase {
    const char* name;
    std::function<void()> call;
    const char* javaClass;
    friend void PrintTo(const MisuseCase& c, std::ostream* os) { *os << c.name; }
};

// Inherits the VM set-up, so demo.Counter and demo.Host are there when a case runs.
class JavaMisuseTest : public JavaInteropTest, public ::testing::WithParamInterface<MisuseCase> {};

// Written with try and catch rather than EXPECT_THROW because the Java class name inside the
// exception is what has to match.
TEST_P(JavaMisuseTest, ThrowsTheJavaExceptionAJniCallWould) {
    try {
        GetParam().call();
        FAIL() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass(), GetParam().javaClass);
    }
}

// Types must match exactly, with no widening or narrowing: 1.5 is a double and is refused where a
// float is declared. An argument mismatch is a NoSuchMethodError, but ReadLongAsInt passes a
// correct int, so "add" runs and it is the long result read as 32 bits that raises
// ClassCastException.
INSTANTIATE_TEST_SUITE_P(
    Misuse, JavaMisuseTest,
    ::testing::Values(
        MisuseCase{"UnknownClass", [] { JavaObjectRef::New("demo.Missing"); },
                   "java.lang.ClassNotFoundException"},
        MisuseCase{"WrongConstructor", [] { JavaObjectRef::New("demo.Counter", 5); },
                   "java.lang.NoSuchMethodError"},
        MisuseCase{"DoubleWhereFloatIsDeclared",
                   [] { JavaObjectRef::New("demo.Counter", "x").Call<float>("scale", 1.5); },
                   "java.lang.NoSuchMethodError"},
        MisuseCase{"LongWhereIntIsDeclared",
                   [] { JavaObjectRef::New("demo.Counter", "x").Call<std::int64_t>("add", std::int64_t{1}); },
                   "java.lang.NoSuchMethodError"},
        MisuseCase{"ReadLongAsInt",
                   [] { JavaObjectRef::New("demo.Counter", "x").Call<std::int32_t>("add", 1); },
                   "java.lang.ClassCastException"},
        MisuseCase{"UnknownMethod", [] { JavaObjectRef::New("demo.Counter", "x").Call("reset"); },
                   "java.lang.NoSuchMethodError"},
        MisuseCase{"NullReference", [] { JavaObjectRef().Call("add", 1); }, "java.lang.NullPointerException"},
        MisuseCase{"NullStringAsString",
                   [] { JavaObjectRef::New("demo.Counter", "").Call<std::string>("name"); },
                   "java.lang.NullPointerException"},
        MisuseCase{"UnknownStaticField",
                   [] { JavaObjectRef::GetStatic<JavaObjectRef>("demo.Host", "other"); },
                   "java.lang.NoSuchFieldError"}),
    [](const auto& info) { return info.param.name; });

// SetUp has registered the class already, so what fails here is the lack of an installed VM and
// not an unknown name.
TEST_F(JavaInteropTest, WithoutAVmEveryUseThrows) {
    JavaVm::Install(nullptr);
    EXPECT_THROW(JavaObjectRef::New("demo.Counter", "x"), JavaException);
}

TEST_F(JavaInteropTest, AStaticFieldIsReadAsAnObject) {
    auto host = JavaObjectRef::GetStatic<JavaObjectRef>("demo.Host", "instance");
    EXPECT_EQ(host.className(), "demo.Host");
    EXPECT_EQ(vm->journal().Count("static Host.instance"), 1u);
}

// A proxy the C++ side implements; the Java side calls it by name from its own thread.
class Listener : public JavaProxy {
  public:
    Listener() : JavaProxy("demo.Listener") {}
    JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& args) override {
        // Calls may come from a foreign thread, so the list is guarded.
        std::lock_guard lock(mutex);
        // The call is noted before the method name is examined, so an unknown method leaves an
        // entry too. Only the first argument's text is kept.
        calls.push_back(method + "(" + (args.empty() ? "" : args[0].Text()) + ")@" + ThreadName::Current());
        if (method == "answer") return JavaValue(std::int32_t{42});
        // Reached for every name but "answer", as for a Java interface method with no
        // implementation.
        throw JavaException("java.lang.AbstractMethodError", method);
    }
    std::mutex mutex;
    std::vector<std::string> calls;
};

TEST_F(JavaInteropTest, AProxyIsCalledByNameFromAForeignThreadAndAnswers) {
    auto listener = std::make_shared<Listener>();
    std::int32_t answer = 0;
    std::thread javaSide([&] {
        ThreadName::Set("java-side");
        answer = vm->Call(listener, "answer", {JavaValue(true)}).AsInt();
    });
    // After the join `answer` and the listener's calls can be read here without a lock, since the
    // other thread has ended.
    javaSide.join();
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"answer(true)@java-side"});
    EXPECT_EQ(vm->journal().Last("proxy Listener.answer")->thread, "java-side");
    // Comes after the check of the exact call list, because this call adds an entry of its own.
    // The exception thrown in Invoke passes through the VM to the caller.
    EXPECT_THROW(vm->Call(listener, "other", {}), JavaException);
}

}  // namespace

#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// An object on the Java side, kept alive there while any copy lives here.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<void> ref) : ref_(std::move(ref)) {}
    bool is_null() const { return !ref_; }
    void* raw() const { return ref_.get(); }  // the bridge's own reference

private:
    std::shared_ptr<void> ref_;
};

// One argument of a Java call: a null reference, a text (a Java String) or
// an object. The method's descriptor gives the Java types.
using JavaValue = std::variant<std::nullptr_t, std::string, JavaObject>;

// What a call gave: `ok`, with the object it returned (null for void
// methods), or why it failed (the Java exception's text, or the bridge's).
struct JavaResult {
    bool ok = false;
    JavaObject value;
    std::string error;
};

// Calls into Java classes: the Android runtime the game runs in, or a JVM
// a desktop deployment starts. Classes are named with dots
// ("com.example.Tracker"), methods by name and JNI descriptor
// ("(Ljava/lang/String;)V"). Each call is synchronous, on the main thread.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    // Whether there is a Java runtime behind it at all (the install tracker
    // lives only there).
    virtual bool available() const { return true; }
    // The Android activity the game runs in.
    virtual JavaResult current_activity() = 0;
    // A static method returning an object.
    virtual JavaResult call_static_object(std::string_view class_name, std::string_view method,
                                          std::string_view descriptor, const std::vector<JavaValue>& args) = 0;
    // A method of `target` returning nothing.
    virtual JavaResult call_void(const JavaObject& target, std::string_view method, std::string_view descriptor,
                                 const std::vector<JavaValue>& args) = 0;
};

// The bridge where there is no Java runtime (the usual desktop run): every
// call fails, saying so plainly.
class NoJavaBridge final : public JavaBridge {
public:
    explicit NoJavaBridge(std::string why = "there is no Java runtime in this run") : why_(std::move(why)) {}
    bool available() const override { return false; }
    JavaResult current_activity() override { return fail(); }
    JavaResult call_static_object(std::string_view, std::string_view, std::string_view,
                                  const std::vector<JavaValue>&) override {
        return fail();
    }
    JavaResult call_void(const JavaObject&, std::string_view, std::string_view,
                         const std::vector<JavaValue>&) override {
        return fail();
    }

private:
    JavaResult fail() const { return {false, {}, why_}; }
    std::string why_;
};

}  // namespace engine

#pragma once
#include <jni.h>

#include "platform/services/JavaBridge.h"

namespace engine {

// The calls both Java backends make the same way once they have a JNI
// environment: classes by name, methods by descriptor, arguments made into
// Java values, exceptions turned into error texts and cleared, and every
// local reference freed with the call. Objects handed out hold global
// references, released through `vm` when the last copy goes.
class JniBridge : public JavaBridge {
public:
    JavaResult call_static_object(std::string_view class_name, std::string_view method, std::string_view descriptor,
                                  const std::vector<JavaValue>& args) override;
    JavaResult call_void(const JavaObject& target, std::string_view method, std::string_view descriptor,
                         const std::vector<JavaValue>& args) override;

protected:
    // The calling thread's environment, or null with `error`.
    virtual JNIEnv* env(std::string& error) = 0;
    // The class `class_name` (slashes), as a local reference; null with a
    // pending exception when it is not there.
    virtual jclass find_class(JNIEnv* env, const std::string& class_name);

    // A global reference to `local` (which is freed), kept in a JavaObject.
    JavaObject keep(JNIEnv* env, jobject local);
    // The pending exception's text, after clearing it; empty when none.
    static std::string take_exception(JNIEnv* env);

    JavaVM* vm_ = nullptr;
};

// How many parameters a method descriptor lists, when every one is a
// reference (an object, a text or an array); -1 for a malformed
// descriptor or one with a primitive parameter.
int reference_parameters(std::string_view descriptor);

}  // namespace engine

#include "platform/services/android/AndroidJavaBridge.h"

#include <SDL.h>
#include <SDL_system.h>

#include <algorithm>

namespace engine {

AndroidJavaBridge::AndroidJavaBridge() {
    if (auto* e = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())) e->GetJavaVM(&vm_);
}

JNIEnv* AndroidJavaBridge::env(std::string& error) {
    // SDL attaches the calling thread to the VM when it is not yet.
    auto* e = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!e) error = "SDL gives no JNI environment on this thread";
    return e;
}

JavaResult AndroidJavaBridge::current_activity() {
    std::string error;
    JNIEnv* e = env(error);
    if (!e) return {false, {}, error};
    // A local reference the caller owns; keep() makes it global and frees it.
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!activity) return {false, {}, "SDL gives no activity: " + take_exception(e)};
    return {true, keep(e, activity), {}};
}

jclass AndroidJavaBridge::find_class(JNIEnv* e, const std::string& class_name) {
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!activity) return nullptr;
    jclass activity_class = e->GetObjectClass(activity);
    jmethodID get_loader = e->GetMethodID(activity_class, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = get_loader ? e->CallObjectMethod(activity, get_loader) : nullptr;
    jclass loader_class = loader ? e->GetObjectClass(loader) : nullptr;
    jmethodID load =
        loader_class ? e->GetMethodID(loader_class, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;") : nullptr;
    // The class loader takes binary names, with dots.
    std::string dotted = class_name;
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    jstring name = load ? e->NewStringUTF(dotted.c_str()) : nullptr;
    auto found = name ? static_cast<jclass>(e->CallObjectMethod(loader, load, name)) : nullptr;
    // Locals beyond the result go with the caller's frame.
    return e->ExceptionCheck() ? nullptr : found;
}

}  // namespace engine

/*
 * Makes calls into Java through JNI and turns each outcome into a JavaResult. Both kinds of call
 * first check the descriptor against the arguments, then ask env() for an environment, open a
 * LocalFrame, look up class and method, convert the arguments and call. take_exception() follows
 * the call itself and the failed lookups, because most JNI functions may not run while an
 * exception is pending. A returned object leaves its frame through keep(), which swaps the local
 * reference for a global one.
 */
#include "platform/services/JniBridge.h"

#include <algorithm>

namespace engine {
namespace {

// Frees every local reference made during one call, whichever way it ends.
class LocalFrame {
public:
    // A failed push leaves an OutOfMemoryError pending, and ok_ is then false, so the destructor
    // does not pop a frame that belongs to the caller.
    explicit LocalFrame(JNIEnv* env) : env_(env), ok_(env->PushLocalFrame(16) == 0) {}
    ~LocalFrame() {
        if (ok_) env_->PopLocalFrame(nullptr);
    }
    bool ok() const { return ok_; }

private:
    JNIEnv* env_;
    bool ok_;
};

// JNI looks classes up by slashed names: "java.lang.String" becomes "java/lang/String".
std::string slashed(std::string_view class_name) {
    std::string name(class_name);
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

// One reference parameter at `at`; moves past it.
bool skip_reference(std::string_view d, std::size_t& at) {
    while (at < d.size() && d[at] == '[') ++at;
    if (at >= d.size()) return false;
    if (d[at] == 'L') {
        const auto end = d.find(';', at);
        // Refuses a name with no closing ';' and the empty name in "L;".
        if (end == std::string_view::npos || end == at + 1) return false;
        // In "(Ljava/lang/String;)V" the parameter starts at 1 and its ';' is at 18, so `at`
        // becomes 19, the ')'.
        at = end + 1;
        return true;
    }
    // A primitive is only allowed as an array's element type.
    if (at > 0 && d[at - 1] == '[' && std::string_view("ZBCSIJFD").find(d[at]) != std::string_view::npos) {
        ++at;
        return true;
    }
    return false;
}

// The JNI values of `args`, made in the current local frame.
bool to_jvalues(JNIEnv* env, const std::vector<JavaValue>& args, std::vector<jvalue>& out, std::string& error) {
    // A null argument matches neither branch and stays the zeroed jvalue, a null reference. An
    // object passes on the reference its JavaObject holds, so `args` must outlive the Java call.
    for (const JavaValue& a : args) {
        jvalue v{};
        if (const auto* text = std::get_if<std::string>(&a)) {
            v.l = env->NewStringUTF(text->c_str());
            if (!v.l) {
                error = "a text argument could not be made";
                return false;
            }
        } else if (const auto* object = std::get_if<JavaObject>(&a)) {
            v.l = static_cast<jobject>(object->raw());
        }
        out.push_back(v);
    }
    return true;
}

}  // namespace

// "(Ljava/lang/String;[I)V" gives 2, while "(I)V" gives -1. Callers compare the result with their
// argument count, so one test turns away both malformed descriptors and wrong counts.
int reference_parameters(std::string_view d) {
    if (d.empty() || d[0] != '(') return -1;
    std::size_t at = 1;
    int count = 0;
    while (at < d.size() && d[at] != ')') {
        if (!skip_reference(d, at)) return -1;
        ++count;
    }
    // The ')' must be there with something after it; the callers check what that return type is.
    if (at >= d.size() || at + 1 >= d.size()) return -1;
    return count;
}

jclass JniBridge::find_class(JNIEnv* env, const std::string& class_name) {
    return env->FindClass(class_name.c_str());
}

// The exception is cleared before it is asked for its text, since toString() is itself a Java
// call. The default text stays when toString() cannot be found, throws or returns null.
std::string JniBridge::take_exception(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return {};
    env->ExceptionClear();
    std::string text = "a Java exception";
    jclass object = env->FindClass("java/lang/Object");
    jmethodID to_string = object ? env->GetMethodID(object, "toString", "()Ljava/lang/String;") : nullptr;
    auto message = to_string ? static_cast<jstring>(env->CallObjectMethod(thrown, to_string)) : nullptr;
    if (message && !env->ExceptionCheck()) {
        if (const char* chars = env->GetStringUTFChars(message, nullptr)) {
            text = chars;
            env->ReleaseStringUTFChars(message, chars);
        }
    }
    // Drops whatever the lookup or toString() threw, so the caller can go on using `env`.
    env->ExceptionClear();
    return text;
}

// The deleter holds the JavaVM and not `env`, because a JNIEnv belongs to one thread and the last
// copy may go on another. It has its own copy of the pointer, so it does not need the bridge to be
// alive.
JavaObject JniBridge::keep(JNIEnv* env, jobject local) {
    if (!local) return {};
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    if (!global) return {};
    JavaVM* vm = vm_;
    return JavaObject(std::shared_ptr<void>(global, [vm](void* ref) {
        void* e = nullptr;
        if (vm && vm->GetEnv(&e, JNI_VERSION_1_6) == JNI_OK)
            static_cast<JNIEnv*>(e)->DeleteGlobalRef(static_cast<jobject>(ref));
    }));
}

JavaResult JniBridge::call_static_object(std::string_view class_name, std::string_view method,
                                         std::string_view descriptor, const std::vector<JavaValue>& args) {
    JavaResult result;
    const auto close = descriptor.find(')');
    const bool returns_object = close != std::string_view::npos && close + 1 < descriptor.size() &&
                                (descriptor[close + 1] == 'L' || descriptor[close + 1] == '[');
    // CallStaticObjectMethodA is given no count and reads as many values as the descriptor lists,
    // so a mismatch must stop here. "()V" is refused too, as it returns no object.
    if (reference_parameters(descriptor) != static_cast<int>(args.size()) || !returns_object) {
        result.error = "the descriptor of " + std::string(method) + " does not match its arguments";
        return result;
    }
    JNIEnv* e = env(result.error);
    if (!e) return result;
    LocalFrame frame(e);
    if (!frame.ok()) return {false, {}, take_exception(e)};
    jclass cls = find_class(e, slashed(class_name));
    if (!cls) return {false, {}, take_exception(e)};
    // JNI needs null-terminated text, which a string_view does not promise, hence the copies.
    jmethodID id = e->GetStaticMethodID(cls, std::string(method).c_str(), std::string(descriptor).c_str());
    if (!id) return {false, {}, take_exception(e)};
    std::vector<jvalue> values;
    if (!to_jvalues(e, args, values, result.error)) return result;
    jobject returned = e->CallStaticObjectMethodA(cls, id, values.data());
    // Checked before `returned` is used, which means nothing after a throw.
    if (std::string thrown = take_exception(e); !thrown.empty()) return {false, {}, thrown};
    // The reference must outlive the frame: a global one is made before it pops.
    result.value = keep(e, returned);
    result.ok = true;
    return result;
}

JavaResult JniBridge::call_void(const JavaObject& target, std::string_view method, std::string_view descriptor,
                                const std::vector<JavaValue>& args) {
    JavaResult result;
    if (target.is_null()) {
        result.error = "the object to call " + std::string(method) + " on is null";
        return result;
    }
    if (reference_parameters(descriptor) != static_cast<int>(args.size()) || !descriptor.ends_with(")V")) {
        result.error = "the descriptor of " + std::string(method) + " does not match its arguments";
        return result;
    }
    JNIEnv* e = env(result.error);
    if (!e) return result;
    LocalFrame frame(e);
    if (!frame.ok()) return {false, {}, take_exception(e)};
    auto object = static_cast<jobject>(target.raw());
    // The lookup starts from the object's run-time class, so inherited methods are found and the
    // caller names no class.
    jclass cls = e->GetObjectClass(object);
    jmethodID id = cls ? e->GetMethodID(cls, std::string(method).c_str(), std::string(descriptor).c_str()) : nullptr;
    if (!id) return {false, {}, take_exception(e)};
    std::vector<jvalue> values;
    if (!to_jvalues(e, args, values, result.error)) return result;
    e->CallVoidMethodA(object, id, values.data());
    if (std::string thrown = take_exception(e); !thrown.empty()) return {false, {}, thrown};
    result.ok = true;
    return result;
}

}  // namespace engine

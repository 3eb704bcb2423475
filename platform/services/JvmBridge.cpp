/*
 * Joins or starts a JVM in this process and gives out JNI environments and one activity object.
 * current_activity() asks env() for an environment, env() asks running(), and the first call of
 * running() runs start(). That outcome is final for the bridge: `vm_` is set, or it is null and
 * `failure_` holds the reason.
 */
#include "platform/services/JvmBridge.h"

#include <dlfcn.h>

#include "platform/storage/AtomicFile.h"

namespace engine {
namespace {

using CreateVm = jint (*)(JavaVM**, void**, void*);
using CreatedVms = jint (*)(JavaVM**, jsize, jsize*);

// Uses ':', the class path separator on Unix-like systems: "a.jar" and "lib" become "a.jar:lib".
std::string joined(const std::vector<std::filesystem::path>& paths) {
    std::string out;
    for (const auto& p : paths) {
        if (!out.empty()) out += ':';
        out += p.string();
    }
    return out;
}

}  // namespace

bool JvmBridge::running() {
    if (!tried_) {
        tried_ = true;
        // JNI_CreateJavaVM is given the address of `vm_`, so the pointer is cleared here whatever
        // a failed start left in it; running() answers from it alone.
        if (!start()) vm_ = nullptr;
    }
    return vm_ != nullptr;
}

bool JvmBridge::start() {
    const JvmSetup& setup = setup_;
    // dlopen would search the system's library folders for a bare name; an absolute path names one
    // file.
    if (!setup.libjvm.is_absolute()) {
        failure_ = "the JVM library is not given as an absolute path";
        return false;
    }
    // The path comes from the deployment: a pipe or a device there would
    // hold the game's start, and a folder is no library.
    if (auto why = not_readable_as_file(setup.libjvm)) {
        failure_ = "no JVM could be loaded (" + *why + ")";
        return false;
    }
    // Never closed: a JVM cannot be unloaded from a running process.
    void* lib = dlopen(setup.libjvm.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        failure_ = "no JVM could be loaded (" + std::string(why ? why : setup.libjvm.string()) + ")";
        return false;
    }
    auto create = reinterpret_cast<CreateVm>(dlsym(lib, "JNI_CreateJavaVM"));
    auto created = reinterpret_cast<CreatedVms>(dlsym(lib, "JNI_GetCreatedJavaVMs"));
    if (!create || !created) {
        failure_ = "the JVM library lacks the invocation API";
        return false;
    }
    JavaVM* existing = nullptr;
    jsize count = 0;
    // Asked before creating, since JNI_CreateJavaVM fails where a JVM already exists. The options
    // below then play no part, the heap limit included.
    if (created(&existing, 1, &count) == JNI_OK && count > 0) {
        vm_ = existing;
        return true;
    }
    // Must live until create() returns, as the option holds only a pointer into this string.
    std::string class_path = "-Djava.class.path=" + joined(setup.class_path);
    // -Xrs: the game keeps its own handling of Ctrl-C and termination.
    JavaVMOption options[] = {
        {class_path.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}, {const_cast<char*>("-Xmx64m"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // An option the JVM does not know makes the start fail with a code instead of being dropped
    // unnoticed.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    const jint code = create(&vm_, reinterpret_cast<void**>(&env), &args);
    if (code != JNI_OK) {
        failure_ = "the JVM did not start (JNI error " + std::to_string(code) + ")";
        return false;
    }
    return true;
}

JNIEnv* JvmBridge::env(std::string& error) {
    if (!running()) {
        error = failure_;
        return nullptr;
    }
    void* e = nullptr;
    // Succeeds on a thread the JVM already knows, such as the one that created it. When a running
    // JVM was joined, this thread may be new to it and is attached below.
    if (vm_->GetEnv(&e, JNI_VERSION_1_8) == JNI_OK) return static_cast<JNIEnv*>(e);
    if (vm_->AttachCurrentThread(&e, nullptr) == JNI_OK) return static_cast<JNIEnv*>(e);
    error = "this thread cannot reach the JVM";
    return nullptr;
}

JavaResult JvmBridge::current_activity() {
    // Java code is given the same activity at each call. Only a success is stored, so a failed
    // attempt to make one is repeated at the next call.
    if (!activity_.is_null()) return {true, activity_, {}};
    std::string error;
    JNIEnv* e = env(error);
    if (!e) return {false, {}, error};
    jclass cls = e->FindClass("android/app/Activity");
    // Each step runs only if the one before gave something: a failed lookup leaves an exception
    // pending, and JNI forbids most calls until it is cleared.
    jmethodID make = cls ? e->GetMethodID(cls, "<init>", "()V") : nullptr;
    jobject activity = make ? e->NewObject(cls, make) : nullptr;
    if (!activity) {
        error = take_exception(e);
        if (cls) e->DeleteLocalRef(cls);
        return {false, {}, "no stand-in activity on the desktop: " + error};
    }
    e->DeleteLocalRef(cls);
    // keep() frees the local reference, so `activity` must not be used after this.
    activity_ = keep(e, activity);
    return {true, activity_, {}};
}

}  // namespace engine

#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/JniBridge.h"

namespace engine {

struct JvmSetup {
    std::filesystem::path libjvm;                   // the JVM's shared library, an absolute path
    std::vector<std::filesystem::path> class_path;  // folders and jars
};

// A desktop bridge: a JVM started in this process through the JNI
// invocation API, its library loaded at run time, so the game needs no
// Java installed unless a deployment asks for one. The JVM starts at the
// first call, so a run that makes none starts none. A process can hold one
// JVM only, so a second bridge joins the one already running (with the
// class path it was started with) and the JVM stays until the process
// ends. There is no Android activity on a desktop: current_activity() is
// a new android.app.Activity, which the deployment's class path must hold
// (a stand-in of its own).
class JvmBridge final : public JniBridge {
public:
    explicit JvmBridge(JvmSetup setup) : setup_(std::move(setup)) {}

    // Starts the JVM now, if it has not been tried yet; whether it runs.
    bool running();
    // Why the JVM is not running (empty when it is or has not been tried).
    const std::string& failure() const { return failure_; }

    JavaResult current_activity() override;

protected:
    JNIEnv* env(std::string& error) override;

private:
    bool start();

    JvmSetup setup_;
    bool tried_ = false;
    std::string failure_;
    JavaObject activity_;
};

}  // namespace engine

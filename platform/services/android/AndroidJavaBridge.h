#pragma once
#include "platform/services/JniBridge.h"

namespace engine {

// The bridge on Android: the JNI environment and the activity SDL gives
// the game's thread. Classes are loaded through the activity's class
// loader, which knows the application's own classes (and the SDKs packed
// with it) on any thread.
class AndroidJavaBridge final : public JniBridge {
public:
    AndroidJavaBridge();
    JavaResult current_activity() override;

protected:
    JNIEnv* env(std::string& error) override;
    jclass find_class(JNIEnv* env, const std::string& class_name) override;
};

}  // namespace engine

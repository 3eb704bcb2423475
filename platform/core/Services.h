#pragma once
#include <filesystem>

namespace engine {

class SettingsStore;
class Clock;
class AudioService;
class CameraShaker;
class Vibration;
class Analytics;
class RemoteSettings;
class UrlOpener;
class JavaBridge;
class PlayerConsent;
class Texts;

// The services that outlive scenes. The application owns them and hands
// the world plain pointers; a service the platform lacks is a null pointer
// or a "not available" implementation, and game code checks before use.
struct Services {
    std::filesystem::path data_folder;
    // Another copy of the game owns data_folder: it is read, never written.
    bool data_folder_shared = false;
    SettingsStore* settings = nullptr;
    Clock* clock = nullptr;
    AudioService* audio = nullptr;
    CameraShaker* shake = nullptr;
    Vibration* vibration = nullptr;
    Analytics* analytics = nullptr;
    RemoteSettings* remote_settings = nullptr;
    UrlOpener* url_opener = nullptr;
    JavaBridge* java = nullptr;
    PlayerConsent* consent = nullptr;  // null: nobody asked, nothing allowed
    Texts* texts = nullptr;            // null: the game's built-in English
};

}  // namespace engine

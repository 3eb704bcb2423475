#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/AssetFolder.h"

namespace game {

// What one deployment of the game sets, read from "deployment.json" in the
// assets: where the remote settings come from and which of their keys feed
// which fields, the store's addresses, the install-tracking account, and
// whether a desktop run starts a JVM for the Java bridge. Addresses and
// account texts live only here, never in the code, and are never logged.
struct DeploymentSettings {
    static constexpr std::string_view file_name = "deployment.json";

    struct RemoteSettings {
        std::string url;  // empty: nothing is fetched
        long timeout_ms = 5000;
        // Field ("RemoteSettingsManager.Remotevalue") to the remote key feeding it.
        std::map<std::string, std::string> fields;
    } remote_settings;

    struct Store {
        std::string scheme;  // the store application's own address scheme
        std::string update_url;
        std::string rating_url;
        // The same pages as https addresses, for a desktop and a browser,
        // which have no store application.
        std::string page_update_url;
        std::string page_rating_url;
        // The address this build can open.
        const std::string& update_here() const;
        const std::string& rating_here() const;
    } store;

    struct Tracking {
        std::string app_code;     // four letters
        std::string customer_id;  // 15 characters
    } tracking;

    struct Java {
        bool start_jvm = false;  // "runtime": "jvm" on a desktop
        std::filesystem::path libjvm;
        std::vector<std::filesystem::path> class_path;  // relative ones from the file's folder
    } java;

    // Reads `file`. A missing or unreadable file, or a value of the wrong
    // kind, is a warning naming it; what is missing keeps its default (no
    // remote settings, no addresses, no tracking, no JVM).
    static DeploymentSettings load(const std::filesystem::path& file, engine::Log& log);
    // "deployment.json" of the game's assets.
    static DeploymentSettings load(const engine::AssetFolder& assets, engine::Log& log);
    // The text of such a file; `file` names it and is where relative class
    // paths start from.
    static DeploymentSettings parse(std::string_view text, const std::filesystem::path& file, engine::Log& log);
};

}  // namespace game

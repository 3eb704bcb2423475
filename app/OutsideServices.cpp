/*
 * Builds each outside service, keeps it in a unique_ptr member and puts a plain pointer to it in
 * the world's services. Those pointers hold only as long as this object does, so the world must
 * not use them after it is gone. Consent comes first because the analytics wrapper is built on it.
 */
#include "app/OutsideServices.h"

#include "platform/services/SdlUrlOpener.h"
#include "platform/services/UrlFilter.h"
#ifdef __ANDROID__
#include "platform/services/android/AndroidJavaBridge.h"
#elif defined(BL_JVM_BRIDGE)
#include "platform/services/JvmBridge.h"
#else
#include "platform/services/JavaBridge.h"
#endif

namespace app {

void OutsideServices::open(const Setup& setup, engine::World& world) {
    engine::Log& log = world.log();
    engine::Services& services = world.services();
    const game::DeploymentSettings& deployment = *setup.deployment;

    // A run with nobody to ask (headless, unless asked to ask) counts as no.
    consent_ = std::make_unique<engine::PlayerConsent>(services.settings, setup.asks_consent);
    services.consent = consent_.get();
    // Without analytics to pass on to, services.analytics stays as it was.
    if (setup.analytics) {
        analytics_ = std::make_unique<engine::ConsentGatedAnalytics>(*setup.analytics, *consent_);
        services.analytics = analytics_.get();
    }

    engine::RemoteSettingsSetup remote;
    remote.url =
        setup.options->remote_settings.empty() ? deployment.remote_settings.url : setup.options->remote_settings;
    remote.limits.total_timeout_ms = deployment.remote_settings.timeout_ms;
    // With no data folder the cache path keeps its default.
    if (setup.data_folder) remote.cache_file = *setup.data_folder / engine::HttpRemoteSettings::cache_name;
    remote_ = std::make_unique<engine::HttpRemoteSettings>(std::move(remote), log);
    services.remote_settings = remote_.get();

    engine::UrlFilter filter(deployment.store.scheme);
    if (setup.headless)
        url_opener_ = std::make_unique<engine::HeadlessUrlOpener>(std::move(filter), log);
    else
        url_opener_ = std::make_unique<engine::SdlUrlOpener>(std::move(filter), log);
    services.url_opener = url_opener_.get();

    open_java(deployment);
    services.java = java_.get();
}

// Exactly one branch is compiled, and each of its paths sets java_, so open() has a bridge to hand
// over even where Java cannot run. The Android and browser branches never read `deployment`, hence
// the maybe_unused.
void OutsideServices::open_java([[maybe_unused]] const game::DeploymentSettings& deployment) {
#ifdef __ANDROID__
    java_ = std::make_unique<engine::AndroidJavaBridge>();
#elif defined(__EMSCRIPTEN__)
    java_ = std::make_unique<engine::NoJavaBridge>("there is no Java runtime in a browser");
#elif defined(BL_JVM_BRIDGE)
    if (!deployment.java.start_jvm) {
        java_ = std::make_unique<engine::NoJavaBridge>("there is no Java runtime: the deployment starts no JVM");
        return;
    }
    java_ = std::make_unique<engine::JvmBridge>(engine::JvmSetup{deployment.java.libjvm, deployment.java.class_path});
#else
    // The reason given tells a deployment that wanted a JVM from one that did not.
    java_ = std::make_unique<engine::NoJavaBridge>(
        deployment.java.start_jvm ? "the Java bridge is not available: the game was built without jni.h"
                                  : "there is no Java runtime: the deployment starts no JVM");
#endif
}

}  // namespace app

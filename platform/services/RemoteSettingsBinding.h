#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {

// The scene's mapping of remote keys onto fields: each binding names a
// remote key and what to write its value into. The values known when the
// scene is made are written at creation, before any start-up step reads
// them; later ones when a newer document arrives. A key the remote side
// does not (yet) give leaves its field at its scene value.
class RemoteSettingsBinding : public Behaviour {
public:
    using Setter = std::function<void(std::int32_t)>;

    void bind(std::string key, Setter setter) { bindings_.push_back({std::move(key), std::move(setter)}); }
    std::size_t size() const { return bindings_.size(); }

    void awake() override { apply(); }
    void update() override { apply(); }

private:
    struct Binding {
        std::string key;
        Setter set;
    };
    void apply();

    std::vector<Binding> bindings_;
    std::uint64_t applied_revision_ = 0;
};

}  // namespace engine

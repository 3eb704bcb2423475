#pragma once
#include <bit>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/SettingsFormat.h"

namespace engine {

// Settings compared bit for bit: a NaN is equal to the same NaN.
inline bool same_settings(const SettingsMap& a, const SettingsMap& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index()) return false;
        const auto* x = std::get_if<float>(&i->second);
        const auto* y = std::get_if<float>(&j->second);
        if (x ? std::bit_cast<std::uint32_t>(*x) != std::bit_cast<std::uint32_t>(*y) : i->second != j->second)
            return false;
    }
    return true;
}

// What the fuzzer and the corpus replay hold the settings reader to: a
// refusal says why, and what it reads is written back to a file that reads
// as the same settings.
inline std::optional<std::string> settings_round_trip_problem(std::string_view text) {
    SettingsMap settings;
    std::vector<std::string> skipped;
    std::string error;
    if (!decode_settings(text, settings, skipped, error)) {
        if (error.empty()) return "refused without a description";
        if (!settings.empty()) return "refused, but settings were left behind";
        return std::nullopt;
    }
    for (const std::string& reason : skipped)
        if (reason.empty() || reason.find('\n') != std::string::npos)
            return "an entry skipped without a one-line reason";
    std::string written;
    if (!encode_settings(settings, written, error)) return "cannot write what it read: " + error;
    SettingsMap again;
    skipped.clear();
    if (!decode_settings(written, again, skipped, error)) return "cannot read what it wrote: " + error;
    if (!skipped.empty()) return "what it wrote has entries it skips: " + skipped.front();
    if (!same_settings(settings, again)) return "what it wrote reads as other settings";
    return std::nullopt;
}

}  // namespace engine

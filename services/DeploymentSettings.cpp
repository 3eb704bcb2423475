#include "services/DeploymentSettings.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonDepth.h"

namespace game {
namespace {

using nlohmann::json;

// Reads the member `name` of `section` into `out` when it is of out's kind.
class Reader {
public:
    Reader(std::string file, engine::Log& log) : file_(std::move(file)), log_(&log) {}

    const json* section(const json& doc, const char* name) {
        auto it = doc.find(name);
        if (it == doc.end()) return nullptr;
        if (it->is_object()) return &*it;
        wrong(name, "an object");
        return nullptr;
    }
    void text(const json* s, const char* section, const char* name, std::string& out) {
        if (const json* v = member(s, name)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                wrong(std::string(section) + "." + name, "a text");
        }
    }
    void number(const json* s, const char* section, const char* name, long& out, long min, long max) {
        if (const json* v = member(s, name)) {
            if (v->is_number_integer() && v->get<long long>() >= min && v->get<long long>() <= max)
                out = v->get<long>();
            else
                wrong(std::string(section) + "." + name,
                      "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        }
    }
    void text_map(const json* s, const char* section, const char* name, std::map<std::string, std::string>& out) {
        const json* v = member(s, name);
        if (!v) return;
        if (!v->is_object()) return wrong(std::string(section) + "." + name, "an object of texts");
        for (const auto& [key, value] : v->items()) {
            if (value.is_string())
                out[key] = value.get<std::string>();
            else
                wrong(std::string(section) + "." + name + "." + key, "a text");
        }
    }
    void text_list(const json* s, const char* section, const char* name, std::vector<std::string>& out) {
        const json* v = member(s, name);
        if (!v) return;
        if (!v->is_array()) return wrong(std::string(section) + "." + name, "a list of texts");
        for (const auto& item : *v)
            if (item.is_string()) out.push_back(item.get<std::string>());
    }
    void wrong(const std::string& what, const std::string& expected) {
        log_->warning(file_ + ": " + what + " is not " + expected + "; it is left out");
    }

private:
    static const json* member(const json* s, const char* name) {
        if (!s) return nullptr;
        auto it = s->find(name);
        return it == s->end() ? nullptr : &*it;
    }
    std::string file_;
    engine::Log* log_;
};

bool letters(const std::string& text) {
    for (unsigned char c : text)
        if (!std::isalpha(c)) return false;
    return true;
}

bool printable(const std::string& text) {
    for (unsigned char c : text)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

void check_account(DeploymentSettings::Tracking& t, Reader& reader) {
    if (!t.app_code.empty() && (t.app_code.size() != 4 || !letters(t.app_code))) {
        reader.wrong("tracking.app_code", "four letters");
        t.app_code.clear();
    }
    if (!t.customer_id.empty() && (t.customer_id.size() != 15 || !printable(t.customer_id))) {
        reader.wrong("tracking.customer_id", "15 characters without blanks");
        t.customer_id.clear();
    }
}

}  // namespace

DeploymentSettings DeploymentSettings::load(const std::filesystem::path& file, engine::Log& log) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!engine::read_whole_file(file, bytes, error, engine::AssetFolder::max_file_bytes)) {
        log.warning("No deployment settings in " + file.string() + ": no remote settings, store links or tracking");
        return {};
    }
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file, log);
}

DeploymentSettings DeploymentSettings::load(const engine::AssetFolder& assets, engine::Log& log) {
    std::string text, error;
    if (!assets.read_text(file_name, text, error)) {
        log.warning("No deployment settings in " + assets.path_of(file_name).string() +
                    ": no remote settings, store links or tracking");
        return {};
    }
    return parse(text, assets.path_of(file_name), log);
}

DeploymentSettings DeploymentSettings::parse(std::string_view text, const std::filesystem::path& file,
                                             engine::Log& log) {
    DeploymentSettings d;
    // Nested too deep for the parser's recursion counts as not an object.
    const json doc =
        engine::json_nesting_problem(text) ? json(json::value_t::discarded) : json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log.warning(file.string() + " is not a JSON object: no remote settings, store links or tracking");
        return d;
    }
    Reader r(file.filename().string(), log);
    const json* remote = r.section(doc, "remote_settings");
    r.text(remote, "remote_settings", "url", d.remote_settings.url);
    r.number(remote, "remote_settings", "timeout_ms", d.remote_settings.timeout_ms, 100, 60000);
    r.text_map(remote, "remote_settings", "fields", d.remote_settings.fields);
    const json* store = r.section(doc, "store");
    r.text(store, "store", "scheme", d.store.scheme);
    r.text(store, "store", "update_url", d.store.update_url);
    r.text(store, "store", "rating_url", d.store.rating_url);
    r.text(store, "store", "page_update_url", d.store.page_update_url);
    r.text(store, "store", "page_rating_url", d.store.page_rating_url);
    const json* tracking = r.section(doc, "tracking");
    r.text(tracking, "tracking", "app_code", d.tracking.app_code);
    r.text(tracking, "tracking", "customer_id", d.tracking.customer_id);
    check_account(d.tracking, r);
    const json* java = r.section(doc, "java");
    std::string runtime = "none", libjvm;
    std::vector<std::string> class_path;
    r.text(java, "java", "runtime", runtime);
    r.text(java, "java", "libjvm", libjvm);
    r.text_list(java, "java", "class_path", class_path);
    if (runtime != "none" && runtime != "jvm") r.wrong("java.runtime", "\"none\" or \"jvm\"");
    d.java.start_jvm = runtime == "jvm";
    d.java.libjvm = libjvm;
    for (const auto& p : class_path)
        d.java.class_path.push_back(std::filesystem::path(p).is_absolute() ? std::filesystem::path(p)
                                                                           : file.parent_path() / p);
    return d;
}

#ifdef __ANDROID__
const std::string& DeploymentSettings::Store::update_here() const {
    return update_url;
}
const std::string& DeploymentSettings::Store::rating_here() const {
    return rating_url;
}
#else
const std::string& DeploymentSettings::Store::update_here() const {
    return page_update_url;
}
const std::string& DeploymentSettings::Store::rating_here() const {
    return page_rating_url;
}
#endif

}  // namespace game

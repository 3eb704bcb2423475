/*
 * Turns a JSON text into a DeploymentSettings value, reading it section by section. Both load
 * overloads only fetch the text and pass it to parse, which starts from the defaults and hands
 * each section to its own read helper. Problems gather in one list and are logged once the
 * sections are done, so a bad value costs that value and not the whole load. The caller gets a
 * usable value in every case, at worst one that holds only defaults.
 */
#include "services/DeploymentSettings.h"

#include <cctype>

#include "platform/services/UrlFilter.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/ContentFieldReader.h"
#include "platform/storage/PrintableText.h"

namespace game {
namespace {

// An empty text passes, so callers that need content test for that themselves. The unsigned char
// matters: std::isalpha is undefined for negative values, which a plain char can hold.
bool letters(const std::string& text) {
    for (unsigned char c : text)
        if (!std::isalpha(c)) return false;
    return true;
}

// Accepts bytes 0x21 to 0x7e only, so a space, a control character or any byte of a multi-byte
// UTF-8 character fails. This is a test, unlike engine::printable, which parse uses to make a text
// fit for the log.
bool printable(const std::string& text) {
    for (unsigned char c : text)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

// The tracking account's texts are checked for their shape, never quoted.
void check_account(DeploymentSettings::Tracking& t, engine::ContentErrors& errors) {
    // Empty means "not set" and raises no error. "abcd" is kept, while "abc1" or "abcde" is
    // reported and cleared, so later code finds either nothing or a text of the right shape.
    if (!t.app_code.empty() && (t.app_code.size() != 4 || !letters(t.app_code))) {
        errors.add("tracking.app_code", "expected four letters");
        t.app_code.clear();
    }
    if (!t.customer_id.empty() && (t.customer_id.size() != 15 || !printable(t.customer_id))) {
        errors.add("tracking.customer_id", "expected 15 characters without blanks");
        t.customer_id.clear();
    }
}

void read_remote_settings(engine::ContentFieldReader& file, DeploymentSettings::RemoteSettings& out) {
    auto r = file.object("remote_settings");
    if (!r) return;
    r->text("url", out.url);
    // The reader fills a 64-bit integer, while long has only 32 bits on some platforms. The limits
    // passed below fit either, and when the read returns false the default stays.
    std::int64_t timeout = out.timeout_ms;
    if (r->integer("timeout_ms", timeout, 100, 60000)) out.timeout_ms = static_cast<long>(timeout);
    r->text_map("fields", out.fields);
}

void read_store(engine::ContentFieldReader& file, DeploymentSettings::Store& out) {
    auto r = file.object("store");
    if (!r) return;
    r->text("scheme", out.scheme);
    r->text("update_url", out.update_url);
    r->text("rating_url", out.rating_url);
    r->text("page_update_url", out.page_update_url);
    r->text("page_rating_url", out.page_rating_url);
    // Only a store's own scheme opens a store; anything else would hand the
    // address to some other program.
    if (!out.scheme.empty() && !engine::UrlFilter::is_store_scheme(out.scheme)) {
        r->report("scheme", "expected a store's scheme (\"market\" or \"itms-apps\")");
        // Only the scheme is dropped; the addresses read above stay as they are.
        out.scheme.clear();
    }
}

void read_tracking(engine::ContentFieldReader& file, DeploymentSettings::Tracking& out) {
    auto r = file.object("tracking");
    if (!r) return;
    r->text("app_code", out.app_code);
    r->text("customer_id", out.customer_id);
    check_account(out, r->errors());
}

void read_java(engine::ContentFieldReader& file, const std::filesystem::path& folder, DeploymentSettings::Java& out) {
    auto r = file.object("java");
    if (!r) return;
    // A section without "runtime" counts as "none", so naming a library or a class path alone
    // starts no JVM.
    std::string runtime = "none", libjvm;
    std::vector<std::string> class_path;
    r->text("runtime", runtime);
    r->text("libjvm", libjvm);
    r->texts("class_path", class_path);
    if (runtime != "none" && runtime != "jvm") r->report("runtime", "expected \"none\" or \"jvm\"");
    // Only the exact text "jvm" turns this on; "JVM" is reported above and leaves it false.
    out.start_jvm = runtime == "jvm";
    // Kept as written, unlike the class path entries below, which are resolved against the file's
    // folder.
    out.libjvm = libjvm;
    // With the folder "data", "lib/a.jar" becomes "data/lib/a.jar", while an absolute path is
    // taken unchanged.
    for (const auto& p : class_path)
        out.class_path.push_back(std::filesystem::path(p).is_absolute() ? std::filesystem::path(p) : folder / p);
}

}  // namespace

DeploymentSettings DeploymentSettings::load(const std::filesystem::path& file, engine::Log& log) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!engine::read_whole_file(file, bytes, error, engine::AssetFolder::max_file_bytes)) {
        log.warning("No deployment settings in " + file.string() + " (" + error +
                    "): no remote settings, store links or tracking");
        return {};
    }
    // The view only borrows the bytes, which live until parse has returned; the result holds its
    // own strings and paths.
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file, log);
}

DeploymentSettings DeploymentSettings::load(const engine::AssetFolder& assets, engine::Log& log) {
    std::string text, error;
    if (!assets.read_text(file_name, text, error)) {
        log.warning("No deployment settings in " + assets.path_of(file_name).string() + " (" + error +
                    "): no remote settings, store links or tracking");
        return {};
    }
    // The full path goes along because parse takes the folder for relative class paths from it.
    return parse(text, assets.path_of(file_name), log);
}

DeploymentSettings DeploymentSettings::parse(std::string_view text, const std::filesystem::path& file,
                                             engine::Log& log) {
    DeploymentSettings d;
    std::vector<std::string> problems;
    // Writes into the list above, which therefore has to outlive it.
    engine::ContentErrors errors(problems, file.filename().string());
    const auto doc = engine::parse_content_json(text, errors);
    if (!doc || !doc->is_object()) {
        // Valid JSON such as [] can fail the object test without any problem being recorded, so
        // front() is used only when the list has an entry.
        const std::string why = problems.empty() ? "is not a JSON object" : "is not read (" + problems.front() + ")";
        log.warning(file.string() + " " + why + ": no remote settings, store links or tracking");
        return d;
    }
    // The file holds the tracking account: its messages say what was wanted, never what was found.
    engine::ContentFieldReader r(*doc, errors, {}, engine::Quote::kinds);
    read_remote_settings(r, d.remote_settings);
    read_store(r, d.store);
    read_tracking(r, d.tracking);
    read_java(r, file.parent_path(), d.java);
    // A problem may quote a key from the file: any byte, still one line.
    for (const auto& problem : problems) log.warning(engine::printable(problem, 400) + "; it is left out");
    return d;
}

#ifdef __ANDROID__
// On Android the store application's own address is returned. The reference points into this Store
// and must not outlive it; the text is empty when the file set none.
const std::string& DeploymentSettings::Store::update_here() const {
    return update_url;
}
const std::string& DeploymentSettings::Store::rating_here() const {
    return rating_url;
}
#else
// Builds for other platforms return the web page's address instead, under the same lifetime rule.
const std::string& DeploymentSettings::Store::update_here() const {
    return page_update_url;
}
const std::string& DeploymentSettings::Store::rating_here() const {
    return page_rating_url;
}
#endif

}  // namespace game

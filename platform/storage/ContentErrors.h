#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/storage/PrintableText.h"

namespace engine {

// Collects the mistakes found in one content file, each as
// "<where>: <field>: <what is wrong>", where <where> names the file and,
// where a file holds several things, the one at fault:
// "assets/levels/03.json: level 3", "sounds.json: sound \"beep\"".
class ContentErrors {
public:
    ContentErrors(std::vector<std::string>& out, std::string where) : out_(&out), where_(std::move(where)) {}

    // A field path of a file's own keys may hold any character: each
    // mistake stays one line.
    void add(std::string_view field, std::string_view what) {
        std::string line = where_;
        if (!field.empty()) line.append(": ").append(printable(field, 300));
        line.append(": ").append(printable(what));
        out_->push_back(std::move(line));
        ++count_;
    }

    std::size_t count() const { return count_; }
    const std::string& where() const { return where_; }

private:
    std::vector<std::string>* out_;
    std::string where_;
    std::size_t count_ = 0;
};

}  // namespace engine

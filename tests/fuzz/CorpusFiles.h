// The files of one fuzz corpus, read whole, for the tests that replay them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/AtomicFile.h"

struct CorpusFile {
    std::string name;
    std::vector<std::uint8_t> bytes;

    std::string_view text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

// Every regular file of tests/fuzz/<folder>, in name order. A file that cannot
// be read fails the calling test.
inline std::vector<CorpusFile> read_corpus(std::string_view folder) {
    const std::filesystem::path corpus = std::filesystem::path(BL_SOURCE_DIR) / "tests/fuzz" / folder;
    std::vector<CorpusFile> files;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (!entry.is_regular_file()) continue;
        CorpusFile file{entry.path().filename().string(), {}};
        std::string error;
        if (!engine::read_whole_file(entry.path(), file.bytes, error)) {
            ADD_FAILURE() << file.name << ": " << error;
            continue;
        }
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(), [](const CorpusFile& a, const CorpusFile& b) { return a.name < b.name; });
    return files;
}

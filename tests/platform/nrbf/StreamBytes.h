#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// Builds test streams field by field, so each fixture reads as the list of
// records and fields it holds.
class StreamBytes {
public:
    StreamBytes& u8(std::uint8_t v) {
        bytes_.push_back(v);
        return *this;
    }
    StreamBytes& raw(std::initializer_list<std::uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes);
        return *this;
    }
    StreamBytes& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // A length-prefixed string (7 bits of length a byte).
    StreamBytes& str(std::string_view text) {
        std::size_t n = text.size();
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            bytes_.push_back(n ? static_cast<std::uint8_t>(b | 0x80) : b);
        } while (n);
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    // SerializedStreamHeader: root id, header id -1, version 1.0.
    StreamBytes& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    // BinaryLibrary
    StreamBytes& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
    StreamBytes& reference(std::int32_t id) { return u8(9).i32(id); }
    StreamBytes& message_end() { return u8(11); }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    operator const std::vector<std::uint8_t>&() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

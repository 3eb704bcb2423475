/*
 * Builds the byte layout that ByteCursor reads, appending at the end of one vector. The caller
 * gets that vector itself through bytes(), so it can move the result out or patch it in place.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// Appends little-endian values and length-prefixed strings to a byte vector.
class ByteSink {
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void i32(std::int32_t value) { uint(4, static_cast<std::uint32_t>(value)); }
    void uint(std::size_t size, std::uint64_t value) {
        for (std::size_t i = 0; i < size; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void raw(std::span<const std::uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
    void raw(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
    void string(std::string_view text) {
        std::size_t length = text.size();
        // The high bit says that another length byte follows: 300 becomes 0xAC 0x02. Testing at
        // the end gives an empty string its single zero byte.
        do {
            std::uint8_t byte = length & 0x7Fu;
            length >>= 7;
            bytes_.push_back(length != 0 ? static_cast<std::uint8_t>(byte | 0x80u) : byte);
        } while (length != 0);
        raw(text);
    }

    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::nrbf

#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine::nrbf {

// Reads little-endian values from a byte span and never past its end: every
// read checks the bytes left first and reports false when they run out.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return bytes_.size() - offset_; }
    bool at_end() const { return offset_ == bytes_.size(); }

    bool read_u8(std::uint8_t& out);
    bool read_i32(std::int32_t& out);
    // `size` bytes (1 to 8) as a little-endian unsigned number.
    bool read_uint(std::size_t size, std::uint64_t& out);
    bool read_bytes(std::size_t count, std::span<const std::uint8_t>& out);
    // The length prefix of a string: 7 bits a byte, at most 5 bytes, at most
    // 2^31 - 1. Sets `bad_prefix` when the prefix itself is malformed.
    bool read_length_prefix(std::uint32_t& out, bool& bad_prefix);
    // A length-prefixed UTF-8 string; false when the prefix is malformed or
    // longer than the bytes left.
    bool read_string(std::string& out);

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace engine::nrbf

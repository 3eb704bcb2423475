/*
 * Decodes the basic stream values on top of one shared offset, which moves forward as bytes are
 * consumed. The larger reads are built from the smaller ones, so the bounds checks sit in the
 * lowest level.
 */
#include "platform/nrbf/ByteCursor.h"

namespace engine::nrbf {

bool ByteCursor::read_u8(std::uint8_t& out) {
    if (remaining() < 1) return false;
    out = bytes_[offset_++];
    return true;
}

bool ByteCursor::read_uint(std::size_t size, std::uint64_t& out) {
    if (size == 0 || size > 8 || remaining() < size) return false;
    out = 0;
    // Widened before the shift, which can reach 56 bits. Bytes 0x34 0x12 give 0x1234.
    for (std::size_t i = 0; i < size; ++i) out |= std::uint64_t{bytes_[offset_ + i]} << (8 * i);
    offset_ += size;
    return true;
}

bool ByteCursor::read_i32(std::int32_t& out) {
    std::uint64_t bits = 0;
    if (!read_uint(4, bits)) return false;
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    return true;
}

bool ByteCursor::read_bytes(std::size_t count, std::span<const std::uint8_t>& out) {
    if (remaining() < count) return false;
    // A view into the source bytes, not a copy, so it is valid just as long as they are.
    out = bytes_.subspan(offset_, count);
    offset_ += count;
    return true;
}

bool ByteCursor::read_length_prefix(std::uint32_t& out, bool& bad_prefix) {
    bad_prefix = false;
    std::uint64_t value = 0;
    for (int i = 0; i < 5; ++i) {
        std::uint8_t byte = 0;
        if (!read_u8(byte)) return false;
        // Low groups come first: 0xAC 0x02 is 44 + 2 * 128 = 300. Five groups hold 35 bits, hence
        // the wide type and the range test.
        value |= std::uint64_t{byte & 0x7Fu} << (7 * i);
        if ((byte & 0x80u) == 0) {
            if (value > 0x7FFFFFFFu) break;
            out = static_cast<std::uint32_t>(value);
            return true;
        }
    }
    bad_prefix = true;
    return false;
}

bool ByteCursor::read_string(std::string& out) {
    std::uint32_t length = 0;
    bool bad_prefix = false;
    if (!read_length_prefix(length, bad_prefix)) return false;
    std::span<const std::uint8_t> text;
    if (!read_bytes(length, text)) return false;
    out.assign(text.begin(), text.end());
    return true;
}

}  // namespace engine::nrbf

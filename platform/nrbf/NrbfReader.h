#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/nrbf/NrbfDocument.h"

namespace engine::nrbf {

// Reads one .NET binary stream (header, records, message end) into `out`.
// Bytes after the message end are ignored. On any fault — empty, truncated,
// an unknown or misplaced record, an absurd length, a duplicate id, a
// reference to an object the stream does not hold — returns false with a
// short description in `error`; `out` is then left unchanged.
//
// Safe on any input: every read is bounds-checked, every allocation is bounded
// by the bytes left (null runs stay runs, so each value kept took a byte of
// the stream), and nested records are limited to a small depth.
bool read_document(std::span<const std::uint8_t> bytes, Document& out, std::string& error);

}  // namespace engine::nrbf

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/nrbf/NrbfDocument.h"

namespace engine::nrbf {

// Writes `doc` as one .NET binary stream into `out`, laid out as .NET's
// binary formatter lays out the same graph:
// - the header, then each top-level object in document order, then the
//   message end;
// - each library record just before the first record that needs it;
// - the first object of a class as a class record with members and types
//   (the system variant for library 0), every later object of the same
//   class as a class record by id;
// - nested objects inside the value that holds them;
// - consecutive null array elements as one null run.
// Returns false with a description when the document is inconsistent (a
// nested object held twice or never, an unknown library, a value that does
// not fit its member's type); `out` then holds no usable stream.
bool write_document(const Document& doc, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace engine::nrbf

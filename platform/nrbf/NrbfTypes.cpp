/*
 * Answers three questions about a primitive type code: whether it may stand as a value, how many
 * bytes one value takes on the wire, and what to call it in messages. The functions are plain
 * switches that share no state, so they can be called in any order. The writer uses them to check
 * arrays, to choose between fixed and variable-length encoding and to word its errors.
 */
#include "platform/nrbf/NrbfTypes.h"

namespace engine::nrbf {

// Lists the accepted types one by one, so None, Null, String and a cast byte without an
// enumerator, such as 4, are all refused.
bool is_value_primitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
        case PrimitiveType::Double:
        case PrimitiveType::Int16:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
        case PrimitiveType::SByte:
        case PrimitiveType::Single:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            return true;
        default:
            return false;
    }
}

// None, Null and String give 0 too, so 0 alone does not mean a valid variable-length type;
// is_value_primitive tells them apart.
std::size_t fixed_size(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

const char* to_string(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::None:
            return "none";
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    // Reached only by a value outside the enum, such as a cast 4. Without a default label,
    // compilers can warn when a new enumerator has no name here.
    return "unknown";
}

}  // namespace engine::nrbf

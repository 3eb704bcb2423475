#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/NrbfTypes.h"

namespace engine::nrbf {

// The declared type of a class member or of the elements of a BinaryArray.
struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string class_name;                         // SystemClass and Class
    std::int32_t library_id = 0;                    // Class

    static MemberType primitive_of(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
    static MemberType primitive_array_of(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, 0}; }
    static MemberType system_class(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), 0};
    }

    bool operator==(const MemberType&) const = default;
};

// A class as its first record describes it: name, library and members.
// Every object of the class shares one layout, so a thousand small records
// that name the class by id never copy its member names a thousand times.
struct ClassLayout {
    std::string name;
    std::int32_t library_id = 0;  // 0: a system class, which needs no library record
    std::vector<std::string> member_names;
    std::vector<MemberType> member_types;

    std::optional<std::size_t> find(std::string_view member) const;
    bool operator==(const ClassLayout&) const = default;
};

enum class ValueKind : std::uint8_t {
    Null,       // ObjectNull
    NullRun,    // `run` null array elements (2 or more), however the stream spelled them
    Primitive,  // a raw primitive, or MemberPrimitiveTyped in an untyped slot
    Reference,  // MemberReference to the object `id`
    Inline,     // the object `id` is written right here, inside its holder
};

// One member value or array element.
struct Value {
    ValueKind kind = ValueKind::Null;
    PrimitiveType type = PrimitiveType::None;  // Primitive
    std::uint64_t bits = 0;                    // Primitive: the little-endian payload (floats as their bits)
    std::string text;                          // Primitive Char (its UTF-8 bytes) and Decimal (its digits)
    std::int32_t id = 0;                       // Reference and Inline
    std::uint32_t run = 0;                     // NullRun

    static Value null() { return {}; }
    // `count` null array elements: a Null for one, else a NullRun.
    static Value nulls(std::uint32_t count);
    static Value int32(std::int32_t v);
    static Value boolean(bool v);
    static Value reference(std::int32_t target);
    static Value inline_object(std::int32_t nested);

    std::optional<std::int32_t> as_int32() const;
    bool is_null() const { return kind == ValueKind::Null || kind == ValueKind::NullRun; }
    // How many array elements this value stands for.
    std::size_t span() const { return kind == ValueKind::NullRun ? run : 1; }

    bool operator==(const Value&) const = default;
};

enum class ObjectKind : std::uint8_t {
    Class,           // a class record: by id, or with members and types (system or not)
    String,          // BinaryObjectString
    PrimitiveArray,  // ArraySinglePrimitive
    Array,           // ArraySingleObject, ArraySingleString or BinaryArray
};

// One object of the graph. Which fields count depends on `kind`.
struct Object {
    std::int32_t id = 0;
    ObjectKind kind = ObjectKind::Class;
    // Written inside another record (a member value or an array element)
    // rather than at the top level of the stream.
    bool nested = false;

    // Class: one value per member of `layout`, in layout order.
    // Array: the elements in order, consecutive nulls kept as one Null or
    // NullRun value, so an array of a million nulls is one value here as it
    // is a few bytes in the stream; `length` counts the elements.
    std::shared_ptr<const ClassLayout> layout;
    std::vector<Value> values;

    // String
    std::string text;

    // Array and PrimitiveArray: the number of elements.
    std::int32_t length = 0;

    // PrimitiveArray: `length` elements of `element_type`, kept as their wire
    // bytes so that a large array costs no more memory than the stream.
    PrimitiveType element_type = PrimitiveType::None;
    std::vector<std::uint8_t> raw;

    // Array
    RecordType array_record = RecordType::ArraySingleObject;
    BinaryArrayType array_shape = BinaryArrayType::Single;  // BinaryArray only
    std::vector<std::int32_t> lengths;                      // BinaryArray only
    std::vector<std::int32_t> lower_bounds;                 // BinaryArray offset shapes only
    MemberType element;                                     // BinaryArray only

    static Object class_object(std::int32_t id, std::shared_ptr<const ClassLayout> layout, std::vector<Value> values);

    bool is_class(std::string_view name) const;
    // The value of the member `name` of a class object, or null when absent.
    const Value* member(std::string_view name) const;
    const MemberType* member_type(std::string_view name) const;
    // Element `index` of a fixed-size primitive array, zero-extended.
    std::optional<std::uint64_t> element_bits(std::size_t index) const;

    // Layouts compare by content, not by which object shares them.
    friend bool operator==(const Object& a, const Object& b);
};

struct Library {
    std::int32_t id = 0;
    std::string name;

    bool operator==(const Library&) const = default;
};

// A whole stream: the header's root id and every object, in the order their
// records begin in the stream. Libraries are a table; a writer emits each
// one just before the first record that needs it.
struct Document {
    std::int32_t root_id = 1;
    std::int32_t header_id = -1;
    std::vector<Library> libraries;
    std::vector<Object> objects;

    const Object* find(std::int32_t id) const;
    const Library* find_library(std::int32_t id) const;
    const Object* root() const { return find(root_id); }

    bool operator==(const Document&) const = default;
};

}  // namespace engine::nrbf

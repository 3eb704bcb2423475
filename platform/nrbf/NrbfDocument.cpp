/*
 * Builds values, looks things up and compares objects in the graph. Values and objects are tagged
 * by kind, so a factory sets the kind along with the fields that go with it, and typed accessors
 * check the kind before they read. A class member is found through the layout: the index of its
 * name is also the index of its value and of its declared type. A failed lookup gives null or an
 * empty optional.
 */
#include "platform/nrbf/NrbfDocument.h"

namespace engine::nrbf {

std::optional<std::size_t> ClassLayout::find(std::string_view member) const {
    for (std::size_t i = 0; i < member_names.size(); ++i) {
        if (member_names[i] == member) return i;
    }
    return std::nullopt;
}

Value Value::nulls(std::uint32_t count) {
    Value value;
    // A single null keeps the default kind, so equal null sequences also compare equal as values.
    if (count > 1) {
        value.kind = ValueKind::NullRun;
        value.run = count;
    }
    return value;
}

Value Value::int32(std::int32_t v) {
    Value value;
    value.kind = ValueKind::Primitive;
    value.type = PrimitiveType::Int32;
    // Going through the unsigned type zero-extends: -1 is stored as 0xFFFFFFFF with the upper half
    // clear, the same bits the reader produces.
    value.bits = static_cast<std::uint32_t>(v);
    return value;
}

Value Value::boolean(bool v) {
    Value value;
    value.kind = ValueKind::Primitive;
    value.type = PrimitiveType::Boolean;
    value.bits = v ? 1 : 0;
    return value;
}

Value Value::reference(std::int32_t target) {
    Value value;
    value.kind = ValueKind::Reference;
    value.id = target;
    return value;
}

Value Value::inline_object(std::int32_t nested) {
    Value value;
    value.kind = ValueKind::Inline;
    value.id = nested;
    return value;
}

std::optional<std::int32_t> Value::as_int32() const {
    if (kind != ValueKind::Primitive || type != PrimitiveType::Int32) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

Object Object::class_object(std::int32_t id, std::shared_ptr<const ClassLayout> layout, std::vector<Value> values) {
    Object object;
    object.id = id;
    object.kind = ObjectKind::Class;
    object.layout = std::move(layout);
    object.values = std::move(values);
    return object;
}

bool Object::is_class(std::string_view name) const {
    return kind == ObjectKind::Class && layout && layout->name == name;
}

const Value* Object::member(std::string_view name) const {
    if (kind != ObjectKind::Class || !layout) return nullptr;
    std::optional<std::size_t> index = layout->find(name);
    // class_object() does not compare the number of values with the layout, so the index is
    // checked here too.
    if (!index || *index >= values.size()) return nullptr;
    return &values[*index];
}

const MemberType* Object::member_type(std::string_view name) const {
    if (kind != ObjectKind::Class || !layout) return nullptr;
    std::optional<std::size_t> index = layout->find(name);
    if (!index || *index >= layout->member_types.size()) return nullptr;
    return &layout->member_types[*index];
}

std::optional<std::uint64_t> Object::element_bits(std::size_t index) const {
    const std::size_t size = fixed_size(element_type);
    if (kind != ObjectKind::PrimitiveArray || size == 0 || length < 0) return std::nullopt;
    // The stored bytes are checked as well as `length`: element 1 of a 4-byte type needs 8 bytes
    // in `raw`.
    if (index >= static_cast<std::size_t>(length) || (index + 1) * size > raw.size()) return std::nullopt;
    std::uint64_t bits = 0;
    // No sign extension happens, so a 4-byte -1 comes back as 0xFFFFFFFF and the caller must
    // narrow it.
    for (std::size_t i = 0; i < size; ++i) bits |= std::uint64_t{raw[index * size + i]} << (8 * i);
    return bits;
}

bool operator==(const Object& a, const Object& b) {
    // Objects that share a layout skip the content comparison. Two missing layouts are equal, but
    // a missing one differs from a present one.
    const bool same_layout = a.layout == b.layout || (a.layout && b.layout && *a.layout == *b.layout);
    return same_layout && a.id == b.id && a.kind == b.kind && a.nested == b.nested && a.values == b.values &&
           a.text == b.text && a.element_type == b.element_type && a.length == b.length && a.raw == b.raw &&
           a.array_record == b.array_record && a.array_shape == b.array_shape && a.lengths == b.lengths &&
           a.lower_bounds == b.lower_bounds && a.element == b.element;
}

// A linear scan. The pointer goes into `objects` and is invalid once that vector reallocates.
const Object* Document::find(std::int32_t id) const {
    for (const Object& object : objects) {
        if (object.id == id) return &object;
    }
    return nullptr;
}

const Library* Document::find_library(std::int32_t id) const {
    for (const Library& library : libraries) {
        if (library.id == id) return &library;
    }
    return nullptr;
}

}  // namespace engine::nrbf

/*
 * Serializes a Document into the record stream of .NET's binary formatter. The Emitter indexes
 * objects and libraries by id, then writes each top-level object, and an inline value leads from
 * write_value back into write_object, so nested objects land inside their holder. What has been
 * written so far decides whether a library or a full class layout still has to go out, so the
 * order of calls shapes the result. The first failure sets the message and unwinds as false.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/nrbf/ByteSink.h"

namespace engine::nrbf {
namespace {

// Top-level objects are at depth 0 and each inline level adds one, so depth 32 is accepted and 33
// fails. This bounds the recursion from write_object through write_value and back.
constexpr int max_depth = 32;

bool has_offsets(BinaryArrayType shape) {
    return shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
           shape == BinaryArrayType::RectangularOffset;
}

class Emitter {
public:
    // Keeps a reference, and the maps below keep pointers into the document, so it must outlive
    // the emitter and stay unchanged while it runs.
    explicit Emitter(const Document& doc) : doc_(doc) {}

    bool run(std::vector<std::uint8_t>& out);
    const std::string& error() const { return error_; }

private:
    bool fail(std::string what) {
        if (error_.empty()) error_ = std::move(what);
        return false;
    }

    bool write_object(const Object& object, int depth);
    bool write_class(const Object& object, int depth);
    bool write_class_header(const Object& object);
    bool write_primitive_array(const Object& object);
    bool write_array(const Object& object, int depth);
    bool write_elements(const Object& object, const MemberType& type, int depth);
    bool write_value(const MemberType& type, const Value& value, int depth);
    bool write_primitive(const Value& value);
    void write_null_run(std::size_t count);
    bool write_member_type_infos(const ClassLayout& layout);
    void write_additional_info(const MemberType& type);
    bool need_library(std::int32_t id);
    bool need_member_type_libraries(const MemberType& type);

    const Document& doc_;
    ByteSink out_;
    std::string error_;
    std::unordered_map<std::int32_t, const Object*> by_id_;
    std::unordered_map<std::int32_t, const Library*> libraries_;
    std::unordered_set<std::int32_t> written_objects_;
    std::unordered_set<std::int32_t> written_libraries_;
    // Layouts written in full so far, by class name, with the id of the
    // object that carried them.
    std::unordered_multimap<std::string, std::pair<const ClassLayout*, std::int32_t>> written_layouts_;
};

bool Emitter::run(std::vector<std::uint8_t>& out) {
    for (const Object& object : doc_.objects) {
        if (!by_id_.emplace(object.id, &object).second) return fail("duplicate object id " + std::to_string(object.id));
    }
    for (const Library& library : doc_.libraries) libraries_.emplace(library.id, &library);
    out_.u8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    out_.i32(doc_.root_id);
    out_.i32(doc_.header_id);
    out_.i32(1);
    out_.i32(0);
    for (const Object& object : doc_.objects) {
        if (!object.nested && !write_object(object, 0)) return false;
    }
    // Top-level objects were all written above, so what this finds is a nested object that no
    // written value led to, including nested objects that hold just each other.
    for (const Object& object : doc_.objects) {
        if (!written_objects_.contains(object.id))
            return fail("nested object " + std::to_string(object.id) + " is held by no value");
    }
    out_.u8(static_cast<std::uint8_t>(RecordType::MessageEnd));
    out = std::move(out_.bytes());
    return true;
}

bool Emitter::write_object(const Object& object, int depth) {
    if (depth > max_depth) return fail("objects nested too deeply");
    // Marking the object before its contents also stops a cycle: if nested objects 2 and 3 hold
    // each other inline, coming back to 2 fails here instead of recursing.
    if (!written_objects_.insert(object.id).second)
        return fail("object " + std::to_string(object.id) + " written twice");
    switch (object.kind) {
        case ObjectKind::Class:
            return write_class(object, depth);
        case ObjectKind::String:
            out_.u8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            out_.i32(object.id);
            out_.string(object.text);
            return true;
        case ObjectKind::PrimitiveArray:
            return write_primitive_array(object);
        case ObjectKind::Array:
            return write_array(object, depth);
    }
    return fail("object of unknown kind");
}

bool Emitter::write_class(const Object& object, int depth) {
    if (!object.layout) return fail("class object " + std::to_string(object.id) + " has no layout");
    const ClassLayout& layout = *object.layout;
    if (layout.member_names.size() != layout.member_types.size() || layout.member_types.size() != object.values.size())
        return fail("class object " + std::to_string(object.id) + " does not match its layout");
    // The header registers the layout before any value is written, so an inline member of the same
    // class can already name this object's id.
    if (!write_class_header(object)) return false;
    for (std::size_t i = 0; i < object.values.size(); ++i) {
        if (!write_value(layout.member_types[i], object.values[i], depth)) return false;
    }
    return true;
}

// Picks the short or the full form of the class record. Candidates are found by name and then
// compared in full, because one name may come with different members or types, and each such
// variant gets a full record. If object 1 carried the layout, object 7 with an equal one is
// written as just ClassWithId, 7, 1.
bool Emitter::write_class_header(const Object& object) {
    const ClassLayout& layout = *object.layout;
    const auto [first, last] = written_layouts_.equal_range(layout.name);
    for (auto it = first; it != last; ++it) {
        const auto [written, first_id] = it->second;
        if (*written == layout) {
            out_.u8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            out_.i32(object.id);
            out_.i32(first_id);
            return true;
        }
    }
    const bool system = layout.library_id == 0;
    // Library records must come out before this record's tag byte, as they are records of their
    // own and cannot stand among its fields.
    if (!system && !need_library(layout.library_id)) return false;
    for (const MemberType& type : layout.member_types) {
        if (!need_member_type_libraries(type)) return false;
    }
    out_.u8(static_cast<std::uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                             : RecordType::ClassWithMembersAndTypes));
    out_.i32(object.id);
    out_.string(layout.name);
    out_.i32(static_cast<std::int32_t>(layout.member_names.size()));
    for (const std::string& name : layout.member_names) out_.string(name);
    if (!write_member_type_infos(layout)) return false;
    if (!system) out_.i32(layout.library_id);
    written_layouts_.emplace(layout.name, std::pair(&layout, object.id));
    return true;
}

// The type bytes of all members come first and their extra data follows in the same member order.
// An Int32 member and a String member give 0, 1 and then 8, the primitive type of the first.
bool Emitter::write_member_type_infos(const ClassLayout& layout) {
    for (const MemberType& type : layout.member_types) out_.u8(static_cast<std::uint8_t>(type.binary));
    for (const MemberType& type : layout.member_types) write_additional_info(type);
    return true;
}

void Emitter::write_additional_info(const MemberType& type) {
    switch (type.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            out_.u8(static_cast<std::uint8_t>(type.primitive));
            break;
        case BinaryType::SystemClass:
            out_.string(type.class_name);
            break;
        case BinaryType::Class:
            out_.string(type.class_name);
            out_.i32(type.library_id);
            break;
        default:
            break;
    }
}

// Writes the library record on the first request for an id and nothing afterwards. Because it may
// write a whole record, call it just between records.
bool Emitter::need_library(std::int32_t id) {
    if (written_libraries_.contains(id)) return true;
    auto found = libraries_.find(id);
    if (found == libraries_.end()) return fail("unknown library " + std::to_string(id));
    const Library* library = found->second;
    out_.u8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    out_.i32(library->id);
    out_.string(library->name);
    written_libraries_.insert(id);
    return true;
}

bool Emitter::need_member_type_libraries(const MemberType& type) {
    return type.binary != BinaryType::Class || need_library(type.library_id);
}

bool Emitter::write_primitive_array(const Object& object) {
    const std::size_t size = fixed_size(object.element_type);
    // For fixed-size types the byte count must match the length: an Int32 array of length 3 needs
    // 12 raw bytes. The bytes are already in wire form and go out as they are.
    if (!is_value_primitive(object.element_type) || object.length < 0 ||
        (size > 0 && object.raw.size() != size * static_cast<std::size_t>(object.length)))
        return fail("primitive array " + std::to_string(object.id) + " does not match its length");
    out_.u8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
    out_.i32(object.id);
    out_.i32(object.length);
    out_.u8(static_cast<std::uint8_t>(object.element_type));
    out_.raw(object.raw);
    return true;
}

bool Emitter::write_array(const Object& object, int depth) {
    std::uint64_t elements = 0;
    // A null run counts for its whole span, so a reference, a run of 3 and a single null make 5
    // elements.
    for (const Value& value : object.values) elements += value.span();
    if (object.length < 0 || elements != static_cast<std::uint64_t>(object.length))
        return fail("array " + std::to_string(object.id) + " does not match its length");
    switch (object.array_record) {
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            out_.u8(static_cast<std::uint8_t>(object.array_record));
            out_.i32(object.id);
            out_.i32(object.length);
            const BinaryType binary =
                object.array_record == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            return write_elements(object, MemberType{binary, PrimitiveType::None, {}, 0}, depth);
        }
        case RecordType::BinaryArray:
            break;
        default:
            return fail("array " + std::to_string(object.id) + " has no array record type");
    }
    std::uint64_t product = 1;
    // Lengths 2 and 3 need 6 elements. An empty list would leave the product at 1, hence the
    // separate test for it below.
    for (std::int32_t length : object.lengths) product *= static_cast<std::uint64_t>(length < 0 ? 0 : length);
    if (object.lengths.empty() || product != elements ||
        (has_offsets(object.array_shape) && object.lower_bounds.size() != object.lengths.size()))
        return fail("array " + std::to_string(object.id) + " does not match its lengths");
    if (!need_member_type_libraries(object.element)) return false;
    out_.u8(static_cast<std::uint8_t>(RecordType::BinaryArray));
    out_.i32(object.id);
    out_.u8(static_cast<std::uint8_t>(object.array_shape));
    out_.i32(static_cast<std::int32_t>(object.lengths.size()));
    for (std::int32_t length : object.lengths) out_.i32(length);
    if (has_offsets(object.array_shape)) {
        for (std::int32_t bound : object.lower_bounds) out_.i32(bound);
    }
    out_.u8(static_cast<std::uint8_t>(object.element.binary));
    write_additional_info(object.element);
    return write_elements(object, object.element, depth);
}

// Holds back nulls until a non-null element or the end arrives, so neighbouring Null and NullRun
// values join in one record. A Null, a run of 3 and a reference become ObjectNullMultiple256 with
// 4, then the MemberReference. For primitive elements nulls are not held back, and write_value
// rejects them.
bool Emitter::write_elements(const Object& object, const MemberType& type, int depth) {
    std::size_t nulls = 0;
    for (const Value& value : object.values) {
        if (type.binary != BinaryType::Primitive && value.is_null()) {
            nulls += value.span();
            continue;
        }
        write_null_run(nulls);
        nulls = 0;
        if (!write_value(type, value, depth)) return false;
    }
    write_null_run(nulls);
    return true;
}

void Emitter::write_null_run(std::size_t count) {
    if (count == 0) return;
    if (count == 1) {
        out_.u8(static_cast<std::uint8_t>(RecordType::ObjectNull));
    } else if (count < 256) {
        // One byte holds counts up to 255; from 256 on the count takes four bytes. It fits an
        // int32 because write_array has matched the sum of all spans to the array's length.
        out_.u8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
        out_.u8(static_cast<std::uint8_t>(count));
    } else {
        out_.u8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
        out_.i32(static_cast<std::int32_t>(count));
    }
}

bool Emitter::write_value(const MemberType& type, const Value& value, int depth) {
    // A primitive slot gets the bare payload with no tag, since the class or array header already
    // gave its type. The value's type must therefore match exactly, and null is not possible.
    if (type.binary == BinaryType::Primitive) {
        if (value.kind != ValueKind::Primitive || value.type != type.primitive)
            return fail(std::string("a ") + to_string(type.primitive) + " member holds another value");
        return write_primitive(value);
    }
    switch (value.kind) {
        case ValueKind::Null:
            out_.u8(static_cast<std::uint8_t>(RecordType::ObjectNull));
            return true;
        case ValueKind::NullRun:
            return fail("a null run outside an array");
        case ValueKind::Reference:
            out_.u8(static_cast<std::uint8_t>(RecordType::MemberReference));
            out_.i32(value.id);
            return true;
        case ValueKind::Primitive:
            // An untyped slot says nothing about the payload, so the type byte goes with it: an
            // Int32 is tag 8, type 8 and its four bytes.
            out_.u8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
            out_.u8(static_cast<std::uint8_t>(value.type));
            return write_primitive(value);
        case ValueKind::Inline:
            break;
    }
    auto found = by_id_.find(value.id);
    // A top-level object may not be held inline, because run writes it at the top level as well.
    if (found == by_id_.end() || !found->second->nested)
        return fail("value holds " + std::to_string(value.id) + ", which is no nested object");
    return write_object(*found->second, depth + 1);
}

bool Emitter::write_primitive(const Value& value) {
    if (const std::size_t size = fixed_size(value.type); size > 0) {
        out_.uint(size, value.bits);
        return true;
    }
    if (value.type == PrimitiveType::Decimal) {
        out_.string(value.text);
        return true;
    }
    // A UTF-8 character takes one to four bytes and goes out without a length prefix, unlike
    // Decimal.
    if (value.type == PrimitiveType::Char && !value.text.empty() && value.text.size() <= 4) {
        out_.raw(value.text);
        return true;
    }
    return fail(std::string("cannot write a primitive of type ") + to_string(value.type));
}

}  // namespace

// On failure `out` keeps its earlier content, and on success `error` is left alone.
bool write_document(const Document& doc, std::vector<std::uint8_t>& out, std::string& error) {
    Emitter emitter(doc);
    if (emitter.run(out)) return true;
    error = emitter.error();
    return false;
}

}  // namespace engine::nrbf

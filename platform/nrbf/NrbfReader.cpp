/*
 * Parses a .NET binary serialization stream into a Document in one forward pass. The header comes
 * first, then top-level records until the message end; a value that contains a record calls back
 * into the same object readers, one level deeper. Objects are stored flat in one list, and holders
 * refer to nested ones by id. Tables of object ids, library ids and class layouts grow along the
 * way, so a class or library must appear before a record uses it, while object references may
 * point forward and are checked at the end. The first error stops the parse.
 */
#include "platform/nrbf/NrbfReader.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/nrbf/ByteCursor.h"

namespace engine::nrbf {
namespace {

// Records nested inside member values deeper than this are refused; .NET
// writes only structs and strings inline, a level or two deep.
constexpr int max_depth = 32;
// .NET arrays have at most 32 dimensions and 2^31 - 1 elements.
constexpr std::int32_t max_rank = 32;
constexpr std::uint64_t max_elements = 0x7FFFFFFF;

// Separates records that define an object from nulls, references, libraries and stream markers.
// Both the top-level loop and the value reader use it before calling read_object(). Class records
// without member types count as objects here so that read_object() can refuse them with a specific
// message.
bool is_object_record(RecordType type) {
    switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
    }
}

// Bytes of one UTF-8 character by its first byte; 0 when it cannot start one.
std::size_t utf8_length(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could start only overlong forms, and leads above 0xF4 would pass the last
    // Unicode code point, so both ranges fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Holds the state of one parse and is meant for a single run(), which moves the finished document
// out. The read methods return false on failure after recording a message, so callers just pass
// the false on.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes), in_(bytes) {}

    bool run(Document& out);
    const std::string& error() const { return error_; }

private:
    // A member value or array element: one value, or a run of nulls.
    struct Slot {
        Value value;
        std::uint32_t nulls = 0;  // > 0: a run of this many null elements
    };

    bool fail(std::string what);
    bool truncated() { return fail("stream ends early"); }

    bool read_header();
    bool read_library();
    bool read_object(RecordType type, bool nested, int depth, std::int32_t& id);
    bool begin_object(std::int32_t id, ObjectKind kind, bool nested, std::size_t& index);
    bool read_class_with_id(bool nested, int depth, std::int32_t& id);
    bool read_class_with_types(bool system, bool nested, int depth, std::int32_t& id);
    bool read_member_types(ClassLayout& layout, std::size_t count);
    bool read_class_values(std::shared_ptr<const ClassLayout> layout, std::size_t index, int depth);
    bool read_additional_info(MemberType& type);
    bool read_string_object(bool nested, std::int32_t& id);
    bool read_primitive_array(bool nested, std::int32_t& id);
    bool read_object_array(RecordType type, bool nested, int depth, std::int32_t& id);
    bool read_binary_array(bool nested, int depth, std::int32_t& id);
    bool read_elements(std::size_t count, const MemberType& type, int depth, std::vector<Value>& values);
    bool read_slot(const MemberType& type, bool allow_null_runs, int depth, Slot& slot);
    bool read_record_slot(bool allow_null_runs, int depth, Slot& slot);
    bool read_primitive(PrimitiveType type, Value& value);
    bool read_primitive_type(PrimitiveType& type);
    bool read_binary_type(BinaryType& type);
    bool read_string(std::string& text);
    bool read_count(std::int32_t& count, const char* what);
    bool check_graph();

    // Kept beside the cursor so that read_primitive_array() can copy a range the cursor has
    // already passed.
    std::span<const std::uint8_t> bytes_;
    ByteCursor in_;
    Document doc_;
    std::string error_;
    // Ids of the objects begun so far. It catches duplicates at once and lets check_graph() test
    // references without searching the object list.
    std::unordered_set<std::int32_t> object_ids_;
    std::unordered_set<std::int32_t> library_ids_;
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> layouts_;  // by the id of their record
};

bool Parser::fail(std::string what) {
    // The first message wins, so a caller that fails again on the way out cannot replace the
    // precise cause. The offset is where the cursor stands now, which may be just after the
    // offending bytes.
    if (error_.empty()) error_ = std::move(what) + " at byte " + std::to_string(in_.offset());
    return false;
}

bool Parser::run(Document& out) {
    if (in_.at_end()) {
        error_ = "empty stream";
        return false;
    }
    if (!read_header()) return false;
    while (true) {
        std::uint8_t tag = 0;
        if (!in_.read_u8(tag)) return fail("stream ends before its message end");
        const auto type = static_cast<RecordType>(tag);
        // A stream counts as complete only when this record is found. Bytes after it are not
        // examined.
        if (type == RecordType::MessageEnd) break;
        if (type == RecordType::BinaryLibrary) {
            if (!read_library()) return false;
            continue;
        }
        if (!is_object_record(type)) return fail("unexpected record type " + std::to_string(tag));
        std::int32_t id = 0;
        if (!read_object(type, false, 0, id)) return false;
    }
    // References can point to objects that come later, so they can be checked only once all
    // records are in.
    if (!check_graph()) return false;
    // The caller's document is left alone until the whole stream has been accepted.
    out = std::move(doc_);
    return true;
}

bool Parser::read_header() {
    std::uint8_t tag = 0;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (!in_.read_u8(tag)) return truncated();
    if (tag != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
        return fail("stream does not begin with a serialization header");
    if (!in_.read_i32(doc_.root_id) || !in_.read_i32(doc_.header_id) || !in_.read_i32(major) || !in_.read_i32(minor))
        return truncated();
    if (major != 1 || minor != 0)
        return fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
    // begin_object() refuses id 0, so such a root could not be found. Negative ids are accepted.
    if (doc_.root_id == 0) return fail("header names no root object");
    return true;
}

// Libraries are accepted between top-level records and also just before a value, where
// read_record_slot() calls this. The id must be registered before a class or member type names it.
bool Parser::read_library() {
    Library library;
    if (!in_.read_i32(library.id)) return truncated();
    if (!read_string(library.name)) return false;
    if (!library_ids_.insert(library.id).second) return fail("duplicate library id " + std::to_string(library.id));
    doc_.libraries.push_back(std::move(library));
    return true;
}

bool Parser::read_object(RecordType type, bool nested, int depth, std::int32_t& id) {
    // Top-level records have depth 0 and each nesting adds one, so depth 32 is still read and 33
    // is refused. This bounds the recursion, which hostile or damaged input could otherwise drive
    // until the stack runs out.
    if (depth > max_depth) return fail("records nested too deeply");
    switch (type) {
        case RecordType::ClassWithId:
            return read_class_with_id(nested, depth, id);
        case RecordType::SystemClassWithMembersAndTypes:
            return read_class_with_types(true, nested, depth, id);
        case RecordType::ClassWithMembersAndTypes:
            return read_class_with_types(false, nested, depth, id);
        // Without declared types there is no telling how many bytes a raw member value takes, so
        // the rest of the record could not be read.
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
            return fail("class record without member types");
        case RecordType::BinaryObjectString:
            return read_string_object(nested, id);
        case RecordType::ArraySinglePrimitive:
            return read_primitive_array(nested, id);
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return read_object_array(type, nested, depth, id);
        case RecordType::BinaryArray:
            return read_binary_array(nested, depth, id);
        default:
            return fail("unexpected record type " + std::to_string(static_cast<int>(type)));
    }
}

bool Parser::begin_object(std::int32_t id, ObjectKind kind, bool nested, std::size_t& index) {
    if (id == 0) return fail("object id 0");
    if (!object_ids_.insert(id).second) return fail("duplicate object id " + std::to_string(id));
    // The slot is taken now so that objects stay in the order their records
    // begin, each holder before the records nested in it.
    index = doc_.objects.size();
    // This reference must not be kept while nested records are read, since another emplace_back()
    // may move the objects. Callers get an index instead.
    Object& object = doc_.objects.emplace_back();
    object.id = id;
    object.kind = kind;
    object.nested = nested;
    return true;
}

bool Parser::read_class_with_id(bool nested, int depth, std::int32_t& id) {
    std::int32_t metadata_id = 0;
    if (!in_.read_i32(id) || !in_.read_i32(metadata_id)) return truncated();
    // This short record carries no member names or types; it names an earlier class record by that
    // record's object id and reuses its layout.
    auto found = layouts_.find(metadata_id);
    if (found == layouts_.end()) return fail("class record refers to unknown class " + std::to_string(metadata_id));
    std::shared_ptr<const ClassLayout> layout = found->second;
    std::size_t index = 0;
    if (!begin_object(id, ObjectKind::Class, nested, index)) return false;
    // Registered under this object's id as well, so a later record may name either one. It happens
    // before the values are read because a record nested in them may already refer to this id.
    layouts_[id] = layout;
    return read_class_values(std::move(layout), index, depth);
}

bool Parser::read_class_with_types(bool system, bool nested, int depth, std::int32_t& id) {
    auto layout = std::make_shared<ClassLayout>();
    std::int32_t count = 0;
    if (!in_.read_i32(id)) return truncated();
    if (!read_string(layout->name) || !read_count(count, "member count")) return false;
    // Each member name takes at least its length byte.
    if (static_cast<std::size_t>(count) > in_.remaining()) return truncated();
    layout->member_names.resize(static_cast<std::size_t>(count));
    for (std::string& name : layout->member_names) {
        if (!read_string(name)) return false;
    }
    if (!read_member_types(*layout, static_cast<std::size_t>(count))) return false;
    // The library id comes after the member types. A system class has none in the stream and keeps
    // the default 0.
    if (!system) {
        if (!in_.read_i32(layout->library_id)) return truncated();
        if (!library_ids_.contains(layout->library_id))
            return fail("class record names unknown library " + std::to_string(layout->library_id));
    }
    std::size_t index = 0;
    if (!begin_object(id, ObjectKind::Class, nested, index)) return false;
    // The layout must be known before its values are read: a member may hold an inline object of
    // the same class, written as a short record that names this id.
    layouts_[id] = layout;
    return read_class_values(std::move(layout), index, depth);
}

bool Parser::read_member_types(ClassLayout& layout, std::size_t count) {
    if (count > in_.remaining()) return truncated();
    layout.member_types.resize(count);
    // The stream holds all the type tags first and the extra details afterwards, so two passes are
    // needed. For members Primitive, String, Primitive there are three tags, then two primitive
    // type bytes; the String adds nothing.
    for (MemberType& type : layout.member_types) {
        if (!read_binary_type(type.binary)) return false;
    }
    for (MemberType& type : layout.member_types) {
        if (!read_additional_info(type)) return false;
    }
    return true;
}

bool Parser::read_additional_info(MemberType& type) {
    switch (type.binary) {
        case BinaryType::Primitive:
        // For an array member the detail is the type of its elements, stored in the same field.
        case BinaryType::PrimitiveArray:
            return read_primitive_type(type.primitive);
        case BinaryType::SystemClass:
            return read_string(type.class_name);
        case BinaryType::Class:
            if (!read_string(type.class_name)) return false;
            if (!in_.read_i32(type.library_id)) return truncated();
            if (!library_ids_.contains(type.library_id))
                return fail("member type names unknown library " + std::to_string(type.library_id));
            return true;
        // The remaining types are fully described by their tag, so no bytes are consumed.
        default:
            return true;
    }
}

bool Parser::read_class_values(std::shared_ptr<const ClassLayout> layout, std::size_t index, int depth) {
    // Each value takes at least one byte.
    if (layout->member_types.size() > in_.remaining()) return truncated();
    std::vector<Value> values;
    values.reserve(layout->member_types.size());
    for (const MemberType& type : layout->member_types) {
        Slot slot;
        // Null runs are refused here because each member needs a value of its own to keep `values`
        // in step with the layout.
        if (!read_slot(type, false, depth, slot)) return false;
        values.push_back(std::move(slot.value));
    }
    // Looked up by index after the loop, since reading nested objects may have moved the list. If
    // a value fails, the half-filled object is dropped with the whole parse.
    doc_.objects[index].layout = std::move(layout);
    doc_.objects[index].values = std::move(values);
    return true;
}

bool Parser::read_string_object(bool nested, std::int32_t& id) {
    std::string text;
    if (!in_.read_i32(id)) return truncated();
    if (!read_string(text)) return false;
    // The text holds no nested records, so taking the slot this late still keeps the objects in
    // stream order.
    std::size_t index = 0;
    if (!begin_object(id, ObjectKind::String, nested, index)) return false;
    doc_.objects[index].text = std::move(text);
    return true;
}

bool Parser::read_primitive_array(bool nested, std::int32_t& id) {
    std::int32_t length = 0;
    PrimitiveType type = PrimitiveType::None;
    if (!in_.read_i32(id)) return truncated();
    if (!read_count(length, "array length") || !read_primitive_type(type)) return false;
    const std::size_t size = fixed_size(type);
    const std::size_t start = in_.offset();
    if (size > 0) {
        std::span<const std::uint8_t> elements;
        // The product is formed in 64 bits, where a 31-bit length times a small element size
        // cannot overflow. After this test the read below has enough bytes.
        if (static_cast<std::uint64_t>(length) * size > in_.remaining()) return truncated();
        in_.read_bytes(static_cast<std::size_t>(length) * size, elements);
    } else {
        // Char and Decimal elements vary in size; each takes at least a byte.
        if (static_cast<std::size_t>(length) > in_.remaining()) return truncated();
        // The elements are decoded just to validate them and find where the array ends; one
        // scratch value is reused and its content discarded.
        Value element;
        for (std::int32_t i = 0; i < length; ++i) {
            if (!read_primitive(type, element)) return false;
        }
    }
    std::size_t index = 0;
    if (!begin_object(id, ObjectKind::PrimitiveArray, nested, index)) return false;
    Object& object = doc_.objects[index];
    object.element_type = type;
    object.length = length;
    // The range from `start` to the cursor covers both branches, so variable-size elements are
    // kept in their wire form too. Three 4-byte elements give 12 bytes.
    object.raw.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(start),
                      bytes_.begin() + static_cast<std::ptrdiff_t>(in_.offset()));
    return true;
}

bool Parser::read_object_array(RecordType type, bool nested, int depth, std::int32_t& id) {
    std::int32_t length = 0;
    if (!in_.read_i32(id)) return truncated();
    if (!read_count(length, "array length")) return false;
    std::size_t index = 0;
    if (!begin_object(id, ObjectKind::Array, nested, index)) return false;
    doc_.objects[index].array_record = type;
    doc_.objects[index].length = length;
    // These records do not store an element type, so one is made up from the record type. Both
    // choices send read_slot() down the record path, where null runs are allowed.
    const MemberType element{
        type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object, PrimitiveType::None, {}, 0};
    std::vector<Value> values;
    if (!read_elements(static_cast<std::size_t>(length), element, depth, values)) return false;
    doc_.objects[index].values = std::move(values);
    return true;
}

bool Parser::read_binary_array(bool nested, int depth, std::int32_t& id) {
    std::uint8_t shape = 0;
    std::int32_t rank = 0;
    if (!in_.read_i32(id) || !in_.read_u8(shape) || !in_.read_i32(rank)) return truncated();
    if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset))
        return fail("invalid array shape " + std::to_string(shape));
    const auto array_shape = static_cast<BinaryArrayType>(shape);
    const bool rectangular =
        array_shape == BinaryArrayType::Rectangular || array_shape == BinaryArrayType::RectangularOffset;
    // Only the rectangular shapes may have several dimensions. A jagged array has rank 1, and its
    // inner arrays are separate objects.
    if (rank < 1 || rank > max_rank || (!rectangular && rank != 1))
        return fail("invalid array rank " + std::to_string(rank));
    std::vector<std::int32_t> lengths(static_cast<std::size_t>(rank));
    std::uint64_t count = 1;
    for (std::int32_t& length : lengths) {
        if (!read_count(length, "array length")) return false;
        // Capping after each step keeps the product below 2^62, so it cannot wrap. Lengths 3 and 4
        // give 12; 65536 twice is capped at 2^31, which is refused below unless a later length of
        // 0 brings the count back to 0.
        count = std::min<std::uint64_t>(count * static_cast<std::uint64_t>(length), max_elements + 1);
    }
    if (count > max_elements) return fail("array too large");
    std::vector<std::int32_t> lower_bounds;
    const bool offset = array_shape == BinaryArrayType::SingleOffset || array_shape == BinaryArrayType::JaggedOffset ||
                        array_shape == BinaryArrayType::RectangularOffset;
    // One bound per dimension, placed after all the lengths and before the element type. Negative
    // bounds are accepted.
    if (offset) {
        lower_bounds.resize(static_cast<std::size_t>(rank));
        for (std::int32_t& bound : lower_bounds) {
            if (!in_.read_i32(bound)) return truncated();
        }
    }
    MemberType element;
    if (!read_binary_type(element.binary) || !read_additional_info(element)) return false;
    // Primitive elements take a byte at least; others may come as null runs.
    if (element.binary == BinaryType::Primitive && count > in_.remaining()) return truncated();
    std::size_t index = 0;
    if (!begin_object(id, ObjectKind::Array, nested, index)) return false;
    std::vector<Value> values;
    if (!read_elements(static_cast<std::size_t>(count), element, depth, values)) return false;
    // Taken only after read_elements(), which may add nested objects and move the list.
    Object& object = doc_.objects[index];
    object.array_record = RecordType::BinaryArray;
    object.array_shape = array_shape;
    // The total over all dimensions; the separate sizes stay in `lengths`. The limit above makes
    // the cast fit.
    object.length = static_cast<std::int32_t>(count);
    object.lengths = std::move(lengths);
    object.lower_bounds = std::move(lower_bounds);
    object.element = std::move(element);
    object.values = std::move(values);
    return true;
}

bool Parser::read_elements(std::size_t count, const MemberType& type, int depth, std::vector<Value>& values) {
    // Every value kept took at least a byte of the stream.
    values.reserve(std::min(count, in_.remaining()));
    // Raw primitives have no record tag in front, so a null run can appear only among record
    // elements.
    const bool records = type.binary != BinaryType::Primitive;
    std::size_t filled = 0;
    while (filled < count) {
        Slot slot;
        if (!read_slot(type, records, depth, slot)) return false;
        // How many elements this slot covers as nulls: the run length, 1 for a single null record,
        // or 0 for a real value.
        const std::size_t nulls = slot.nulls > 0 ? slot.nulls : slot.value.is_null() ? 1 : 0;
        if (nulls == 0) {
            values.push_back(std::move(slot.value));
            ++filled;
            continue;
        }
        // Subtracting is safe because `filled` is below `count` inside the loop, whereas adding
        // first would need an overflow check on narrow types.
        if (nulls > count - filled) return fail("null run longer than its array");
        filled += nulls;
        // Consecutive nulls become one value, however the stream split them.
        const std::size_t before = !values.empty() && values.back().is_null() ? values.back().span() : 0;
        // The last value is replaced by a longer run, so two null values are never neighbours. A
        // run of 3, a single null and a run of 2 end up as one NullRun of 6. The sum stays within
        // the array length and fits the cast.
        if (before > 0) values.pop_back();
        values.push_back(Value::nulls(static_cast<std::uint32_t>(before + nulls)));
    }
    return true;
}

// The declared type decides the wire form: a primitive is written bare, anything else starts with
// a record tag. `allow_null_runs` therefore matters just for the second path.
bool Parser::read_slot(const MemberType& type, bool allow_null_runs, int depth, Slot& slot) {
    if (type.binary != BinaryType::Primitive) return read_record_slot(allow_null_runs, depth, slot);
    return read_primitive(type.primitive, slot.value);
}

bool Parser::read_record_slot(bool allow_null_runs, int depth, Slot& slot) {
    std::uint8_t tag = 0;
    // Any number of library records may stand before the value that needs them. They fill the
    // library table and do not count as elements.
    while (true) {
        if (!in_.read_u8(tag)) return truncated();
        if (tag != static_cast<std::uint8_t>(RecordType::BinaryLibrary)) break;
        if (!read_library()) return false;
    }
    const auto type = static_cast<RecordType>(tag);
    if (type == RecordType::ObjectNullMultiple256 || type == RecordType::ObjectNullMultiple) {
        if (!allow_null_runs) return fail("null run outside an array");
        std::int32_t count = 0;
        std::uint8_t short_count = 0;
        if (type == RecordType::ObjectNullMultiple256) {
            if (!in_.read_u8(short_count)) return truncated();
            count = short_count;
        } else if (!in_.read_i32(count)) {
            return truncated();
        }
        // An empty run must be refused because `nulls` at 0 means that the slot holds an ordinary
        // value. The 4-byte form can also be negative.
        if (count <= 0) return fail("null run of " + std::to_string(count) + " elements");
        slot.nulls = static_cast<std::uint32_t>(count);
        return true;
    }
    switch (type) {
        case RecordType::MemberReference:
            slot.value.kind = ValueKind::Reference;
            // The target may not have been read yet, so its existence is left to check_graph().
            return in_.read_i32(slot.value.id) || truncated();
        case RecordType::ObjectNull:
            slot.value = Value::null();
            return true;
        case RecordType::MemberPrimitiveTyped: {
            // An untyped slot has no declared primitive type, so the record brings its own type
            // byte. The result is stored just like a bare primitive.
            PrimitiveType primitive = PrimitiveType::None;
            return read_primitive_type(primitive) && read_primitive(primitive, slot.value);
        }
        default:
            break;
    }
    if (!is_object_record(type)) return fail("unexpected record type " + std::to_string(tag) + " in a value");
    std::int32_t id = 0;
    // The nested object goes into the document's flat list, and the slot keeps only its id. The
    // depth grows here and nowhere else.
    if (!read_object(type, true, depth + 1, id)) return false;
    slot.value = Value::inline_object(id);
    return true;
}

bool Parser::read_primitive(PrimitiveType type, Value& value) {
    // Clears what an earlier call left, which matters when the array reader passes the same value
    // repeatedly: Char text is appended below and would pile up.
    value = Value{};
    value.kind = ValueKind::Primitive;
    value.type = type;
    // Fixed-size types end here with their bits zero-extended; only types of varying size go on.
    if (const std::size_t size = fixed_size(type); size > 0) return in_.read_uint(size, value.bits) || truncated();
    if (type == PrimitiveType::Decimal) return read_string(value.text);
    if (type != PrimitiveType::Char) return fail("invalid primitive type " + std::to_string(static_cast<int>(type)));
    std::uint8_t lead = 0;
    if (!in_.read_u8(lead)) return truncated();
    const std::size_t length = utf8_length(lead);
    if (length == 0) return fail("invalid character");
    value.text.push_back(static_cast<char>(lead));
    for (std::size_t i = 1; i < length; ++i) {
        std::uint8_t next = 0;
        if (!in_.read_u8(next)) return truncated();
        // Every byte after the lead must have 10 as its top bits. For example, 0xE2 announces
        // three bytes, and 0x82 and 0xAC both pass. The bytes are kept as UTF-8 text and not
        // decoded to a code point.
        if ((next & 0xC0u) != 0x80u) return fail("invalid character");
        value.text.push_back(static_cast<char>(next));
    }
    return true;
}

bool Parser::read_primitive_type(PrimitiveType& type) {
    std::uint8_t byte = 0;
    if (!in_.read_u8(byte)) return truncated();
    type = static_cast<PrimitiveType>(byte);
    // Checked on reading, so the callers can pass the type on to fixed_size() and
    // read_primitive().
    if (!is_value_primitive(type)) return fail("invalid primitive type " + std::to_string(byte));
    return true;
}

bool Parser::read_binary_type(BinaryType& type) {
    std::uint8_t byte = 0;
    if (!in_.read_u8(byte)) return truncated();
    if (byte > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
        return fail("invalid binary type " + std::to_string(byte));
    type = static_cast<BinaryType>(byte);
    return true;
}

bool Parser::read_string(std::string& text) {
    std::uint32_t length = 0;
    bool bad_prefix = false;
    // Keeps two failures apart: a prefix that is itself invalid, and one cut off by the end of the
    // stream.
    if (!in_.read_length_prefix(length, bad_prefix)) return bad_prefix ? fail("malformed string length") : truncated();
    std::span<const std::uint8_t> bytes;
    if (!in_.read_bytes(length, bytes)) return truncated();
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool Parser::read_count(std::int32_t& count, const char* what) {
    if (!in_.read_i32(count)) return truncated();
    // Callers cast the count to an unsigned size, where a negative number would turn into a huge
    // one.
    if (count < 0) return fail(std::string("negative ") + what);
    return true;
}

bool Parser::check_graph() {
    if (!object_ids_.contains(doc_.root_id)) {
        // Set directly instead of through fail(), because the cursor is at the end by now and a
        // byte offset would mislead.
        error_ = "the root object " + std::to_string(doc_.root_id) + " is missing";
        return false;
    }
    for (const Object& object : doc_.objects) {
        for (const Value& value : object.values) {
            // Inline values need no test, as their object was registered while the value was read.
            if (value.kind == ValueKind::Reference && !object_ids_.contains(value.id)) {
                error_ = "member reference to missing object " + std::to_string(value.id);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// On success `out` is replaced and `error` is left as it was; on failure it is the other way
// round. The result holds copies, so `bytes` need not outlive the call.
bool read_document(std::span<const std::uint8_t> bytes, Document& out, std::string& error) {
    Parser parser(bytes);
    if (parser.run(out)) return true;
    error = parser.error();
    return false;
}

}  // namespace engine::nrbf

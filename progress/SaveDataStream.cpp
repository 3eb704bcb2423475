/*
 * Converts a save record to the object graph a .NET binary stream describes, and back. Encoding
 * lays the record out as a root object, its list objects and their element arrays, linked by
 * object ids, and passes that document to the writer. Decoding parses the bytes into the same kind
 * of document, then looks up each field by name from the root and follows ids to the lists and
 * arrays. Both directions share the field table and the two list names, so a field added there is
 * both written and required on reading. Decoding fills a scratch record and hands it over only
 * when every field has been read.
 */
#include "progress/SaveDataStream.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace game {

namespace {

using engine::nrbf::ClassLayout;
using engine::nrbf::Document;
using engine::nrbf::MemberType;
using engine::nrbf::Object;
using engine::nrbf::ObjectKind;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Value;
using engine::nrbf::ValueKind;

constexpr std::string_view library_name = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The full name goes into the stream twice, as the type of the record's member and as the class of
// the list object itself. Reading compares only the shorter prefix.
constexpr std::string_view int_list_class =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view bool_list_class =
    "System.Collections.Generic.List`1[[System.Boolean, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// A list class is recognised by its element type, whatever mscorlib version it names.
constexpr std::string_view int_list_prefix = "System.Collections.Generic.List`1[[System.Int32,";
// The comma at the end closes the element's name, so a longer name such as System.Boolean[] does
// not match.
constexpr std::string_view bool_list_prefix = "System.Collections.Generic.List`1[[System.Boolean,";

// The root, the library, the lists and the arrays draw from one run of ids, so these two values
// must differ and the ids given out later start just after them.
constexpr std::int32_t root_id = 1;
constexpr std::int32_t library_id = 2;
// .NET's arrays hold at most this many elements.
constexpr std::size_t max_list_entries = 0x7FEFFFFF;

using IntField = SaveDataIntField;
constexpr const auto& int_fields = save_data_int_fields;
constexpr const char* stars_name = save_data_stars_name;
constexpr const char* shop_name = save_data_shop_name;

// The array size a List<T> filled by Add from empty has reached: none at
// first, 4 on the first add, doubled whenever it is full.
std::size_t list_capacity(std::size_t count) {
    if (count == 0) return 0;
    // For 5 entries the capacity goes 4, then 8, which leaves three spare elements.
    std::size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    // Doubling can overshoot the limit: a count just above 2^30 gives 2^31, which is cut back
    // here. The result still covers the count because encode_save_data has already refused longer
    // lists.
    return std::min(capacity, max_list_entries);
}

// Describes the root's members: the integers in table order, then the stars, then the shop list.
// save_data_document pushes its values in this same order, and the two must change together, since
// a value is tied to its member only by position.
std::shared_ptr<const ClassLayout> save_data_layout() {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = "SaveData";
    layout->library_id = library_id;
    for (const IntField& field : int_fields) {
        layout->member_names.emplace_back(field.name);
        layout->member_types.push_back(MemberType::primitive_of(PrimitiveType::Int32));
    }
    layout->member_names.emplace_back(stars_name);
    layout->member_types.push_back(MemberType::system_class(std::string(int_list_class)));
    layout->member_names.emplace_back(shop_name);
    layout->member_types.push_back(MemberType::system_class(std::string(bool_list_class)));
    return layout;
}

// Describes a List<T> as its three private fields. No library id is set, because the List type
// belongs to .NET's core library and not to the one the document registers.
std::shared_ptr<const ClassLayout> list_layout(std::string_view class_name, PrimitiveType element) {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = class_name;
    layout->member_names = {"_items", "_size", "_version"};
    layout->member_types = {MemberType::primitive_array_of(element), MemberType::primitive_of(PrimitiveType::Int32),
                            MemberType::primitive_of(PrimitiveType::Int32)};
    return layout;
}

// One list about to be written: its element type, entries and object ids.
struct ListPlan {
    std::string_view class_name;
    PrimitiveType element;
    std::vector<std::uint8_t> raw;  // the full array, spare elements included
    std::size_t count = 0;
    std::int32_t list_id = 0;
    std::int32_t array_id = 0;
};

// Builds the backing array of one list, with the object ids left at 0 until save_data_document
// assigns them.
template <typename T>
ListPlan plan_list(std::string_view class_name, PrimitiveType element, const std::vector<T>& entries) {
    ListPlan plan{class_name, element, {}, entries.size()};
    const std::size_t size = engine::nrbf::fixed_size(element);
    // Zero filling gives the spare elements past the last entry their value; the loop below writes
    // only the real entries.
    plan.raw.assign(list_capacity(entries.size()) * size, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto bits = static_cast<std::uint32_t>(entries[i]);
        // Lowest byte first: an Int32 of 258 becomes 02 01 00 00, and -1 becomes four FF bytes. A
        // Boolean has size 1, so only its 0 or 1 is stored.
        for (std::size_t b = 0; b < size; ++b) plan.raw[i * size + b] = static_cast<std::uint8_t>(bits >> (8 * b));
    }
    return plan;
}

// The count serves as both _size and _version, since each Add on a .NET list raises the two by
// one. It fits an Int32 because of the length check in encode_save_data.
Object list_object(const ListPlan& plan) {
    return Object::class_object(plan.list_id, list_layout(plan.class_name, plan.element),
                                {Value::reference(plan.array_id), Value::int32(static_cast<std::int32_t>(plan.count)),
                                 Value::int32(static_cast<std::int32_t>(plan.count))});
}

Object array_object(const ListPlan& plan) {
    Object array;
    array.id = plan.array_id;
    array.kind = ObjectKind::PrimitiveArray;
    array.element_type = plan.element;
    // The length counts spare elements too: 5 ratings take 8 elements, or 32 bytes, and give 8
    // here while _size stays 5.
    array.length = static_cast<std::int32_t>(plan.raw.size() / engine::nrbf::fixed_size(plan.element));
    array.raw = plan.raw;
    return array;
}

Document save_data_document(const SaveData& data) {
    // The stars come first and the shop list second, matching the layout. An absent list keeps its
    // slot as nullopt so that it is written as null, while an empty one still gets a list object
    // and an array of length 0.
    std::vector<std::optional<ListPlan>> lists;
    lists.push_back(data.CurrentLevelStars
                        ? std::optional(plan_list(int_list_class, PrimitiveType::Int32, *data.CurrentLevelStars))
                        : std::nullopt);
    lists.push_back(data.IsUnlocked_Shopitem
                        ? std::optional(plan_list(bool_list_class, PrimitiveType::Boolean, *data.IsUnlocked_Shopitem))
                        : std::nullopt);
    // Ids as .NET hands them out: root, library, the lists, then their arrays.
    std::int32_t next_id = library_id + 1;
    // With both lists present the lists get 3 and 4 and their arrays 5 and 6. If the stars are
    // absent, the shop list gets 3 and its array 4. Two separate passes are needed for this order.
    for (auto& list : lists) {
        if (list) list->list_id = next_id++;
    }
    for (auto& list : lists) {
        if (list) list->array_id = next_id++;
    }

    Document doc;
    doc.root_id = root_id;
    doc.libraries.push_back({library_id, std::string(library_name)});
    std::vector<Value> values;
    for (const IntField& field : int_fields) values.push_back(Value::int32(data.*field.field));
    for (const auto& list : lists) values.push_back(list ? Value::reference(list->list_id) : Value::null());
    doc.objects.push_back(Object::class_object(root_id, save_data_layout(), std::move(values)));
    // Objects are added in the order of their ids, so all lists precede the arrays they refer to.
    for (const auto& list : lists) {
        if (list) doc.objects.push_back(list_object(*list));
    }
    for (const auto& list : lists) {
        if (list) doc.objects.push_back(array_object(*list));
    }
    return doc;
}

// Reads one member of the record; each names the member in its errors.
class RecordReader {
public:
    RecordReader(const Document& doc, const Object& root, std::string& error) : doc_(doc), root_(root), error_(error) {}

    bool read_int(const char* name, std::int32_t& out);
    bool read_int_list(const char* name, std::optional<std::vector<std::int32_t>>& out);
    bool read_bool_list(const char* name, std::optional<std::vector<bool>>& out);

private:
    bool fail(std::string what) {
        error_ = std::move(what);
        return false;
    }
    const Value* member(const char* name);
    // The list object a member holds, or nullptr for a null member.
    bool find_list(const char* name, std::string_view class_prefix, const char* type_name, const Object*& list);
    // The entries of `list`: the first `_size` elements of its `_items`.
    bool list_entries(const char* name, const Object& list, PrimitiveType element, const char* type_name,
                      const Object*& items, std::size_t& count);

    const Document& doc_;
    const Object& root_;
    std::string& error_;
};

// Finds a member by name and insists on exactly one match, so a layout that repeats a name is
// refused and not settled by picking one of them. On nullptr the error is already set, and callers
// just return false.
const Value* RecordReader::member(const char* name) {
    std::size_t found = 0;
    for (const std::string& member : root_.layout->member_names) found += member == name ? 1 : 0;
    if (found == 0) {
        fail(std::string("SaveData has no member ") + name);
        return nullptr;
    }
    if (found > 1) {
        fail(std::string("SaveData member ") + name + " appears twice");
        return nullptr;
    }
    return root_.member(name);
}

bool RecordReader::read_int(const char* name, std::int32_t& out) {
    const Value* value = member(name);
    if (!value) return false;
    std::optional<std::int32_t> number = value->as_int32();
    if (!number) return fail(std::string("SaveData member ") + name + " is not an Int32");
    out = *number;
    return true;
}

// Has three outcomes: false with the error set, true with a list, or true with `list` null when
// the member holds null. Callers must test both the result and the pointer.
bool RecordReader::find_list(const char* name, std::string_view class_prefix, const char* type_name,
                             const Object*& list) {
    const Value* value = member(name);
    if (!value) return false;
    list = nullptr;
    if (value->kind == ValueKind::Null) return true;
    const Object* object = nullptr;
    // Both kinds carry an object id, so an object stored in place is looked up just like one
    // stored elsewhere. Any other kind leaves `object` null and fails the check below.
    if (value->kind == ValueKind::Reference || value->kind == ValueKind::Inline) object = doc_.find(value->id);
    if (!object || object->kind != ObjectKind::Class || !object->layout->name.starts_with(class_prefix))
        return fail(std::string(name) + " is not a List of " + type_name);
    list = object;
    return true;
}

bool RecordReader::list_entries(const char* name, const Object& list, PrimitiveType element, const char* type_name,
                                const Object*& items, std::size_t& count) {
    const Value* items_value = list.member("_items");
    const Value* size_value = list.member("_size");
    if (!items_value || !size_value) return fail(std::string(name) + " lacks _items or _size");
    std::optional<std::int32_t> size = size_value->as_int32();
    if (!size) return fail(std::string(name) + " _size is not an Int32");
    // Without this, -1 would pass the comparison with the array length below and turn into a huge
    // count in the cast.
    if (*size < 0) return fail(std::string(name) + " has a negative size");
    items = nullptr;
    if (items_value->kind == ValueKind::Reference || items_value->kind == ValueKind::Inline) {
        items = doc_.find(items_value->id);
        if (!items || items->kind != ObjectKind::PrimitiveArray || items->element_type != element)
            return fail(std::string(name) + " _items is not an array of " + type_name);
    } else if (items_value->kind != ValueKind::Null) {
        return fail(std::string(name) + " _items is not an array of " + type_name);
    }
    // A null array counts as length 0, so it is accepted only with a _size of 0. This is why the
    // callers' loops can use `items` without a null check: whenever count is above 0, it is set.
    const std::int32_t length = items ? items->length : 0;
    if (*size > length) return fail(std::string(name) + " holds more entries than its array");
    count = static_cast<std::size_t>(*size);
    return true;
}

bool RecordReader::read_int_list(const char* name, std::optional<std::vector<std::int32_t>>& out) {
    const Object* list = nullptr;
    if (!find_list(name, int_list_prefix, "Int32", list)) return false;
    out.reset();
    // A null member leaves `out` without a value, distinct from the empty vector that a list of
    // size 0 produces, so the difference survives a save and a load.
    if (!list) return true;
    const Object* items = nullptr;
    std::size_t count = 0;
    if (!list_entries(name, *list, PrimitiveType::Int32, "Int32", items, count)) return false;
    out.emplace();
    out->reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        out->push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(items->element_bits(i).value_or(0))));
    return true;
}

bool RecordReader::read_bool_list(const char* name, std::optional<std::vector<bool>>& out) {
    const Object* list = nullptr;
    if (!find_list(name, bool_list_prefix, "Boolean", list)) return false;
    out.reset();
    if (!list) return true;
    const Object* items = nullptr;
    std::size_t count = 0;
    if (!list_entries(name, *list, PrimitiveType::Boolean, "Boolean", items, count)) return false;
    out.emplace();
    // The count has been checked against the array's length by now, so a _size beyond it cannot
    // drive this allocation.
    out->reserve(count);
    // Any byte but 0 reads as true, as in .NET.
    for (std::size_t i = 0; i < count; ++i) out->push_back(items->element_bits(i).value_or(0) != 0);
    return true;
}

}  // namespace

bool encode_save_data(const SaveData& data, std::vector<std::uint8_t>& out, std::string& error) {
    // Checked before the document is built, because the counts and lengths there are narrowed to
    // Int32. An absent list passes.
    const auto too_long = [](const auto& list) { return list && list->size() > max_list_entries; };
    if (too_long(data.CurrentLevelStars) || too_long(data.IsUnlocked_Shopitem)) {
        error = "a list is too long to be saved";
        return false;
    }
    return engine::nrbf::write_document(save_data_document(data), out, error);
}

bool decode_save_data(std::span<const std::uint8_t> bytes, SaveData& out, std::string& error) {
    Document doc;
    if (!engine::nrbf::read_document(bytes, doc, error)) return false;
    const Object* root = doc.root();
    if (!root || !root->is_class("SaveData")) {
        error = "the root object is not a SaveData record";
        return false;
    }
    // Fields are read into this local record, so a failure halfway leaves the caller's record as
    // it was.
    SaveData data;
    RecordReader reader(doc, *root, error);
    for (const IntField& field : int_fields) {
        // The first failure ends the reading, so `error` describes the earliest bad field in table
        // order, with the lists checked last.
        if (!reader.read_int(field.name, data.*field.field)) return false;
    }
    if (!reader.read_int_list(stars_name, data.CurrentLevelStars) ||
        !reader.read_bool_list(shop_name, data.IsUnlocked_Shopitem))
        return false;
    out = std::move(data);
    return true;
}

}  // namespace game

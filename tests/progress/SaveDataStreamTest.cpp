// The save record as a stream: hand-built fixtures, round trips, the list
// layout .NET gives, the variants a .NET writer may produce, and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "progress/SaveDataStream.h"
#include "tests/platform/nrbf/StreamBytes.h"

namespace game {
namespace {

using namespace engine::nrbf;
using Bytes = std::vector<std::uint8_t>;

// These names go into the stream as text and are compared byte for byte with encoder output, so a
// changed space or version breaks the fixtures.
const char* const library = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const char* const int_list =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
const char* const bool_list =
    "System.Collections.Generic.List`1[[System.Boolean, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// The order is that of the values in the stream: eight numbers first, then the two lists. The type
// bytes in save_data_class rely on that split.
const char* const member_names[] = {"Coins",
                                    "RabitCoins",
                                    "ChickenCoins",
                                    "Stars",
                                    "currentLevelPanel",
                                    "Levelunlocked",
                                    "LastSelecteditemIndex",
                                    "LevelSkipCoinMultiplier",
                                    "CurrentLevelStars",
                                    "IsUnlocked_Shopitem"};

// Header, library and the SaveData class record up to its values.
StreamBytes save_data_class() {
    // The calls follow the order of the bytes in the stream and stop where the values begin, so a
    // caller must append exactly ten values next.
    StreamBytes s;
    s.header();             // SerializedStreamHeader: root 1, header -1, version 1.0
    s.library(2, library);  // BinaryLibrary: id 2
    // ClassWithMembersAndTypes: id 1, "SaveData", 10 members
    s.u8(5).i32(1).str("SaveData").i32(10);
    // The format groups by kind and not by member: all names, then all type bytes, then the extra
    // information for each type.
    for (const char* name : member_names) s.str(name);
    for (int i = 0; i < 8; ++i) s.u8(0);  // binary types: eight Primitive …
    s.u8(3).u8(3);                        // … and two SystemClass
    // A primitive member gives one code byte here and a class member gives its name, so the
    // entries keep the member order but differ in length.
    for (int i = 0; i < 8; ++i) s.u8(8);  // additional info: Int32 × 8 …
    s.str(int_list).str(bool_list);       // … and the two list class names
    s.i32(2);                             // library 2
    return s;
}

// The record {1, 2, 3, 4, 5, 1, 7, 8, [3], [true, false]}, as .NET writes it.
Bytes one_level_stream() {
    StreamBytes s = save_data_class();
    //   values: Coins … LevelSkipCoinMultiplier, MemberReference 3, MemberReference 4
    s.i32(1).i32(2).i32(3).i32(4).i32(5).i32(1).i32(7).i32(8).reference(3).reference(4);
    // SystemClassWithMembersAndTypes: id 3, List<Int32>: _items PrimitiveArray Int32, _size Int32, _version Int32
    s.u8(4).i32(3).str(int_list).i32(3).str("_items").str("_size").str("_version");
    // Three type bytes come first, then the extra byte for each of the three members. A system
    // class has no library id, so its values follow at once.
    s.u8(7).u8(0).u8(0).u8(8).u8(8).u8(8);
    // Id 5 is not defined until later. Objects come level by level: the record is 1, its lists are
    // 3 and 4, and their arrays are 5 and 6, with id 2 taken by the library.
    s.reference(5).i32(1).i32(1);  //   values: _items = MemberReference 5, _size 1, _version 1 (one Add)
    // SystemClassWithMembersAndTypes: id 4, List<Boolean>: _items PrimitiveArray Boolean
    s.u8(4).i32(4).str(bool_list).i32(3).str("_items").str("_size").str("_version");
    // Differs from the star list in one byte: the array's elements are Boolean (1), while _size
    // and _version remain Int32 (8).
    s.u8(7).u8(0).u8(0).u8(1).u8(8).u8(8);
    s.reference(6).i32(2).i32(2);  //   values: _items = MemberReference 6, _size 2, _version 2
    // ArraySinglePrimitive: id 5, length 4 (the first Add makes room for 4), Int32: 3 0 0 0
    s.u8(15).i32(5).i32(4).u8(8).i32(3).i32(0).i32(0).i32(0);
    // ArraySinglePrimitive: id 6, length 4, Boolean: 1 0 0 0
    s.u8(15).i32(6).i32(4).u8(1).raw({1, 0, 0, 0});
    s.message_end();
    return s;
}

// Must agree with the values in one_level_stream; the spare array elements do not appear here,
// because they lie past _size.
SaveData one_level_record() {
    return {1, 2, 3, 4, 5, 1, 7, 8, std::vector<std::int32_t>{3}, std::vector<bool>{true, false}};
}

// A new record: zeros, both lists absent (ObjectNull), nothing after the class.
Bytes new_record_stream() {
    StreamBytes s = save_data_class();
    for (int i = 0; i < 8; ++i) s.i32(0);
    s.u8(10).u8(10);  // ObjectNull, ObjectNull
    s.message_end();
    return s;
}

// Stars absent, flags empty: the flag list takes id 3 and its empty array 4.
Bytes empty_flags_stream() {
    StreamBytes s = save_data_class();
    // Gives 0, -1, -2 up to -7, so each field holds a different value and two swapped fields would
    // show.
    for (int i = 0; i < 8; ++i) s.i32(-i);
    // An absent list uses up no id, which is why the flags get 3 here and not 4 as in the fixture
    // with both lists.
    s.u8(10).reference(3);
    s.u8(4).i32(3).str(bool_list).i32(3).str("_items").str("_size").str("_version");
    s.u8(7).u8(0).u8(0).u8(1).u8(8).u8(8);
    s.reference(4).i32(0).i32(0);
    // An empty list has capacity 0, so no element bytes follow the header.
    s.u8(15).i32(4).i32(0).u8(1);  // ArraySinglePrimitive: id 4, length 0, Boolean
    s.message_end();
    return s;
}

Bytes encoded(const SaveData& data) {
    Bytes bytes;
    std::string error;
    // A failed encoding is reported here, and the caller still receives whatever bytes there are.
    EXPECT_TRUE(encode_save_data(data, bytes, error)) << error;
    return bytes;
}

// Turns a record into its parsed objects by encoding it and reading it back. Tests change that
// document and pass it to bytes_of to get a stream for the decoder.
Document document_of(const SaveData& data) {
    Document doc;
    std::string error;
    EXPECT_TRUE(read_document(encoded(data), doc, error)) << error;
    return doc;
}

Bytes bytes_of(const Document& doc) {
    Bytes bytes;
    std::string error;
    // The writer has to accept even a spoiled document, so that the refusal under test comes from
    // decoding and not from here.
    EXPECT_TRUE(write_document(doc, bytes, error)) << error;
    return bytes;
}

// With both lists present, 1 is the record, 3 and 4 are the star and flag lists, and 5 and 6 their
// arrays. The reference is lost if doc.objects grows. An unknown id fails the test and returns the
// first object, so the document must not be empty.
Object& object(Document& doc, std::int32_t id) {
    for (Object& o : doc.objects) {
        if (o.id == id) return o;
    }
    ADD_FAILURE() << "no object " << id;
    return doc.objects.front();
}

// A private copy of an object's layout, to change.
ClassLayout& own_layout(Object& o) {
    // The object's layout is held through a shared pointer, so editing it in place could change
    // other holders too. The returned reference stays valid because the object keeps the copy
    // alive.
    auto copy = std::make_shared<ClassLayout>(*o.layout);
    ClassLayout& layout = *copy;
    o.layout = std::move(copy);
    return layout;
}

std::size_t index_of(const Object& o, const char* member) {
    // The member must be in the layout; the position applies to the object's values as well, since
    // both run in the same order.
    return o.layout->find(member).value();
}

SaveData sample(std::size_t levels, std::size_t characters) {
    SaveData data{
        1234, 5, 6, 7, 8, static_cast<std::int32_t>(levels), 2, 3, std::vector<std::int32_t>(), std::vector<bool>()};
    // Stars run 0, 1, 2, 3, 0 and flags true, false, false, so sample(5, 3) has a star array with
    // room for 8 and a flag array with room for 4.
    for (std::size_t i = 0; i < levels; ++i) data.CurrentLevelStars->push_back(static_cast<std::int32_t>(i % 4));
    for (std::size_t i = 0; i < characters; ++i) data.IsUnlocked_Shopitem->push_back(i % 3 == 0);
    return data;
}

TEST(SaveDataStream, ReadsAndWritesTheFixturesByteForByte) {
    struct Fixture {
        const char* name;
        Bytes bytes;
        SaveData record;
    };
    // The counterpart of empty_flags_stream: one list is absent and the other present but empty,
    // and the two must not be confused.
    SaveData empty_flags{0, -1, -2, -3, -4, -5, -6, -7, std::nullopt, std::vector<bool>()};
    const std::vector<Fixture> fixtures = {
        {"one completed level", one_level_stream(), one_level_record()},
        {"new record", new_record_stream(), SaveData{}},
        {"stars absent, no characters", empty_flags_stream(), empty_flags},
    };
    for (const Fixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        SaveData read;
        std::string error;
        ASSERT_TRUE(decode_save_data(fixture.bytes, read, error)) << error;
        EXPECT_EQ(read, fixture.record);
        // Encoding starts from the expected record and not from the decoded one, so an error in
        // reading cannot hide one in writing.
        EXPECT_EQ(encoded(fixture.record), fixture.bytes);
    }
}

TEST(SaveDataStream, EveryRecordRoundTrips) {
    // The sizes fall on both sides of the array growth steps, and the last two records combine one
    // absent list with extreme or ordinary numbers.
    const std::vector<SaveData> records = {
        SaveData{},
        sample(0, 0),
        sample(1, 1),
        sample(4, 4),
        sample(5, 9),
        sample(60, 17),
        {INT32_MIN, INT32_MAX, -1, 0, 1, 0, -5, INT32_MAX, std::nullopt, std::vector<bool>{true}},
        {0, 0, 0, 0, 0, 3, 0, 0, std::vector<std::int32_t>{3, 2, 1}, std::nullopt},
    };
    for (const SaveData& record : records) {
        SaveData read;
        std::string error;
        ASSERT_TRUE(decode_save_data(encoded(record), read, error)) << error;
        EXPECT_EQ(read, record);
    }
}

TEST(SaveDataStream, ListsKeepTheCapacityAndVersionOfDotNetsAdd) {
    struct Case {
        std::size_t count;
        std::int32_t capacity;
    };
    // The first Add makes room for 4 and a full array then doubles: 5 entries need 8, 9 need 16,
    // 17 need 32, and 60 need 64. An empty list stays at 0.
    for (const Case c : {Case{0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 32}, {60, 64}}) {
        SCOPED_TRACE(c.count);
        Document doc = document_of(sample(c.count, c.count));
        for (std::int32_t list_id : {3, 4}) {
            const Object& list = object(doc, list_id);
            EXPECT_EQ(list.member("_size")->as_int32(), static_cast<std::int32_t>(c.count));
            // Each Add raises the version by one, so a list built by n additions has version n.
            EXPECT_EQ(list.member("_version")->as_int32(), static_cast<std::int32_t>(c.count));
            // The list holds a reference to its array, so the array is looked up by the id stored
            // in _items.
            const Object& items = object(doc, list.member("_items")->id);
            EXPECT_EQ(items.length, c.capacity);
            // Slots past the count must be zero, or the stream would differ from one that .NET
            // writes.
            for (std::size_t i = c.count; i < static_cast<std::size_t>(c.capacity); ++i)
                EXPECT_EQ(items.element_bits(i), 0u) << "spare element " << i;
        }
    }
}

TEST(SaveDataStream, AcceptsWhatADotNetWriterMayProduce) {
    struct Variant {
        const char* name;
        // The bytes are built when the variant's turn comes, so a failure while building is
        // reported under its name.
        std::function<Bytes()> bytes;
    };
    const SaveData record = sample(5, 3);
    const std::vector<Variant> variants = {
        {"objects in another order",
         [&] {
             Document doc = document_of(record);
             // The record keeps its place at the front; the other objects are reached by id, so
             // their order must not matter.
             std::reverse(doc.objects.begin() + 1, doc.objects.end());  // arrays first, flag list before stars
             return bytes_of(doc);
         }},
        {"members in another order, plus one the record does not know",
         [&] {
             Document doc = document_of(record);
             Object& root = object(doc, 1);
             ClassLayout& layout = own_layout(root);
             // Names, types and values are parallel lists. Reversing one without the others would
             // pair values with the wrong members.
             std::reverse(layout.member_names.begin(), layout.member_names.end());
             std::reverse(layout.member_types.begin(), layout.member_types.end());
             std::reverse(root.values.begin(), root.values.end());
             layout.member_names.push_back("Nickname");
             layout.member_types.push_back({BinaryType::String, PrimitiveType::None, {}, 0});
             Object name;
             // Ids 1 to 6 are taken by the record, library, lists and arrays, so 9 is free.
             name.id = 9;
             name.kind = ObjectKind::String;
             name.nested = true;
             name.text = "Ann";
             // The value is added before the object list grows, because push_back below may move
             // the objects and leave root dangling.
             root.values.push_back(Value::inline_object(9));
             doc.objects.push_back(name);
             return bytes_of(doc);
         }},
        {"spare elements that are not zero",
         [&] {
             Document doc = document_of(record);
             // Five stars of 4 bytes end at offset 20, and the array of 8 takes 32 bytes, so bytes
             // 20 to 31 are spare. The decoder must stop at _size and not read them.
             for (std::size_t i = 5 * 4; i < object(doc, 5).raw.size(); ++i) object(doc, 5).raw[i] = 0x7F;
             // Three flags sit in an array of 4, so the last byte is spare as well.
             object(doc, 6).raw.back() = 1;
             return bytes_of(doc);
         }},
        {"bytes after the message end",
         [&] {
             Bytes bytes = encoded(record);
             bytes.insert(bytes.end(), {0x00, 0x01, 0x0B, 0xFF});
             return bytes;
         }},
        {"an Int32 in an untyped member",
         [&] {
             Document doc = document_of(record);
             own_layout(object(doc, 1)).member_types[0] = MemberType{};  // Object: written as MemberPrimitiveTyped
             return bytes_of(doc);
         }},
        {"lists of another mscorlib version, without _version",
         [&] {
             Document doc = document_of(record);
             for (std::int32_t id : {3, 4}) {
                 Object& list = object(doc, id);
                 ClassLayout& layout = own_layout(list);
                 const auto at = layout.name.find("Version=4.0.0.0");
                 // 15 is the length of the text being replaced, which leaves the rest of the type
                 // name as it was.
                 layout.name.replace(at, 15, "Version=2.0.0.0");
                 // _version is the last of the three members, so dropping the final entry of
                 // names, types and values removes it and keeps them aligned.
                 layout.member_names.pop_back();
                 layout.member_types.pop_back();
                 list.values.pop_back();
             }
             return bytes_of(doc);
         }},
    };
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        SaveData read;
        std::string error;
        ASSERT_TRUE(decode_save_data(variant.bytes(), read, error)) << error;
        EXPECT_EQ(read, record);
    }
}

TEST(SaveDataStream, ReadsAnyNonZeroFlagAsTrue) {
    Document doc = document_of(sample(0, 2));
    // The empty star list still uses ids 3 and 5, so the flag array is 6. Its second element goes
    // from 0 to 2 and must be read as true.
    object(doc, 6).raw.at(1) = 2;  // the flag list's array
    SaveData read;
    std::string error;
    ASSERT_TRUE(decode_save_data(bytes_of(doc), read, error)) << error;
    EXPECT_EQ(read.IsUnlocked_Shopitem, (std::vector<bool>{true, true}));
}

TEST(SaveDataStream, RefusesStreamsThatHoldNoSaveData) {
    struct Case {
        const char* name;
        std::function<void(Document&)> spoil;
        const char* error;
    };
    // Each case changes one thing in a valid document of five stars and three flags. A size of 9,
    // for example, exceeds the star array's 8 slots. The references that lead back to the record
    // or the list are stopped by the type checks, so decoding does not go round in circles.
    const std::vector<Case> cases = {
        {"root of another class", [](Document& d) { own_layout(object(d, 1)).name = "Settings"; },
         "the root object is not a SaveData record"},
        {"root that is an array", [](Document& d) { d.root_id = 5; }, "the root object is not a SaveData record"},
        {"member missing", [](Document& d) { own_layout(object(d, 1)).member_names[2] = "Eggs"; },
         "SaveData has no member ChickenCoins"},
        {"member twice", [](Document& d) { own_layout(object(d, 1)).member_names[1] = "Coins"; },
         "SaveData member Coins appears twice"},
        {"member of another type",
         [](Document& d) {
             Object& root = object(d, 1);
             // The declared type and the value's own type change together, so that the stream is
             // well formed and the decoder meets a real Int64.
             own_layout(root).member_types[0] = MemberType::primitive_of(PrimitiveType::Int64);
             root.values[0].type = PrimitiveType::Int64;
         },
         "SaveData member Coins is not an Int32"},
        {"list size larger than its array",
         [](Document& d) { object(d, 3).values[index_of(object(d, 3), "_size")] = Value::int32(9); },
         "CurrentLevelStars holds more entries than its array"},
        {"negative list size",
         [](Document& d) { object(d, 4).values[index_of(object(d, 4), "_size")] = Value::int32(-1); },
         "IsUnlocked_Shopitem has a negative size"},
        {"list of the wrong element type",
         [](Document& d) { object(d, 1).values[index_of(object(d, 1), "CurrentLevelStars")] = Value::reference(4); },
         "CurrentLevelStars is not a List of Int32"},
        {"list member holding a number",
         [](Document& d) { object(d, 1).values[index_of(object(d, 1), "IsUnlocked_Shopitem")] = Value::int32(1); },
         "IsUnlocked_Shopitem is not a List of Boolean"},
        {"list member pointing back at the record",
         [](Document& d) { object(d, 1).values[index_of(object(d, 1), "CurrentLevelStars")] = Value::reference(1); },
         "CurrentLevelStars is not a List of Int32"},
        {"items pointing back at their list",
         [](Document& d) { object(d, 3).values[index_of(object(d, 3), "_items")] = Value::reference(3); },
         "CurrentLevelStars _items is not an array of Int32"},
        {"items of the wrong element type",
         [](Document& d) { object(d, 3).values[index_of(object(d, 3), "_items")] = Value::reference(6); },
         "CurrentLevelStars _items is not an array of Int32"},
        {"items absent with entries",
         [](Document& d) { object(d, 4).values[index_of(object(d, 4), "_items")] = Value::null(); },
         "IsUnlocked_Shopitem holds more entries than its array"},
        {"reference to a missing object",
         [](Document& d) { object(d, 4).values[index_of(object(d, 4), "_items")] = Value::reference(42); },
         "member reference to missing object 42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = document_of(sample(5, 3));
        c.spoil(doc);
        SaveData read;
        // The sample holds 1234 coins, so a decoder that filled in fields before finding the fault
        // would overwrite this 7.
        read.Coins = 7;
        std::string error;
        EXPECT_FALSE(decode_save_data(bytes_of(doc), read, error));
        // A substring is enough, as the message may carry more text around it.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(read.Coins, 7) << "the record is left unchanged";
    }
}

TEST(SaveDataStream, RefusesEmptyAndEveryTruncation) {
    const Bytes bytes = encoded(sample(5, 3));
    // Runs from no bytes to one byte short of the full stream. Even that last case must fail,
    // because the byte cut off is the message end.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        SaveData read;
        std::string error;
        // The span shows the decoder a shortened view of the same bytes, so no copy is made for
        // each length.
        EXPECT_FALSE(decode_save_data(std::span(bytes.data(), length), read, error));
        EXPECT_FALSE(error.empty());
        if (length == 0) {
            EXPECT_EQ(error, "empty stream");
        }
    }
}

}  // namespace
}  // namespace game

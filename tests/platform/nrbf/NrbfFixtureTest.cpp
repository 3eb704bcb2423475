// Hand-built streams, each laid out from the format's record definitions, read
// into documents and (where they are laid out as .NET lays them out) written
// back byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "tests/platform/nrbf/StreamBytes.h"

namespace engine::nrbf {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Fixture {
    std::string name;
    Bytes bytes;
    std::function<void(const Document&)> check;
    bool written_alike = true;  // our writer gives the same bytes back
};

std::int32_t int_at(const Object& array, std::size_t i) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(array.element_bits(i).value_or(0xDEAD)));
}

const Object& object(const Document& doc, std::int32_t id) {
    const Object* found = doc.find(id);
    EXPECT_NE(found, nullptr) << "object " << id;
    static const Object none;
    return found ? *found : none;
}

Bytes class_with_array() {
    return {
        // SerializedStreamHeader: root 1, header -1, version 1.0
        0x00,
        0x01,
        0,
        0,
        0,
        0xFF,
        0xFF,
        0xFF,
        0xFF,
        0x01,
        0,
        0,
        0,
        0x00,
        0,
        0,
        0,
        // BinaryLibrary: id 2, "Lib"
        0x0C,
        0x02,
        0,
        0,
        0,
        0x03,
        'L',
        'i',
        'b',
        // ClassWithMembersAndTypes: id 1, "Box", 2 members: "count", "data"
        0x05,
        0x01,
        0,
        0,
        0,
        0x03,
        'B',
        'o',
        'x',
        0x02,
        0,
        0,
        0,
        0x05,
        'c',
        'o',
        'u',
        'n',
        't',
        0x04,
        'd',
        'a',
        't',
        'a',
        //   binary types Primitive, PrimitiveArray; both Int32; library 2
        0x00,
        0x07,
        0x08,
        0x08,
        0x02,
        0,
        0,
        0,
        //   values: count = 7, data = MemberReference 3
        0x07,
        0,
        0,
        0,
        0x09,
        0x03,
        0,
        0,
        0,
        // ArraySinglePrimitive: id 3, length 2, Int32: 10, -1
        0x0F,
        0x03,
        0,
        0,
        0,
        0x02,
        0,
        0,
        0,
        0x08,
        0x0A,
        0,
        0,
        0,
        0xFF,
        0xFF,
        0xFF,
        0xFF,
        // MessageEnd
        0x0B,
    };
}

void check_class_with_array(const Document& doc) {
    ASSERT_EQ(doc.root_id, 1);
    ASSERT_EQ(doc.libraries.size(), 1u);
    EXPECT_EQ(doc.libraries[0].name, "Lib");
    const Object& box = object(doc, 1);
    ASSERT_TRUE(box.is_class("Box"));
    EXPECT_EQ(box.layout->library_id, 2);
    EXPECT_EQ(box.member("count")->as_int32(), 7);
    ASSERT_EQ(box.member("data")->kind, ValueKind::Reference);
    const Object& data = object(doc, box.member("data")->id);
    EXPECT_EQ(data.kind, ObjectKind::PrimitiveArray);
    ASSERT_EQ(data.length, 2);
    EXPECT_EQ(int_at(data, 0), 10);
    EXPECT_EQ(int_at(data, 1), -1);
}

// Two objects of one class: the second names the first's class by id.
Bytes class_by_id() {
    StreamBytes s;
    s.header().library(2, "Lib");
    // ClassWithMembersAndTypes: id 1, "Pair", members a, b of class "Node" in library 2
    s.u8(5).i32(1).str("Pair").i32(2).str("a").str("b").u8(4).u8(4).str("Node").i32(2).str("Node").i32(2).i32(2);
    s.reference(3).reference(4);
    // ClassWithMembersAndTypes: id 3, "Node", member v: Int32; library 2; v = 5
    s.u8(5).i32(3).str("Node").i32(1).str("v").u8(0).u8(8).i32(2).i32(5);
    // ClassWithId: id 4, class of object 3; v = 6
    s.u8(1).i32(4).i32(3).i32(6);
    s.message_end();
    return s;
}

void check_class_by_id(const Document& doc) {
    const Object& second = object(doc, 4);
    ASSERT_TRUE(second.is_class("Node"));
    EXPECT_EQ(second.member("v")->as_int32(), 6);
    EXPECT_EQ(second.layout, object(doc, 3).layout) << "objects of one class share its layout";
}

// A string written inline the first time and referenced the second time.
Bytes shared_string() {
    StreamBytes s;
    s.header().library(2, "Lib");
    // ClassWithMembersAndTypes: id 1, "Person", members name, alias: String; library 2
    s.u8(5).i32(1).str("Person").i32(2).str("name").str("alias").u8(1).u8(1).i32(2);
    // name: BinaryObjectString id 3 "Ann"; alias: MemberReference 3
    s.u8(6).i32(3).str("Ann").reference(3);
    s.message_end();
    return s;
}

void check_shared_string(const Document& doc) {
    const Object& person = object(doc, 1);
    ASSERT_EQ(person.member("name")->kind, ValueKind::Inline);
    const Object& name = object(doc, 3);
    EXPECT_TRUE(name.nested);
    EXPECT_EQ(name.text, "Ann");
    EXPECT_EQ(*person.member("alias"), Value::reference(3));
}

// object[] { null, null, null, null, 9, "x" } with the nulls as one run.
Bytes object_array() {
    StreamBytes s;
    s.header();
    // ArraySingleObject: id 1, length 6
    s.u8(16).i32(1).i32(6);
    s.u8(13).u8(4);           // ObjectNullMultiple256: 4
    s.u8(8).u8(8).i32(9);     // MemberPrimitiveTyped: Int32 9
    s.u8(6).i32(2).str("x");  // BinaryObjectString id 2
    s.message_end();
    return s;
}

void check_object_array(const Document& doc) {
    const Object& array = object(doc, 1);
    EXPECT_EQ(array.length, 6);
    ASSERT_EQ(array.values.size(), 3u);
    EXPECT_EQ(array.values[0], Value::nulls(4));
    EXPECT_EQ(array.values[1].as_int32(), 9);
    EXPECT_EQ(object(doc, array.values[2].id).text, "x");
}

// string[] { "x", null, "x" } and a 2 x 2 Int32 array, from a class holding both.
Bytes string_and_rectangular_arrays() {
    StreamBytes s;
    s.header().library(2, "Lib");
    // ClassWithMembersAndTypes: id 1, "Grid", members names: StringArray, cells: Object; library 2
    s.u8(5).i32(1).str("Grid").i32(2).str("names").str("cells").u8(6).u8(2).i32(2);
    s.reference(3).reference(4);
    // ArraySingleString: id 3, length 3: BinaryObjectString id 5 "x", ObjectNull, MemberReference 5
    s.u8(17).i32(3).i32(3).u8(6).i32(5).str("x").u8(10).reference(5);
    // BinaryArray: id 4, Rectangular, rank 2, lengths 2 x 2, Primitive Int32: 1 2 3 4
    s.u8(7).i32(4).u8(2).i32(2).i32(2).i32(2).u8(0).u8(8).i32(1).i32(2).i32(3).i32(4);
    s.message_end();
    return s;
}

void check_string_and_rectangular_arrays(const Document& doc) {
    const Object& names = object(doc, 3);
    ASSERT_EQ(names.values.size(), 3u);
    EXPECT_EQ(names.values[1].kind, ValueKind::Null);
    EXPECT_EQ(names.values[2], Value::reference(5));
    const Object& cells = object(doc, 4);
    EXPECT_EQ(cells.array_shape, BinaryArrayType::Rectangular);
    EXPECT_EQ(cells.lengths, (std::vector<std::int32_t>{2, 2}));
    ASSERT_EQ(cells.values.size(), 4u);
    EXPECT_EQ(cells.values[3].as_int32(), 4);
}

// A nested struct from another library: the library record comes right
// before the nested class record, inside the member value.
Bytes nested_struct_with_library() {
    StreamBytes s;
    s.header().library(2, "Lib");
    // ClassWithMembersAndTypes: id 1, "Outer", member pos: Object; library 2
    s.u8(5).i32(1).str("Outer").i32(1).str("pos").u8(2).i32(2);
    //   pos: BinaryLibrary id 3 "Other", then ClassWithMembersAndTypes id 4 "Vec", x: Double 1.5; library 3
    s.library(3, "Other");
    s.u8(5).i32(4).str("Vec").i32(1).str("x").u8(0).u8(6).i32(3);
    s.raw({0, 0, 0, 0, 0, 0, 0xF8, 0x3F});
    s.message_end();
    return s;
}

void check_nested_struct_with_library(const Document& doc) {
    const Object& vec = object(doc, 4);
    EXPECT_TRUE(vec.nested);
    EXPECT_EQ(vec.layout->library_id, 3);
    EXPECT_EQ(vec.member("x")->bits, 0x3FF8000000000000u);
    EXPECT_EQ(doc.find_library(3)->name, "Other");
}

// Primitive members of every fixed and variable size.
Bytes every_primitive() {
    StreamBytes s;
    s.header();
    // SystemClassWithMembersAndTypes: id 1, "P", members b c d l y: Boolean, Char, Decimal, Int64, Byte
    s.u8(4).i32(1).str("P").i32(5).str("b").str("c").str("d").str("l").str("y");
    s.u8(0).u8(0).u8(0).u8(0).u8(0).u8(1).u8(3).u8(5).u8(9).u8(2);
    s.u8(1).raw({0xC3, 0xA9}).str("1.25").i32(-2).i32(-1).u8(0xFE);  // true, 'é', 1.25m, -2L, 254
    s.message_end();
    return s;
}

void check_every_primitive(const Document& doc) {
    const Object& p = object(doc, 1);
    EXPECT_EQ(p.member("b")->bits, 1u);
    EXPECT_EQ(p.member("c")->text, "\xC3\xA9");
    EXPECT_EQ(p.member("d")->text, "1.25");
    EXPECT_EQ(p.member("l")->bits, 0xFFFFFFFFFFFFFFFEu);
    EXPECT_EQ(p.member("y")->bits, 0xFEu);
}

// Accepted although our writer lays them out otherwise.
Bytes array_before_its_holder() {
    StreamBytes s;
    s.header().library(2, "Lib");
    s.u8(15).i32(3).i32(1).u8(8).i32(42);  // ArraySinglePrimitive id 3 first
    s.u8(5).i32(1).str("Box").i32(1).str("data").u8(7).u8(8).i32(2).reference(3);
    s.message_end();
    return s;
}

Bytes trailing_bytes() {
    Bytes bytes = class_with_array();
    bytes.insert(bytes.end(), {0x00, 0xFF, 0x05, 0x42});
    return bytes;
}

Bytes single_nulls() {
    StreamBytes s;
    s.header().u8(16).i32(1).i32(3).u8(10).u8(10).u8(14).i32(1).message_end();  // null, null, run of 1
    return s;
}

// object[int.MaxValue] of nulls: a few bytes, and no more memory than that.
Bytes huge_null_array() {
    StreamBytes s;
    s.header().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).message_end();
    return s;
}

std::vector<Fixture> fixtures() {
    return {
        {"class with a primitive array", class_with_array(), check_class_with_array},
        {"class by id", class_by_id(), check_class_by_id},
        {"shared string", shared_string(), check_shared_string},
        {"object array with a null run", object_array(), check_object_array},
        {"string and rectangular arrays", string_and_rectangular_arrays(), check_string_and_rectangular_arrays},
        {"nested struct with its library", nested_struct_with_library(), check_nested_struct_with_library},
        {"every primitive size", every_primitive(), check_every_primitive},
        {"array before its holder", array_before_its_holder(),
         [](const Document& doc) { EXPECT_EQ(int_at(object(doc, 3), 0), 42); }, false},
        {"bytes after the message end", trailing_bytes(), check_class_with_array, false},
        {"single nulls", single_nulls(),
         [](const Document& doc) { EXPECT_EQ(object(doc, 1).values, std::vector<Value>{Value::nulls(3)}); }, false},
        {"huge array of nulls", huge_null_array(),
         [](const Document& doc) {
             EXPECT_EQ(object(doc, 1).length, 0x7FFFFFFF);
             EXPECT_EQ(object(doc, 1).values, std::vector<Value>{Value::nulls(0x7FFFFFFF)});
         }},
    };
}

TEST(NrbfFixture, ReadsEachFixtureAndWritesItBackAlike) {
    for (const Fixture& fixture : fixtures()) {
        SCOPED_TRACE(fixture.name);
        Document doc;
        std::string error;
        ASSERT_TRUE(read_document(fixture.bytes, doc, error)) << error;
        fixture.check(doc);

        Bytes written;
        ASSERT_TRUE(write_document(doc, written, error)) << error;
        if (fixture.written_alike) {
            EXPECT_EQ(written, fixture.bytes);
        }
        Document again;
        ASSERT_TRUE(read_document(written, again, error)) << error;
        EXPECT_EQ(again.objects, doc.objects);
    }
}

TEST(NrbfFixture, WritesNullRunsAsDotNetDoes) {
    Document doc;
    doc.root_id = 1;
    Object array;
    array.id = 1;
    array.kind = ObjectKind::Array;
    // null, 1, 255 nulls (one here, a run of 254 there), 2, 255 nulls
    array.length = 513;
    array.values = {Value::null(),     Value::int32(1), Value::null(),
                    Value::nulls(254), Value::int32(2), Value::nulls(255)};
    doc.objects.push_back(array);
    Bytes written;
    std::string error;
    ASSERT_TRUE(write_document(doc, written, error)) << error;
    StreamBytes expected;
    expected.header().u8(16).i32(1).i32(513);  // ArraySingleObject: id 1, length 513
    expected.u8(10);                           // ObjectNull
    expected.u8(8).u8(8).i32(1);               // MemberPrimitiveTyped: Int32 1
    expected.u8(13).u8(255);                   // ObjectNullMultiple256: 255
    expected.u8(8).u8(8).i32(2);
    expected.u8(13).u8(255);
    expected.message_end();
    EXPECT_EQ(written, expected.bytes());

    doc.objects[0].length = 300;
    doc.objects[0].values = {Value::nulls(100), Value::null(), Value::nulls(199)};
    ASSERT_TRUE(write_document(doc, written, error)) << error;
    StreamBytes long_run;
    long_run.header().u8(16).i32(1).i32(300).u8(14).i32(300).message_end();  // ObjectNullMultiple: 300
    EXPECT_EQ(written, long_run.bytes());
}

}  // namespace
}  // namespace engine::nrbf

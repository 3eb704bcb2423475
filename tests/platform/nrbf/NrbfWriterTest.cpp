// Documents the writer must refuse rather than write a stream no reader
// could take back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/nrbf/NrbfWriter.h"

namespace engine::nrbf {
namespace {

// Builds a small document that the writer accepts: class object 1 from library 2 holds an Int32
// and, inline, string object 2. The cases below each break one of the links made here, so a change
// to the ids, the member lists or the order of the objects must be carried into them.
Document box_document() {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = "Box";
    layout->library_id = 2;
    layout->member_names = {"count", "inner"};
    layout->member_types = {MemberType::primitive_of(PrimitiveType::Int32), MemberType{}};
    Document doc;
    doc.libraries.push_back({2, "Lib"});
    doc.objects.push_back(Object::class_object(1, layout, {Value::int32(3), Value::inline_object(2)}));
    Object inner;
    inner.id = 2;
    inner.kind = ObjectKind::String;
    // A nested object is written inside the value that holds it, so exactly one inline value must
    // name it.
    inner.nested = true;
    inner.text = "in";
    doc.objects.push_back(inner);
    return doc;
}

TEST(NrbfWriter, RefusesInconsistentDocuments) {
    struct Case {
        std::string name;
        std::function<void(Document&)> spoil;
        // Only a part of the writer's message, looked for with find.
        std::string error;
    };
    const std::vector<Case> cases = {
        {"unknown library", [](Document& d) { d.libraries.clear(); }, "unknown library 2"},
        {"nested object held by no value", [](Document& d) { d.objects[0].values[1] = Value::null(); },
         "held by no value"},
        {"nested object held twice",
         [](Document& d) {
             // Name, type and value are added together, so the object still matches its layout
             // with three of each and is refused for holding object 2 twice.
             auto layout = std::make_shared<ClassLayout>(*d.objects[0].layout);
             layout->member_names.push_back("again");
             layout->member_types.push_back(MemberType{});
             d.objects[0].layout = layout;
             d.objects[0].values.push_back(Value::inline_object(2));
         },
         "written twice"},
        {"inline value naming a top-level object", [](Document& d) { d.objects[1].nested = false; },
         "no nested object"},
        {"primitive member holding a reference", [](Document& d) { d.objects[0].values[0] = Value::reference(2); },
         "Int32 member holds another value"},
        {"values not matching the layout", [](Document& d) { d.objects[0].values.pop_back(); },
         "does not match its layout"},
        {"duplicate ids", [](Document& d) { d.objects[1].id = 1; }, "duplicate object id 1"},
    };
    std::vector<std::uint8_t> bytes;
    std::string error;
    // The unspoiled document must be written first, which shows that each refusal below comes from
    // its spoiler.
    ASSERT_TRUE(write_document(box_document(), bytes, error)) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils a document of its own, so no damage carries over to the next.
        Document doc = box_document();
        c.spoil(doc);
        error.clear();
        EXPECT_FALSE(write_document(doc, bytes, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// A later object of a class names the first one's layout by id whether it
// shares that layout or holds an equal copy (as a document read from a
// stream that spelled the class out twice does); a changed layout is
// written out in full again.
TEST(NrbfWriter, ALaterObjectOfAClassNamesAnEqualLayoutById) {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = "Box";
    layout->library_id = 2;
    layout->member_names = {"count"};
    layout->member_types = {MemberType::primitive_of(PrimitiveType::Int32)};
    auto changed = std::make_shared<ClassLayout>(*layout);
    changed->member_names = {"total"};
    // Writes objects 1 and 2, the first with `layout` and the second with the one given. The
    // values stay 3 and 4, so any difference between two results comes from the second layout.
    auto two_boxes = [&](std::shared_ptr<const ClassLayout> second) {
        Document doc;
        doc.libraries.push_back({2, "Lib"});
        doc.objects.push_back(Object::class_object(1, layout, {Value::int32(3)}));
        doc.objects.push_back(Object::class_object(2, std::move(second), {Value::int32(4)}));
        std::vector<std::uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(write_document(doc, bytes, error)) << error;
        return bytes;
    };
    // Counts the records that spell the class out, by searching for its length-prefixed name. A
    // record that names its class by id does not hold the name.
    auto full_records = [](const std::vector<std::uint8_t>& bytes) {
        const std::string text(bytes.begin(), bytes.end());
        // The literal is split because a hex escape takes in every hex digit after it, and the B
        // of "Box" is one.
        const std::string name =
            "\x03"
            "Box";  // the class name as a record spells it
        std::size_t n = 0;
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) ++n;
        return n;
    };
    const auto shared = two_boxes(layout);
    EXPECT_EQ(full_records(shared), 1u);
    // A copy at another address gives the same bytes, so layouts are matched by content and not by
    // pointer.
    EXPECT_EQ(two_boxes(std::make_shared<ClassLayout>(*layout)), shared);
    // Class name and library are still the same here; the renamed member alone makes the second
    // record a full one.
    EXPECT_EQ(full_records(two_boxes(changed)), 2u);
}

}  // namespace
}  // namespace engine::nrbf

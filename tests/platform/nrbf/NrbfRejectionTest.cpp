// Streams the reader must refuse, each with the fault it must name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/nrbf/NrbfReader.h"
#include "tests/platform/nrbf/StreamBytes.h"

namespace engine::nrbf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One faulty stream. Matching only a part of the message leaves the reader free to add details
// around it.
struct Rejection {
    std::string name;
    Bytes bytes;
    std::string error;  // the description must contain this
};

// A class "Box" (id 1, library 2) with one Int32 and one Int32 array member.
StreamBytes box_header(StreamBytes s = {}) {
    // Ends just before the two member values, so each caller adds its own count and data reference
    // and then the array record that the reference points to.
    s.header().library(2, "Lib");
    // After the names come the member types 0 (Primitive) and 7 (PrimitiveArray), then 8 (Int32)
    // once for each, and the library id.
    s.u8(5).i32(1).str("Box").i32(2).str("count").str("data").u8(0).u8(7).u8(8).u8(8).i32(2);
    return s;
}

Bytes valid_box() {
    StreamBytes s = box_header();
    // count = 7, data refers to object 3, and object 3 is an Int32 array of length 2 holding 10
    // and -1.
    s.i32(7).reference(3).u8(15).i32(3).i32(2).u8(8).i32(10).i32(-1).message_end();
    return s;
}

Bytes nested_deeply(int depth) {
    StreamBytes s;
    s.header().library(2, "Lib");
    // Each level: a class "N" whose only member (Object) holds the next level inline.
    s.u8(5).i32(1).str("N").i32(1).str("next").u8(2).i32(2);
    // Each record is the value of the member before it, so depth counts objects: with 3, object 1
    // holds 2, 2 holds 3, and 3 holds the closing null.
    for (int i = 2; i <= depth; ++i) s.u8(1).i32(i).i32(1);  // ClassWithId: id i, class of object 1
    s.u8(10).message_end();
    return s;
}

std::vector<Rejection> rejections() {
    // Each stream is well formed up to its fault, and many stop right there. The expected text
    // therefore has to come from the faulty field itself, not from the bytes running out after it.
    std::vector<Rejection> list;
    list.push_back({"empty", {}, "empty stream"});
    list.push_back({"no header", StreamBytes().message_end(), "does not begin with a serialization header"});
    list.push_back({"version 2.0", StreamBytes().u8(0).i32(1).i32(-1).i32(2).i32(0).message_end(),
                    "unsupported stream version 2.0"});
    list.push_back({"root id 0", StreamBytes().header(0).message_end(), "names no root object"});
    // The array has length 0 and is complete, so the end marker is the one thing missing.
    list.push_back(
        {"no message end", box_header().i32(7).reference(3).u8(15).i32(3).i32(0).u8(8), "before its message end"});
    list.push_back({"unknown record", StreamBytes().header().u8(99), "unexpected record type 99"});
    list.push_back({"method call", StreamBytes().header().u8(21), "unexpected record type 21"});
    list.push_back({"reference at top level", StreamBytes().header().reference(1), "unexpected record type 9"});
    list.push_back(
        {"root missing", StreamBytes().header(5).u8(6).i32(1).str("x").message_end(), "root object 5 is missing"});
    // References may point forward, as the one to object 3 does in valid_box, so a missing target
    // can only be known once the whole stream has been read.
    list.push_back({"reference to a missing object", box_header().i32(7).reference(9).message_end(),
                    "member reference to missing object 9"});
    // The array takes id 1, already used by Box. This also leaves reference 3 without a target,
    // but the duplicate has to be the fault named.
    list.push_back({"duplicate object id", box_header().i32(7).reference(3).u8(15).i32(1).i32(0).u8(8).message_end(),
                    "duplicate object id 1"});
    list.push_back(
        {"duplicate library id", StreamBytes().header().library(2, "A").library(2, "B"), "duplicate library id 2"});
    list.push_back({"negative array length", box_header().i32(7).reference(3).u8(15).i32(3).i32(-1).u8(8),
                    "negative array length"});
    // 1000 Int32 elements need 4000 bytes and none follow.
    list.push_back({"array longer than the stream", box_header().i32(7).reference(3).u8(15).i32(3).i32(1000).u8(8),
                    "stream ends early"});
    list.push_back(
        {"negative member count", StreamBytes().header().u8(4).i32(1).str("C").i32(-3), "negative member count"});
    list.push_back({"member count beyond the stream", StreamBytes().header().u8(4).i32(1).str("C").i32(0x7FFFFFFF),
                    "stream ends early"});
    // Lengths are stored seven bits to a byte, low bits first, with the high bit meaning that more
    // follow: FF 7F is 127 + 127 * 128 = 16383, and no text follows.
    list.push_back(
        {"string longer than the stream", StreamBytes().header().u8(6).i32(1).raw({0xFF, 0x7F}), "stream ends early"});
    // Five bytes already hold more than 31 bits, so a fifth byte that asks for a sixth is
    // malformed whatever comes next.
    list.push_back({"string length of six bytes",
                    StreamBytes().header().u8(6).i32(1).raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
                    "malformed string length"});
    // These five bytes decode to 2^32 - 1, which does not fit a signed 32-bit length.
    list.push_back({"string length above 2^31", StreamBytes().header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
                    "malformed string length"});
    list.push_back({"class by unknown id", StreamBytes().header().u8(1).i32(1).i32(7), "unknown class 7"});
    list.push_back({"class in an unknown library", StreamBytes().header().u8(5).i32(1).str("C").i32(0).i32(4),
                    "unknown library 4"});
    // The class itself needs no library; it is the declared type of member m, class D, that names
    // library 4.
    list.push_back({"member of an unknown library",
                    StreamBytes().header().u8(4).i32(1).str("C").i32(1).str("m").u8(4).str("D").i32(4),
                    "unknown library 4"});
    list.push_back({"class without member types", StreamBytes().header().u8(3).i32(1).str("C").i32(0).i32(2),
                    "without member types"});
    list.push_back(
        {"invalid primitive type", StreamBytes().header().u8(15).i32(1).i32(1).u8(4), "invalid primitive type 4"});
    list.push_back(
        {"string as a primitive", StreamBytes().header().u8(15).i32(1).i32(1).u8(18), "invalid primitive type 18"});
    list.push_back({"invalid binary type", StreamBytes().header().u8(4).i32(1).str("C").i32(1).str("m").u8(9),
                    "invalid binary type 9"});
    // A Char is one UTF-8 character: its lead byte must start one, and each
    // following byte must continue it.
    for (const Bytes& bad : std::vector<Bytes>{{0xFF},
                                               {0x80},
                                               {0xBF},
                                               {0xC0, 0x80},
                                               {0xC1, 0xBF},
                                               {0xF5, 0x80, 0x80, 0x80},
                                               {0xC3, 0x41},
                                               {0xE2, 0x82, 0x41}}) {
        // An array of one Char. C0 80 and C1 BF would encode characters that fit in one byte, F5
        // would start one above U+10FFFF, and 80 and BF can only continue a character. In the last
        // two, 41 stands where a continuing byte must be.
        StreamBytes s;
        s.header().u8(15).i32(1).i32(1).u8(3);
        for (std::uint8_t b : bad) s.u8(b);
        s.message_end();
        // The first byte in decimal and the byte count tell these entries apart in the trace: C3
        // 41 becomes "invalid character 195 2".
        list.push_back(
            {"invalid character " + std::to_string(bad[0]) + " " + std::to_string(bad.size()), s, "invalid character"});
    }
    // Record 13 stands for several nulls, here 2, but a class member has room for a single value.
    list.push_back({"null run in a class",
                    StreamBytes().header().u8(4).i32(1).str("C").i32(1).str("m").u8(2).u8(13).u8(2),
                    "null run outside an array"});
    // Four nulls for three elements: the run has to be checked against the places left, not just
    // against the stream.
    list.push_back({"null run longer than its array", StreamBytes().header().u8(16).i32(1).i32(3).u8(13).u8(4),
                    "null run longer than its array"});
    list.push_back({"empty null run", StreamBytes().header().u8(16).i32(1).i32(3).u8(13).u8(0), "null run of 0"});
    // 0x10000 * 0x10000 is 2^32, which wraps to 0 in 32 bits, so the product must be checked in a
    // wider type or before multiplying.
    list.push_back({"rectangular array above 2^31 elements",
                    StreamBytes().header().u8(7).i32(1).u8(2).i32(2).i32(0x10000).i32(0x10000).u8(2),
                    "array too large"});
    // The length asks for 4000 bytes and only 4 are there; the general array record needs the same
    // check as the short primitive one.
    list.push_back({"primitive binary array beyond the stream",
                    StreamBytes().header().u8(7).i32(1).u8(0).i32(1).i32(1000).u8(0).u8(8).i32(1),
                    "stream ends early"});
    list.push_back({"array rank 0", StreamBytes().header().u8(7).i32(1).u8(0).i32(0), "invalid array rank 0"});
    list.push_back(
        {"single array of rank 2", StreamBytes().header().u8(7).i32(1).u8(0).i32(2), "invalid array rank 2"});
    list.push_back({"invalid array shape", StreamBytes().header().u8(7).i32(1).u8(6).i32(1), "invalid array shape 6"});
    list.push_back({"records nested too deeply", nested_deeply(40), "nested too deeply"});
    return list;
}

TEST(NrbfRejection, RefusesEachFaultyStreamWithItsDescription) {
    for (const Rejection& rejection : rejections()) {
        SCOPED_TRACE(rejection.name);
        Document doc;
        // A marker value: still finding 77 afterwards shows that a failed read did not touch the
        // caller's document.
        doc.root_id = 77;
        std::string error;
        EXPECT_FALSE(read_document(rejection.bytes, doc, error));
        EXPECT_NE(error.find(rejection.error), std::string::npos) << error;
        EXPECT_EQ(doc.root_id, 77) << "the document is left unchanged";
    }
}

TEST(NrbfRejection, AcceptsNestingUpToItsLimit) {
    Document doc;
    std::string error;
    // Together with the refused depth of 40, this places the reader's limit somewhere from 30 up
    // to 39.
    EXPECT_TRUE(read_document(nested_deeply(30), doc, error)) << error;
}

TEST(NrbfRejection, RefusesEveryTruncationOfAValidStream) {
    const Bytes valid = valid_box();
    Document doc;
    std::string error;
    // The full stream has to be accepted first; otherwise the refusals below would prove nothing
    // about truncation.
    ASSERT_TRUE(read_document(valid, doc, error)) << error;
    // Runs from the empty stream to the one that lacks just its final end marker.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        SCOPED_TRACE(length);
        // Without this, a message left from the previous prefix would hide a refusal that gives no
        // reason.
        error.clear();
        const std::span<const std::uint8_t> prefix(valid.data(), length);
        EXPECT_FALSE(read_document(prefix, doc, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace engine::nrbf

/*
 * Saves and loads pictures through real files in a temporary folder, checking that pixels survive
 * the round trip and that failures are told through the result and the error text. libpng is also
 * called directly, as a second reader of what save_png wrote and as a writer of pictures for
 * load_png to read. A failed save returns false, while a failed load returns the fallback image,
 * so a caller needs the error text to tell that image from a real one.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/gfx/PngFile.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// GoogleTest constructs the fixture anew for each test, so `temp` is not shared between them.
class PngFile : public ::testing::Test {
protected:
    std::filesystem::path temp_path(const std::string& name) const { return temp / name; }
    const test_support::TempFolder temp{"png"};
};

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sides differ, so swapped width and height would show. Red follows x, green follows y, and
// alpha falls from 255 to 255 - 6 * 4 * 8 = 63, so that moved pixels, swapped channels or lost
// transparency change the result.
Image test_picture() {
    Image image(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.set(x, y,
                      argb(static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 50), 200,
                           static_cast<std::uint8_t>(255 - x * y * 8)));
    return image;
}

TEST_F(PngFile, SameImageGivesSameBytesAndReadsBack) {
    const Image image = test_picture();
    const auto first = temp_path("first.png");
    const auto second = temp_path("second.png");
    std::string error;
    ASSERT_TRUE(save_png(image, first, error)) << error;
    ASSERT_TRUE(save_png(image, second, error)) << error;
    const std::string bytes = file_bytes(first);
    // A PNG signature alone is 8 bytes, so the file must hold more than that.
    EXPECT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes, file_bytes(second));

    // Through libpng as plain RGBA bytes, then through our loader.
    png_image png{};
    // libpng's simplified API needs the version set, and the rest of the struct zeroed, before its
    // first call.
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, first.c_str())) << png.message;
    EXPECT_EQ(png.width, 7u);
    EXPECT_EQ(png.height, 5u);
    // Must be set before the buffer is sized: PNG_IMAGE_SIZE works from the format, and the read
    // converts to it.
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) << png.message;
    // Row 3, column 4, at four bytes a pixel, is byte (3 * 7 + 4) * 4 = 100. The picture has red
    // 120, green 150, blue 200 and alpha 159 there.
    const std::uint8_t* p = &rgba[(3 * 7 + 4) * 4];
    EXPECT_EQ(argb(p[0], p[1], p[2], p[3]), image.at(4, 3));

    EXPECT_EQ(load_png(first, error), image);
    EXPECT_EQ(error, "");
}

TEST_F(PngFile, StridedFrameSavesOnlyItsWidth) {
    const Image image = test_picture();
    // Rows start 10 pixels apart though only 7 are picture; the other three stay white. Pixel (0,
    // 1) is therefore at index 10, and a writer that took the rows as packed would read padding at
    // index 7.
    std::vector<std::uint32_t> frame(10 * 5, 0xFFFFFFFF);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) frame[static_cast<std::size_t>(y) * 10 + x] = image.at(x, y);
    const auto path = temp_path("strided.png");
    std::string error;
    ASSERT_TRUE(save_png(frame.data(), 7, 5, 10, path, error)) << error;
    EXPECT_EQ(load_png(path, error), image);
}

// Writes a grey picture of `width` x `height` through libpng, all of it `level`.
void write_grey_png(const std::filesystem::path& path, int width, int height, std::uint8_t level) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_GRAY;
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height, level);
    // An ASSERT that fails here leaves only this helper, not the test that called it; it also
    // requires the helper to return void.
    ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, grey.data(), 0, nullptr)) << png.message;
}

TEST_F(PngFile, ReadsGreyPicturesAsOpaqueAndRefusesOversizedOnes) {
    const auto grey = temp_path("grey.png");
    write_grey_png(grey, 3, 2, 90);
    std::string error;
    const Image loaded = load_png(grey, error);
    EXPECT_EQ(error, "");
    // The one grey level fills red, green and blue, and alpha becomes opaque.
    EXPECT_EQ(loaded, Image(3, 2, argb(90, 90, 90)));

    const auto wide = temp_path("wide.png");
    // One pixel over the limit in width alone; a height of 1 keeps the buffer small.
    write_grey_png(wide, Image::max_side + 1, 1, 0);
    EXPECT_EQ(load_png(wide, error), make_fallback_image());
    EXPECT_NE(error.find("is larger than 8192 pixels a side"), std::string::npos) << error;
}

// A screenshot's name taken by a named pipe is refused, not waited on, as
// is reading a picture from one.
TEST_F(PngFile, ANamedPipeIsNeitherWrittenNorRead) {
    const auto pipe = temp_path("pipe.png");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(save_png(test_picture(), pipe, error));
    EXPECT_NE(error.find("named pipe"), std::string::npos) << error;
    EXPECT_EQ(load_png(pipe, error), make_fallback_image());
    EXPECT_NE(error.find("named pipe"), std::string::npos) << error;
    std::filesystem::remove(pipe);
}

TEST_F(PngFile, FailuresAreReported) {
    std::string error;
    EXPECT_FALSE(save_png(Image(), temp_path("empty.png"), error));
    EXPECT_EQ(error, "cannot save an empty picture as PNG");
    EXPECT_FALSE(save_png(test_picture(), temp_path("no_such_folder") / "x.png", error));
    EXPECT_NE(error.find("no_such_folder/x.png: No such file"), std::string::npos) << error;
    const std::uint32_t pixel = 0;
    // A pitch of 1 is less than the width of 2, so the call has to be refused before it reads
    // beyond the single pixel.
    EXPECT_FALSE(save_png(&pixel, 2, 1, 1, temp_path("pitch.png"), error));

    EXPECT_EQ(load_png(temp_path("missing.png"), error), make_fallback_image());
    EXPECT_NE(error.find("missing.png: No such file"), std::string::npos);

    const auto junk = temp_path("junk.png");
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // load_png opens the file.
    std::ofstream(junk) << "not a picture";
    EXPECT_EQ(load_png(junk, error), make_fallback_image());
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine

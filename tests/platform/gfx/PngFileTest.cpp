#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/gfx/PngFile.h"

namespace engine {
namespace {

std::filesystem::path temp_path(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("bl_png_" + std::to_string(getpid()) + "_" + name);
}

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Image test_picture() {
    Image image(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.set(x, y,
                      argb(static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 50), 200,
                           static_cast<std::uint8_t>(255 - x * y * 8)));
    return image;
}

TEST(PngFile, SameImageGivesSameBytesAndReadsBack) {
    const Image image = test_picture();
    const auto first = temp_path("first.png");
    const auto second = temp_path("second.png");
    std::string error;
    ASSERT_TRUE(save_png(image, first, error)) << error;
    ASSERT_TRUE(save_png(image, second, error)) << error;
    const std::string bytes = file_bytes(first);
    EXPECT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes, file_bytes(second));

    // Through SDL_image itself, then through our loader.
    SDL_Surface* surface = IMG_Load(first.string().c_str());
    ASSERT_NE(surface, nullptr) << IMG_GetError();
    EXPECT_EQ(surface->w, 7);
    EXPECT_EQ(surface->h, 5);
    SDL_Surface* argb_surface = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb_surface, nullptr);
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb_surface->pixels) +
                                                             3 * argb_surface->pitch);
    EXPECT_EQ(row[4], image.at(4, 3));
    SDL_FreeSurface(argb_surface);
    SDL_FreeSurface(surface);

    EXPECT_EQ(load_png(first, error), image);
    EXPECT_EQ(error, "");
    std::filesystem::remove(first);
    std::filesystem::remove(second);
}

TEST(PngFile, StridedFrameSavesOnlyItsWidth) {
    const Image image = test_picture();
    std::vector<std::uint32_t> frame(10 * 5, 0xFFFFFFFF);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) frame[static_cast<std::size_t>(y) * 10 + x] = image.at(x, y);
    const auto path = temp_path("strided.png");
    std::string error;
    ASSERT_TRUE(save_png(frame.data(), 7, 5, 10, path, error)) << error;
    EXPECT_EQ(load_png(path, error), image);
    std::filesystem::remove(path);
}

TEST(PngFile, FailuresAreReported) {
    std::string error;
    EXPECT_FALSE(save_png(Image(), temp_path("empty.png"), error));
    EXPECT_EQ(error, "cannot save an empty picture as PNG");
    EXPECT_FALSE(save_png(test_picture(), temp_path("no_such_folder") / "x.png", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    const std::uint32_t pixel = 0;
    EXPECT_FALSE(save_png(&pixel, 2, 1, 1, temp_path("pitch.png"), error));

    EXPECT_EQ(load_png(temp_path("missing.png"), error), make_fallback_image());
    EXPECT_NE(error.find("cannot read"), std::string::npos);

    const auto junk = temp_path("junk.png");
    std::ofstream(junk) << "not a picture";
    EXPECT_EQ(load_png(junk, error), make_fallback_image());
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(junk);
}

}  // namespace
}  // namespace engine

// libFuzzer target for the sprite files: a file with mistakes still loads,
// and each mistake is one line naming the file.
#include <cstdint>

#include "platform/gfx/SpriteSheet.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::SpriteSheet sheet = engine::parse_sprite_sheet(fuzz::text_of(data, size), "fuzz.txt");
    return fuzz::report(fuzz::badly_placed(sheet.errors(), "fuzz.txt"));
}

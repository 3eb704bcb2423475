// The save file: one save with and without the flush to disk, one load, and
// the stream encoding and decoding on their own. A record of 200 completed
// levels and 20 characters stands for a well-played game.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "progress/SaveDataStream.h"
#include "progress/SaveFile.h"

namespace game {
namespace {

// Times saving, loading, encoding and decoding of one fixed record. The disk benchmarks work on a
// file in a BenchFile folder, while the encode and decode ones stay in memory, so the difference
// between the two kinds is the cost of the file handling. Stars cycle 1, 2, 3 over the 200 levels,
// and only the first of the 20 shop items is unlocked.
SaveData played_record() {
    SaveData data;
    data.Coins = 48210;
    data.RabitCoins = 12;
    data.ChickenCoins = 31;
    data.Levelunlocked = 200;
    data.LastSelecteditemIndex = 4;
    data.LevelSkipCoinMultiplier = 6;
    data.CurrentLevelStars.emplace();
    for (int i = 0; i < 200; ++i) data.CurrentLevelStars->push_back(1 + i % 3);
    data.IsUnlocked_Shopitem = std::vector<bool>(20, false);
    (*data.IsUnlocked_Shopitem)[0] = true;
    return data;
}

// A save file in a fresh folder under the temporary folder, removed after.
class BenchFile {
public:
    BenchFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bottle-lanes-bench-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place, so pattern holds the real folder name only after
        // the call.
        if (::mkdtemp(pattern.data())) folder_ = pattern;
    }
    ~BenchFile() {
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path path() const { return folder_ / "Player.dat"; }

private:
    std::filesystem::path folder_;
};

// Each iteration writes the same path, so those after the first meet an existing file.
void save(benchmark::State& state, bool flush) {
    BenchFile file;
    const SaveData data = played_record();
    std::string error;
    for (auto _ : state) {
        if (!write_save_file(file.path(), data, flush, error)) state.SkipWithError(error.c_str());
    }
}

void BM_SaveWithFlush(benchmark::State& state) {
    save(state, true);
}
void BM_SaveWithoutFlush(benchmark::State& state) {
    save(state, false);
}

void BM_Load(benchmark::State& state) {
    BenchFile file;
    std::string error;
    // Written once outside the timed loop; if this fails, the error is set before the loop and no
    // load is timed.
    if (!write_save_file(file.path(), played_record(), false, error)) state.SkipWithError(error.c_str());
    for (auto _ : state) {
        // A fresh record each time, so no load starts from already filled fields; its construction
        // and destruction count in the time.
        SaveData data;
        if (read_save_file(file.path(), data, error) != SaveFileRead::Loaded) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(data);
    }
}

void BM_Encode(benchmark::State& state) {
    const SaveData data = played_record();
    std::vector<std::uint8_t> bytes;
    std::string error;
    for (auto _ : state) {
        encode_save_data(data, bytes, error);
        benchmark::DoNotOptimize(bytes.data());
    }
    // Multiplies by the size of the last encoding, which relies on each call replacing the
    // contents of bytes, not appending.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_Decode(benchmark::State& state) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // Encoded once up front, so only decoding is timed.
    encode_save_data(played_record(), bytes, error);
    for (auto _ : state) {
        SaveData data;
        decode_save_data(bytes, data, error);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

BENCHMARK(BM_SaveWithFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWithoutFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

}  // namespace game

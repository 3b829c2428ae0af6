// Reading every file of the data folder through the kit's file table: from
// data.DXA beside an absent folder, against the loose folder. Uses the
// generated placeholder data set, or a synthetic one when the generator
// cannot run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/archive_writer.h"
#include "platform/kit_file.h"

namespace {

namespace fs = std::filesystem;

// Built once by bench_data(): files holds each regular file's path relative to loose_root in
// forward-slash form, bytes is the sum of their sizes, and generated records whether the generator
// tool made the set.
struct BenchData {
    fs::path loose_root;              // holds data/
    std::vector<std::string> files;   // "data/..." paths
    uint64_t bytes = 0;
    bool generated = false;
};

// Writes 300 files spread over folders dir0 to dir11, with sizes and contents drawn from a linear
// congruential generator seeded with 1, so every run writes the same set.
void write_synthetic_set(const fs::path& data)
{
    uint32_t seed = 1;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 300; ++i) {
        fs::path folder = data / ("dir" + std::to_string(i % 12));
        fs::create_directories(folder);
        std::string bytes;
        // Every tenth file can reach 400,199 bytes (200 plus a value below 400,000); the others
        // stay between 200 and 30,199 bytes.
        size_t size = 200 + (next() >> 8) % (i % 10 == 0 ? 400000 : 30000);
        bool text = i % 3 == 0;
        for (size_t k = 0; k < size; ++k) {
            // Every third file is text drawn from a 13-character alphabet; in the others, 40 of
            // each 61 positions take a random byte and the other 21 take k % 7.
            bytes.push_back(text ? static_cast<char>("abcdef ghij\r\n"[(next() >> 16) % 13])
                                 : static_cast<char>(k % 61 < 40 ? (next() >> 16) : k % 7));
        }
        std::ofstream(folder / ("file" + std::to_string(i) + (text ? ".txt" : ".bin")), std::ios::binary) << bytes;
    }
}

// Cached in a static, so only the first call builds the set; later calls see a non-empty
// loose_root and return at once.
const BenchData& bench_data()
{
    static BenchData d;
    if (!d.loose_root.empty()) return d;
    // Reads /proc/self/exe, so this needs Linux; the build folder is taken two levels above the
    // benchmark executable.
    fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    d.loose_root = build / "bench-archive-loose";
    // Clears the previous run's set so stale files are neither listed nor counted in bytes.
    fs::remove_all(d.loose_root);
    fs::create_directories(d.loose_root);
    std::string command = "'" + (build / "tools/generate_data").string() + "' '" + d.loose_root.string() +
                          "' >/dev/null 2>&1";
    // The generated set counts only if the tool exits with 0 and leaves a data folder; otherwise
    // the synthetic set fills data/.
    d.generated = std::system(command.c_str()) == 0 && fs::is_directory(d.loose_root / "data");
    if (!d.generated) write_synthetic_set(d.loose_root / "data");
    for (const auto& entry : fs::recursive_directory_iterator(d.loose_root / "data")) {
        if (!entry.is_regular_file()) continue;
        // Relative to loose_root, each path starts with "data/", so the same list opens files from
        // the loose root or from a packed root.
        d.files.push_back(entry.path().lexically_relative(d.loose_root).generic_string());
        d.bytes += entry.file_size();
    }
    return d;
}

// A folder holding only data.DXA packed with the given storage.
fs::path packed_root(const ArchiveWriteOptions& options, const std::string& name)
{
    // Packs into a folder beside the loose root; an empty returned path means packing failed, and
    // read_every_file turns that into a skipped benchmark.
    const BenchData& d = bench_data();
    fs::path root = d.loose_root.parent_path() / ("bench-archive-" + name);
    fs::remove_all(root);
    fs::create_directories(root);
    std::string error;
    if (!pack_archive_folder((d.loose_root / "data").c_str(), {}, options, (root / "data.DXA").c_str(), &error)) {
        return fs::path();
    }
    return root;
}

// Changes the process's working directory to root so the relative paths resolve there; layer
// chooses whether init_archive_layer runs before the access table is fetched.
void read_every_file(benchmark::State& state, const fs::path& root, bool layer = true)
{
    const BenchData& d = bench_data();
    if (root.empty()) {
        state.SkipWithError("could not pack the data set");
        return;
    }
    fs::current_path(root);
    if (layer) init_archive_layer();
    const FileAccessTable* table = file_get_access_table();
    std::vector<uint8_t> buffer(1 << 16);
    for (auto _ : state) {
        uint64_t total = 0;
        for (const std::string& path : d.files) {
            int handle = table->open(path.c_str());
            // A handle of 0 means the open failed, and the timed loop stops at the first such
            // file.
            if (handle == 0) {
                state.SkipWithError(("cannot open " + path).c_str());
                break;
            }
            while (size_t got = table->read(buffer.data(), 1, buffer.size(), handle)) total += got;
            table->close(handle);
        }
        benchmark::DoNotOptimize(total);
    }
    end_archive_layer();
    // Each iteration reads the whole set once, so for example 3 iterations over a 40 MB set report
    // 120 MB.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bytes));
    state.counters["files"] = static_cast<double>(d.files.size());
    state.counters["generated_set"] = d.generated ? 1 : 0;
}

void BM_ReadAllLoose(benchmark::State& state) { read_every_file(state, bench_data().loose_root); }

// the same without the archive layer: what its probing costs the loose folder
void BM_ReadAllLooseDiskTable(benchmark::State& state) { read_every_file(state, bench_data().loose_root, false); }

void BM_ReadAllArchivePlain(benchmark::State& state)
{
    // The static packs the archive only on the first run of this benchmark.
    static fs::path root = packed_root(ArchiveWriteOptions{}, "plain");
    read_every_file(state, root);
}

void BM_ReadAllArchiveLz(benchmark::State& state)
{
    ArchiveWriteOptions options;
    options.lz = true;
    static fs::path root = packed_root(options, "lz");
    read_every_file(state, root);
}

void BM_ReadAllArchiveLzHuffman(benchmark::State& state)
{
    ArchiveWriteOptions options;
    options.lz = true;
    options.huffman = true;
    options.huffman_span_kib = 16;
    static fs::path root = packed_root(options, "lzhuffman");
    read_every_file(state, root);
}

}  // namespace

// All five benchmarks report their times in milliseconds.
BENCHMARK(BM_ReadAllLoose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllLooseDiskTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllArchivePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllArchiveLz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllArchiveLzHuffman)->Unit(benchmark::kMillisecond);

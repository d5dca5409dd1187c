// Opening a package of the whole data tree and reading every entry, as start-up
// does once. Budget: well under 50 ms for the enciphered LZ4 package.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/data_file.h"

namespace {

namespace fs = std::filesystem;

// Packs the data tree (ORINVALE_DATA when set, else the repository's data/)
// with the built tool into a temporary directory.
class PackedTree {
public:
    explicit PackedTree(const std::string& flags) {
        // The process id keeps parallel runs apart and the counter keeps trees within one process
        // apart: process 4242 gets ov_pack_bench_4242_0, then ov_pack_bench_4242_1.
        dir_ = fs::temp_directory_path() / ("ov_pack_bench_" + std::to_string(::getpid()) + "_" +
                                            std::to_string(counter_++));
        fs::create_directories(dir_);
        const char* env = std::getenv("ORINVALE_DATA");
        // A variable that is set but empty counts as unset.
        const std::string src = env && *env ? env : std::string(OV_SOURCE_DIR) + "/data";
        // The paths are quoted so that spaces survive the shell, while flags stays bare so that
        // "--lz4 --cipher" splits into two arguments. Only standard output is dropped; the tool's
        // error messages still show.
        const std::string cmd = "'" + std::string(OV_BINARY_DIR) + "/ovpack' " + flags + " '" + src + "' '" +
                                (dir_ / "ovdata.pkg").string() + "' > /dev/null";
        ok_ = std::system(cmd.c_str()) == 0;
    }
    ~PackedTree() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }
    std::string dir() const { return dir_.string(); }
    uint64_t size() const {
        std::error_code ec;
        return fs::file_size(dir_ / "ovdata.pkg", ec);
    }

private:
    static inline int counter_ = 0;
    fs::path dir_;
    bool ok_ = false;
};

// Packing happens before the timed loop, and tree must live until the end because its destructor
// deletes the package being read.
void openAndReadAll(benchmark::State& state, const std::string& flags) {
    PackedTree tree(flags);
    if (!tree.ok()) {
        state.SkipWithError("ovpack failed");
        return;
    }
    uint64_t content = 0;
    for (auto _ : state) {
        core::DataPackage pkg;
        if (!pkg.open(tree.dir())) {
            state.SkipWithError("package did not open");
            return;
        }
        // Restarting the sum makes content the bytes of one pass, which the total below multiplies
        // by the iterations: 3 passes over 1,000 bytes report 3,000.
        content = 0;
        std::string out;
        for (const auto& name : pkg.names()) {
            if (!pkg.readEntry(name, out)) {
                state.SkipWithError(("entry failed: " + name).c_str());
                return;
            }
            content += out.size();
        }
        benchmark::DoNotOptimize(out);
    }
    state.counters["package_bytes"] = double(tree.size());
    state.counters["content_bytes"] = double(content);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(content));
}

void BM_PackagePlain(benchmark::State& state) { openAndReadAll(state, ""); }
void BM_PackageLz4Cipher(benchmark::State& state) { openAndReadAll(state, "--lz4 --cipher"); }

BENCHMARK(BM_PackagePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackageLz4Cipher)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Encoding and decoding a full net record (30 uploaded flags, 500 goods, 500 uploaded ids), and
// writing it as the album does after each saved picture: encoded, written to a temporary file,
// flushed to disk (fsync) and renamed over the old one. Goal of the write: 10 ms, a quarter of
// the album write's frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/SaveData.h"
#include "runtime/storage.h"

#include "runtime/amf3.h"
#include "runtime/value.h"

namespace {

rt::Value netRecord() {
  rt::Value r = rt::Value::Map{{"version", 0}};
  for (int i = 0; i < 30; ++i) r["uploaded"].push(i % 3 == 0);
  for (int i = 0; i < 500; ++i) r["good"][std::to_string(1000000 + i * 7)] = true;
  r["report"] = rt::Value::Map{{"1000007", true}};
  r["userId"] = "a1b2c3d4";
  for (int i = 0; i < 500; ++i) r["uploadedIds"].push(std::to_string(2000000 + i * 13));
  return r;
}

void BM_EncodeNetRecord(benchmark::State& state) {
  const rt::Value record = netRecord();
  for (auto _ : state) {
    auto bytes = rt::amf3::encode(record);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_EncodeNetRecord)->Unit(benchmark::kMicrosecond);

void BM_DecodeNetRecord(benchmark::State& state) {
  const std::string bytes = rt::amf3::encode(netRecord()).value();
  for (auto _ : state) {
    auto value = rt::amf3::decode(bytes);
    benchmark::DoNotOptimize(value);
  }
  state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_DecodeNetRecord)->Unit(benchmark::kMicrosecond);

void BM_WriteNetRecord(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("fetelune_bench_record_" + std::to_string(::getpid()));
  fs::remove_all(root);
  rt::Storage storage(root);
  rt::Storage::setCurrent(&storage);
  bool written = true;
  {
    SaveData save(SaveData::DIR_LIBRARY, "brisomel_net.dat");
    save.setData(netRecord().asMap());
    for (auto _ : state) written = save.write() && written;
  }
  state.counters["bytes"] = double(fs::file_size(root / "library/brisomel_net.dat"));
  rt::Storage::setCurrent(nullptr);
  fs::remove_all(root);
  state.SetLabel(written ? "goal <= 10 ms" : "WRITE FAILED");
}
BENCHMARK(BM_WriteNetRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

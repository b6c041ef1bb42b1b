// Shared by the fuzz harnesses: a check that aborts with a word on what failed, the outcomes a
// harness must reach, a console on a headless host, and a scratch folder of the process's own
// for the file harnesses.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/headless/headless_host.h"

// Stops the run at a broken property: libFuzzer keeps the input that did it.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)

// A harness's coverage floor: the outcomes of the code it is for (a file read whole, a line
// refused, a replay that drifted) that its seed corpus must reach. Each harness defines FuzzFloor
// and marks each outcome where the code under test shows it, by what that code returned; the
// corpus replay in the test suite fails when an outcome of the floor was never reached (or one
// not in it was), so a harness that stops reaching its code, such as one whose file is never
// opened, fails in the debug build without any coverage instrumentation.
extern const std::vector<std::string_view> FuzzFloor;

inline std::set<std::string_view>& FuzzOutcomesReached() {
  static std::set<std::string_view> reached;
  return reached;
}

inline void FuzzReached(std::string_view outcome) { FuzzOutcomesReached().insert(outcome); }

inline std::string_view BytesOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Restarts the console on one headless host that lives for the whole process, so that each
// input starts from the power-on state.
inline HeadlessHost& FreshConsole() {
  static HeadlessHost* host = [] {
    HeadlessOptions options;
    options.maxSeconds = 1e12;
    return new HeadlessHost(std::move(options));
  }();
  StartConsole(*host);
  return *host;
}

// A folder of this process's own, in memory when /dev/shm is there; removed at exit.
inline const std::string& ScratchFolder() {
  static const std::string folder = [] {
    const std::string base = std::filesystem::is_directory("/dev/shm")
                                 ? "/dev/shm"
                                 : std::filesystem::temp_directory_path().string();
    std::string path = base + "/fuzz_files_XXXXXX";
    if (::mkdtemp(path.data()) == nullptr) std::abort();
    static const std::string removed = path;
    std::atexit([] { std::filesystem::remove_all(removed); });
    return path;
  }();
  return folder;
}

// Bytes read back from a file of the scratch folder; empty when it is missing.
inline std::string ScratchContents(const std::string& name) {
  std::string bytes;
  if (std::FILE* file = std::fopen((ScratchFolder() + "/" + name).c_str(), "rb")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
      bytes.append(buffer, got);
    }
    std::fclose(file);
  }
  return bytes;
}

inline void PutScratch(const std::string& name, std::string_view bytes) {
  std::FILE* file = std::fopen((ScratchFolder() + "/" + name).c_str(), "wb");
  if (file == nullptr) std::abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// The number of entries of the scratch folder (temporaries included).
inline int ScratchEntries() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(ScratchFolder())) {
    ++count;
  }
  return count;
}

// Takes bytes off the front of the input, for harnesses that build their arguments from it.
struct InputReader {
  std::string_view rest;
  std::uint8_t Byte() {
    if (rest.empty()) return 0;
    const auto byte = static_cast<std::uint8_t>(rest.front());
    rest.remove_prefix(1);
    return byte;
  }
  std::string_view Take(std::size_t size) {
    const std::string_view taken = rest.substr(0, size);
    rest.remove_prefix(taken.size());
    return taken;
  }
};

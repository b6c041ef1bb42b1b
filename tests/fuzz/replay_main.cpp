// Runs a fuzz harness over files and folders of inputs, as libFuzzer would run one input, so
// that every harness is exercised by the ordinary test suite without libFuzzer. A harness that
// finds a fault aborts, which fails the test; so does a corpus that no longer reaches every
// outcome of the harness's floor (tests/fuzz/fuzz_support.h).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& given) {
  std::vector<std::filesystem::path> inputs;
  if (std::filesystem::is_directory(given)) {
    for (const auto& entry : std::filesystem::directory_iterator(given)) {
      if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
  } else {
    inputs.push_back(given);
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t ran = 0;
  for (int k = 1; k < argc; ++k) {
    for (const std::filesystem::path& input : InputsOf(argv[k])) {
      std::ifstream in(input, std::ios::binary);
      std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      const std::size_t size = bytes.size();
      bytes.push_back('\0');  // as under libFuzzer, even an empty input has an address
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), size);
      ++ran;
    }
  }
  std::printf("%zu inputs replayed\n", ran);
  int missed = 0;
  for (const std::string_view outcome : FuzzFloor) {
    if (FuzzOutcomesReached().count(outcome) == 0) {
      std::printf("the corpus no longer reaches: %.*s\n", static_cast<int>(outcome.size()),
                  outcome.data());
      ++missed;
    }
  }
  for (const std::string_view outcome : FuzzOutcomesReached()) {
    if (std::find(FuzzFloor.begin(), FuzzFloor.end(), outcome) == FuzzFloor.end()) {
      std::printf("an outcome not in the floor: %.*s\n", static_cast<int>(outcome.size()),
                  outcome.data());
      ++missed;
    }
  }
  std::printf("%zu outcomes of a floor of %zu reached\n", FuzzOutcomesReached().size(),
              FuzzFloor.size());
  // An empty corpus would make the test pass without running the harness.
  return ran > 0 && missed == 0 ? 0 : 1;
}

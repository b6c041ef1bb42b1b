// getrandom for the web build: Debian's emscripten declares it but its C library lacks it. The
// files' temporary names take their bytes from it; the page's crypto gives them.
#include <emscripten.h>

#include <cstddef>
// After <cstddef>: the compat header of emscripten's sys/random.h needs size_t before it.
#include <sys/random.h>

namespace {

// clang-format off
EM_JS(int, page_random_bytes, (unsigned char* bytes, int size), {
  if (typeof crypto !== 'object' || typeof crypto.getRandomValues !== 'function') return 0;
  for (let at = 0; at < size; at += 65536) {
    crypto.getRandomValues(HEAPU8.subarray(bytes + at, bytes + Math.min(size, at + 65536)));
  }
  return 1;
});
// clang-format on

}  // namespace

extern "C" ssize_t getrandom(void* bytes, std::size_t size, unsigned /*flags*/) {
  const int piece = size > 1 << 20 ? 1 << 20 : static_cast<int>(size);
  if (page_random_bytes(static_cast<unsigned char*>(bytes), piece) == 0) return -1;
  return piece;
}

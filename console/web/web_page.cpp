// The calls into the page's script. Strings cross as UTF-8 the page allocates with malloc and
// the host frees; file bytes cross as they are, one byte a character.
#include "console/web/web_page.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(void, page_put_frame, (const std::uint8_t* rgba, int width, int height, int top,
                             int bottom), {
  ConsolePage.putFrame(HEAPU8.subarray(rgba + top * width * 4, rgba + (bottom + 1) * width * 4),
                       width, height, top, bottom - top + 1);
});

// Returns the flags of the press (1 taken, 2 Shift, 4 Control, 8 Alt, 16 repeat) and its code
// and key in malloc'd strings.
EM_JS(int, page_take_press, (char** code, char** key), {
  const press = ConsolePage.takePress();
  if (!press) return 0;
  const put = (text, where) => {
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    HEAP32[where >> 2] = at;
  };
  put(press.code, code);
  put(press.key, key);
  return 1 | (press.shift ? 2 : 0) | (press.ctrl ? 4 : 0) | (press.alt ? 8 : 0) |
         (press.repeat ? 16 : 0);
});

// The three colour numbers are joined into a CSS colour, so 255, 85, 85 becomes 'rgb(255,85,85)'.
EM_JS(void, page_show_cursor, (int x, int y, int width, int height, int red, int green, int blue,
                               double halfPeriod_s, double origin_ms), {
  ConsolePage.showCursor(x, y, width, height, 'rgb(' + red + ',' + green + ',' + blue + ')',
                         halfPeriod_s, origin_ms);
});

EM_JS(int, page_press_waiting, (), { return ConsolePage.pressWaiting() ? 1 : 0; });

// The C++ caller is suspended until the promise settles, while the browser runs its events. An
// infinite `ms` crosses as JavaScript's Infinity and reaches the page unchanged.
EM_ASYNC_JS(void, page_sleep, (double ms), { await ConsolePage.sleep(ms); });

// `start_s` and `now_s` are readings of one clock, so their difference places the tone: a start of
// 12.5 at 12.3 lies 0.2 s ahead.
EM_JS(void, page_tone, (double start_s, double frequency_hz, double sounding_s, double silent_s,
                        double now_s, int audible), {
  ConsolePage.tone(start_s, frequency_hz, sounding_s, silent_s, now_s, audible !== 0);
});

EM_JS(void, page_cut_tones, (double now_s), { ConsolePage.cutTones(now_s); });
EM_JS(void, page_set_muted, (int muted), { ConsolePage.setMuted(muted !== 0); });
EM_JS(void, page_toggle_mute, (), { ConsolePage.toggleMute(); });
EM_JS(void, page_toggle_fullscreen, (), { ConsolePage.toggleFullscreen(); });
EM_JS(void, page_set_waiting_for_key, (int waiting), {
  ConsolePage.setWaitingForKey(waiting !== 0);
});

// -2 when storage is refused, -1 when nothing is stored, else the size, with the bytes in a
// malloc'd buffer.
EM_JS(int, page_stored_file, (const char* name, std::uint8_t** bytes), {
  const stored = ConsolePage.storedFile(UTF8ToString(name));
  if (stored === undefined) return -2;
  if (stored === null) return -1;
  const at = _malloc(stored.length + 1);
  for (let i = 0; i < stored.length; ++i) HEAPU8[at + i] = stored[i];
  HEAP32[bytes >> 2] = at;
  return stored.length;
});

// Returns null for stored, or a malloc'd reason.
EM_JS(char*, page_store_file, (const char* name, const std::uint8_t* bytes, int size), {
  const reason = ConsolePage.storeFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
  if (reason === null) return 0;
  const length = lengthBytesUTF8(reason) + 1;
  const at = _malloc(length);
  stringToUTF8(reason, at, length);
  return at;
});

// UTF8ToString makes a JavaScript string of its own, so the C++ text need not outlive the call.
EM_JS(void, page_say, (const char* text), { ConsolePage.say(UTF8ToString(text)); });
// clang-format on

std::string TakeString(char* text) {
  // Takes over a malloc'd buffer: the text is copied before the free, and the caller must not use
  // the pointer afterwards. Null gives an empty string, and freeing null does nothing.
  std::string taken = text != nullptr ? text : "";
  std::free(text);
  return taken;
}

}  // namespace

// `rgba` points at the start of the whole frame, not of the band, since the script adds the offset
// itself: with a width of 640, row 14 starts at byte 14 * 640 * 4 = 35840. `bottom` is the last
// row included. The script gets a view of this memory, not a copy.
void PagePutFrame(const std::uint8_t* rgba, int width, int height, int top, int bottom) {
  page_put_frame(rgba, width, height, top, bottom);
}

std::optional<WebPress> PageTakePress() {
  // WebPress holds only views, so these statics own the text behind them. The next press taken
  // overwrites both, so a caller must finish with one press first, as TakePresses does by turning
  // it into a WebKey with its own string.
  static std::string code;
  static std::string key;
  char* codeText = nullptr;
  char* keyText = nullptr;
  const int flags = page_take_press(&codeText, &keyText);
  // With no press the script has written neither pointer, so there is nothing to free.
  if ((flags & 1) == 0) return std::nullopt;
  code = TakeString(codeText);
  key = TakeString(keyText);
  // The values follow the order of WebPress's members; reordering the four flags there would swap
  // them here without an error. Flags of 19 are 1 + 2 + 16: a press taken, with Shift, repeating.
  return WebPress{
      code, key, (flags & 2) != 0, (flags & 4) != 0, (flags & 8) != 0, (flags & 16) != 0};
}

void PageShowCursor(const PageCursor& cursor) {
  page_show_cursor(cursor.x, cursor.y, cursor.width, cursor.height, cursor.red, cursor.green,
                   cursor.blue, cursor.halfPeriod_s, cursor.origin_ms);
}

bool PagePressWaiting() { return page_press_waiting() != 0; }

void PageSleep(double ms) { page_sleep(ms); }

// The reading is a double with fractions of a millisecond and its own zero, so WebHost subtracts
// the value it read on opening.
double PageNow_ms() { return emscripten_get_now(); }

void PageTone(const ToneEvent& tone, double now_s, bool audible) {
  page_tone(tone.start_s, tone.frequency_hz, tone.sounding_s, tone.silent_s, now_s,
            audible ? 1 : 0);
}

void PageCutTones(double now_s) { page_cut_tones(now_s); }

void PageSetMuted(bool muted) { page_set_muted(muted ? 1 : 0); }

void PageToggleMute() { page_toggle_mute(); }

void PageToggleFullscreen() { page_toggle_fullscreen(); }

void PageSetWaitingForKey(bool waiting) { page_set_waiting_for_key(waiting ? 1 : 0); }

std::optional<std::string> PageStoredFile(const std::string& name, bool& usable) {
  std::uint8_t* bytes = nullptr;
  const int size = page_stored_file(name.c_str(), &bytes);
  // Set before the early return, because nullopt alone has two meanings: -2 is a refusal and -1 an
  // empty place, and PlaceStoredScore reports an error only for the first.
  usable = size != -2;
  if (size < 0) return std::nullopt;
  // The explicit size keeps zero bytes inside the file. A stored file of size 0 comes back as an
  // empty string, not nullopt, and its buffer still needs the free, since the script allocates one
  // byte more than the size.
  std::string stored(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  std::free(bytes);
  return stored;
}

bool PageStoreFile(const std::string& name, const std::string& bytes, std::string& error) {
  // The script slices the bytes, which copies them, so the page may keep them after `bytes` is
  // gone.
  char* reason = page_store_file(name.c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                 static_cast<int>(bytes.size()));
  if (reason == nullptr) return true;
  // Only a refusal writes `error`; TakeString also frees the reason.
  error = TakeString(reason);
  return false;
}

void PageSay(const std::string& text) { page_say(text.c_str()); }

// The window tests' measuring tool, separate from the code under test:
//   window_probe picture SHOT.png FRAME.png   an F12 picture against a 640 x 350 frame
//   window_probe window SHOT.png FRAME.png    a whole-window capture against a frame
//   window_probe capture WINDOW_ID FILE.png   the window's pixels as the X server holds them
//   window_probe close WINDOW_ID              asks the window to close, as a window manager does
//   window_probe wait-wm                      waits until a window manager runs (60 s at most)
//   window_probe size FILE.png                prints the picture's width and height
//   window_probe sound RAW TONES RATE         disk-driver samples against a headless tone log
// Pictures are scaled back by sampling each frame pixel at its centre; they must follow the
// window's rule: 350 k rows for a whole k >= 2, 4:3 wide, centred in the window with black bars.
// Exit status 0 when the check holds, 1 when it does not, 2 when it cannot be made.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The frame's pixels are not square on screen: 640 x 350 is shown at 4:3, for example as 933 x
// 700, so the two directions scale by different factors.
constexpr int FrameWidth = 640;
constexpr int FrameHeight = 350;

// Rows run from the top without padding, three bytes a pixel in the order red, green, blue.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  // The position is not checked, so callers must stay inside the picture. In a picture 640 wide,
  // At(2, 1) is byte (640 + 2) * 3 = 1926. The pointer holds only until rgb is resized.
  const std::uint8_t* At(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  }
};

// Gives the reason on stderr and returns false when the file cannot be opened or decoded. The
// picture may be partly filled by then and must not be used.
bool ReadPng(const std::string& path, Picture& picture) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    std::cerr << path << ": " << image.message << "\n";
    return false;
  }
  // Set between the two libpng calls: it asks for 8-bit RGB whatever the file holds, and
  // PNG_IMAGE_SIZE below is worked out from it.
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
    std::cerr << path << ": " << image.message << "\n";
    return false;
  }
  return true;
}

// The zero after the path says the data is already 8-bit, and the zero after the pixels says that
// rows follow each other without padding.
bool WritePng(const std::string& path, const Picture& picture) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr) != 0;
}

// Rounds to the nearest pixel: 700 gives 933 (from 933.33) and 1400 gives 1867 (from 1866.67).
// ComparePicture demands this exact width, so the rounding has to agree with the window's.
int FourThirds(int height) { return static_cast<int>(std::lround(height * 4.0 / 3.0)); }

// Where the picture must lie in a window of that size: the largest sharp one, centred.
bool SharpPlace(int width, int height, int& x, int& y, int& w, int& h) {
  // Starts with the most rows the height allows and steps down until the width fits too. In 1866 x
  // 2000, k = 5 needs 2333 columns and k = 4 needs 1867, so k = 3 wins: 1400 x 1050 at 233,475.
  // When nothing fits, the outputs are left as they were.
  for (int k = height / FrameHeight; k >= 2; --k) {
    if (FourThirds(k * FrameHeight) <= width) {
      h = k * FrameHeight;
      w = FourThirds(h);
      x = (width - w) / 2;
      y = (height - h) / 2;
      return true;
    }
  }
  return false;
}

// Compares the picture at (left, top), w x h, with the frame, sampling each frame pixel's centre.
int CompareRegion(const Picture& shot, int left, int top, int w, int h, const Picture& frame) {
  // Relies on h being a whole multiple of 350, which both callers make sure of before they call.
  const int rows = h / FrameHeight;
  int differing = 0;
  // The box of differing pixels starts inside out, so the first difference sets all four sides.
  int box[4] = {FrameWidth, FrameHeight, -1, -1};
  for (int y = 0; y < FrameHeight; ++y) {
    for (int x = 0; x < FrameWidth; ++x) {
      // Columns are not a whole number of pixels wide, so the centre is scaled and rounded down.
      // At w = 933, column 0 samples 0 (0.73) and column 639 samples 932 (932.27), the last one.
      // Rows are whole: with two device rows each, the second is sampled.
      const int sx = left + static_cast<int>(std::floor((x + 0.5) * w / FrameWidth));
      const int sy = top + y * rows + rows / 2;
      if (std::memcmp(shot.At(sx, sy), frame.At(x, y), 3) == 0) continue;
      ++differing;
      box[0] = std::min(box[0], x);
      box[1] = std::min(box[1], y);
      box[2] = std::max(box[2], x);
      box[3] = std::max(box[3], y);
    }
  }
  if (differing == 0) {
    std::cout << "same\n";
    return 0;
  }
  std::cout << "differs: " << differing << " frame pixels in " << box[0] << "," << box[1] << "-"
            << box[2] << "," << box[3] << "\n";
  return 1;
}

bool LoadPair(const char* shotPath, const char* framePath, Picture& shot, Picture& frame) {
  if (!ReadPng(shotPath, shot) || !ReadPng(framePath, frame)) return false;
  if (frame.width != FrameWidth || frame.height != FrameHeight) {
    std::cerr << framePath << " is not a 640 x 350 frame\n";
    return false;
  }
  return true;
}

// An F12 picture has no bars, so its own size must already be a sharp 4:3 one. A wrong shape
// counts as a failed check (1), an unreadable file as no check at all (2).
int ComparePicture(const char* shotPath, const char* framePath) {
  Picture shot;
  Picture frame;
  if (!LoadPair(shotPath, framePath, shot, frame)) return 2;
  const int rows = shot.height / FrameHeight;
  if (shot.height % FrameHeight != 0 || rows < 2 || shot.width != FourThirds(shot.height)) {
    std::cout << "not a sharp 4:3 picture: " << shot.width << " x " << shot.height << "\n";
    return 1;
  }
  return CompareRegion(shot, 0, 0, shot.width, shot.height, frame);
}

// The place is worked out from the capture's size, not searched for, so a picture drawn off centre
// fails. The bars are checked first, then the picture inside them.
int CompareWindow(const char* shotPath, const char* framePath) {
  Picture shot;
  Picture frame;
  if (!LoadPair(shotPath, framePath, shot, frame)) return 2;
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  if (!SharpPlace(shot.width, shot.height, x, y, w, h)) {
    std::cerr << "a " << shot.width << " x " << shot.height << " window has no sharp picture\n";
    return 2;
  }
  for (int row = 0; row < shot.height; ++row) {
    for (int column = 0; column < shot.width; ++column) {
      const bool inside = column >= x && column < x + w && row >= y && row < y + h;
      const std::uint8_t* pixel = shot.At(column, row);
      // The three channels or'ed together are zero only when each of them is, so even a nearly
      // black bar pixel fails.
      if (!inside && (pixel[0] | pixel[1] | pixel[2]) != 0) {
        std::cout << "bar not black at " << column << "," << row << " (picture " << w << " x " << h
                  << " at " << x << "," << y << ")\n";
        return 1;
      }
    }
  }
  std::cout << "picture " << w << " x " << h << " at " << x << "," << y << ": ";
  return CompareRegion(shot, x, y, w, h, frame);
}

int CaptureWindow(const char* id, const char* path) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::cerr << "no X display\n";
    return 2;
  }
  // Base 0 takes the window id in decimal or, with 0x in front, in hexadecimal.
  const Window window = std::strtoul(id, nullptr, 0);
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return 2;
  XImage* image =
      XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return 2;
  Picture picture{attributes.width, attributes.height, {}};
  picture.rgb.reserve(static_cast<std::size_t>(picture.width) * picture.height * 3);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // The shifts suit a visual with red in bits 16-23, green in 8-15 and blue in 0-7: the pixel
      // 0x12AB34 becomes 12, AB, 34.
      picture.rgb.push_back(static_cast<std::uint8_t>((pixel & image->red_mask) >> 16));
      picture.rgb.push_back(static_cast<std::uint8_t>((pixel & image->green_mask) >> 8));
      picture.rgb.push_back(static_cast<std::uint8_t>(pixel & image->blue_mask));
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  return WritePng(path, picture) ? 0 : 2;
}

// Sends the WM_DELETE_WINDOW message and does not wait for an answer. Status 0 means the request
// was sent, not that the window has closed.
int CloseWindow(const char* id) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::cerr << "no X display\n";
    return 2;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::strtoul(id, nullptr, 0);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the X server delivers the event to the client that created the
  // window. Closing the display afterwards flushes the request out.
  const Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return sent != 0 ? 0 : 2;
}

// Looks for the property that a running window manager sets on the root window, 1200 times with 50
// ms between looks, which makes the 60 seconds. Running out of time gives 1, having no display
// gives 2.
int WaitForWindowManager() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  for (int i = 0; i < 1200; ++i) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                       &type, &format, &count, &after, &data);
    // Freed before the count is looked at, so the successful return does not leak it either.
    if (data != nullptr) XFree(data);
    if (count > 0) {
      XCloseDisplay(display);
      return 0;
    }
    usleep(50000);
  }
  XCloseDisplay(display);
  return 1;
}

int PrintSize(const char* path) {
  Picture picture;
  if (!ReadPng(path, picture)) return 2;
  std::cout << picture.width << " " << picture.height << "\n";
  return 0;
}

// Start and length are counted in samples, not seconds.
struct Segment {
  std::int64_t start = 0;
  std::int64_t length = 0;
  double frequency_hz = 0;
};

// Runs of sound between stretches of zero samples, each with its pitch from its rising edges.
std::vector<Segment> Segments(const std::vector<std::int16_t>& samples, int rate) {
  std::vector<Segment> found;
  std::size_t i = 0;
  while (i < samples.size()) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    // A single zero sample ends a run, so a tone stays in one piece only if its wave steps between
    // negative and positive without landing on zero.
    const std::size_t start = i;
    std::vector<std::size_t> rises;
    for (; i < samples.size() && samples[i] != 0; ++i) {
      if (i > start && samples[i - 1] < 0 && samples[i] > 0) rises.push_back(i);
    }
    double frequency = 0;
    // The rises enclose one period fewer than their number: 11 rises over 1000 samples at 44100 Hz
    // give 10 * 44100 / 1000 = 441 Hz. With fewer than two the pitch stays 0, which fails the
    // comparison later.
    if (rises.size() >= 2) {
      frequency = static_cast<double>(rises.size() - 1) * rate /
                  static_cast<double>(rises.back() - rises.front());
    }
    found.push_back(
        {static_cast<std::int64_t>(start), static_cast<std::int64_t>(i - start), frequency});
  }
  return found;
}

struct Tone {
  double start_s = 0;
  double frequency_hz = 0;
  double sounding_s = 0;
};

// The audible tones of a tone log (header line first; 32000 Hz and up are silences).
bool ReadTones(const char* path, int rate, std::vector<Tone>& tones) {
  std::ifstream in(path);
  std::string line;
  // Takes the header line away, and fails for a file that is empty or cannot be opened.
  if (!std::getline(in, line)) return false;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Tone tone;
    double silent_s = 0;
    // All four numbers must be there or the line is skipped; the silence is read only for that.
    if (!(fields >> tone.start_s >> tone.frequency_hz >> tone.sounding_s >> silent_s)) continue;
    // Only tones below half the sample rate are kept. At 44100 Hz that drops 32000, as 64000 is
    // not below 44100; a rate above 64000 would let it through as a tone.
    if (tone.frequency_hz > 0 && tone.frequency_hz * 2 < rate && tone.sounding_s > 0) {
      tones.push_back(tone);
    }
  }
  return true;
}

// Pairs the nth sound heard with the nth tone logged. Onsets are measured from the first of each,
// because the recording and the log need not start at the same moment.
int CompareSound(const char* rawPath, const char* tonesPath, const char* rateText) {
  const int rate = std::atoi(rateText);
  constexpr int BufferSamples = 512;  // the tone output's device buffer
  std::ifstream in(rawPath, std::ios::binary);
  std::vector<std::int16_t> samples;
  // Reads 16-bit samples in the machine's own byte order, each taken as one step in time, so the
  // recording must have a single channel.
  for (std::int16_t sample = 0; in.read(reinterpret_cast<char*>(&sample), 2);) {
    samples.push_back(sample);
  }
  std::vector<Tone> tones;
  if (rate <= 0 || !ReadTones(tonesPath, rate, tones) || tones.empty()) {
    std::cerr << "no tones in " << tonesPath << "\n";
    return 2;
  }
  const std::vector<Segment> heard = Segments(samples, rate);
  std::printf("%zu tones in the log, %zu sounds heard\n", tones.size(), heard.size());
  // Different counts already fail the check, but the pairs that exist are still printed. If
  // nothing was heard the loop does not run, so heard[0] is not touched.
  bool good = heard.size() == tones.size();
  for (std::size_t i = 0; i < std::min(heard.size(), tones.size()); ++i) {
    const double expectedOnset = (tones[i].start_s - tones[0].start_s) * rate;
    const double onset = static_cast<double>(heard[i].start - heard[0].start);
    const double expectedLength = tones[i].sounding_s * rate;
    // Onset and length may each be off by one device buffer, at 44100 Hz about 11.6 ms.
    const bool onsetGood = std::fabs(onset - expectedOnset) <= BufferSamples;
    const bool lengthGood =
        std::fabs(static_cast<double>(heard[i].length) - expectedLength) <= BufferSamples;
    // The pitch may be off by 1 Hz plus one percent, so 440 Hz allows 5.4 Hz either way.
    const bool pitchGood =
        std::fabs(heard[i].frequency_hz - tones[i].frequency_hz) <= 1 + tones[i].frequency_hz / 100;
    std::printf("%2zu: onset %8.0f of %8.0f, length %7lld of %7.0f, %7.1f Hz of %7.1f%s\n", i,
                onset, expectedOnset, static_cast<long long>(heard[i].length), expectedLength,
                heard[i].frequency_hz, tones[i].frequency_hz,
                onsetGood && lengthGood && pitchGood ? "" : "  <- off");
    good = good && onsetGood && lengthGood && pitchGood;
  }
  return good ? 0 : 1;
}

}  // namespace

// A command counts only with its exact number of arguments. Anything else falls through to the
// usage text and status 2, the same status as a check that could not be made.
int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "picture" && argc == 4) return ComparePicture(argv[2], argv[3]);
  if (command == "window" && argc == 4) return CompareWindow(argv[2], argv[3]);
  if (command == "capture" && argc == 4) return CaptureWindow(argv[2], argv[3]);
  if (command == "close" && argc == 3) return CloseWindow(argv[2]);
  if (command == "wait-wm" && argc == 2) return WaitForWindowManager();
  if (command == "size" && argc == 3) return PrintSize(argv[2]);
  if (command == "sound" && argc == 5) return CompareSound(argv[2], argv[3], argv[4]);
  std::cerr << "usage: window_probe picture|window SHOT FRAME | capture ID FILE | close ID |"
               " wait-wm | size FILE | sound RAW TONES RATE\n";
  return 2;
}

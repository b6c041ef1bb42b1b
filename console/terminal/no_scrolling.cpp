// The entry is found where ncurses looks for it (TERMINFO, ~/.terminfo, TERMINFO_DIRS, the
// system folders), the string offsets of the scrolling capabilities are marked absent, and the
// copy goes to a fresh folder that is removed again once ncurses has read it.
#include "console/terminal/no_scrolling.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int LegacyMagic = 0432;
constexpr int ExtendedNumbersMagic = 01036;
constexpr int HeaderBytes = 12;
// The places of csr, dl1, il1, dl, indn, il, rin, ind and ri among the standard strings.
constexpr int ScrollingStrings[] = {3, 22, 53, 106, 109, 110, 113, 129, 130};
constexpr const char* SystemFolders[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};

int ShortAt(const std::string& data, std::size_t at) {
  return static_cast<std::uint8_t>(data[at]) | (static_cast<std::uint8_t>(data[at + 1]) << 8);
}

bool ReadFile(const std::string& path, std::string& data) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  data.clear();
  char buffer[4096];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) data.append(buffer, got);
  close(fd);
  return !data.empty();
}

bool WriteFile(const std::string& path, const std::string& data) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
  close(fd);
  return written;
}

// The folders ncurses searches, in its order.
std::vector<std::string> SearchFolders() {
  std::vector<std::string> folders;
  if (const char* own = std::getenv("TERMINFO"); own != nullptr && *own != '\0') {
    folders.emplace_back(own);
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    folders.push_back(std::string(home) + "/.terminfo");
  }
  const char* dirs = std::getenv("TERMINFO_DIRS");
  const std::string list = dirs != nullptr ? dirs : "";
  bool systemAdded = false;
  auto addSystem = [&] {
    if (systemAdded) return;
    systemAdded = true;
    for (const char* folder : SystemFolders) folders.emplace_back(folder);
  };
  if (dirs == nullptr) addSystem();
  for (std::size_t start = 0; dirs != nullptr && start <= list.size();) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    if (end == start) {
      addSystem();  // an empty element stands for the system folders
    } else {
      folders.push_back(list.substr(start, end - start));
    }
    start = end + 1;
  }
  return folders;
}

}  // namespace

bool DropScrollingCapabilities(std::string& entry) {
  if (entry.size() < HeaderBytes) return false;
  const int magic = ShortAt(entry, 0);
  if (magic != LegacyMagic && magic != ExtendedNumbersMagic) return false;
  const std::size_t nameBytes = ShortAt(entry, 2);
  const std::size_t booleans = ShortAt(entry, 4);
  const std::size_t numbers = ShortAt(entry, 6);
  const std::size_t strings = ShortAt(entry, 8);
  std::size_t offsets = HeaderBytes + nameBytes + booleans;
  offsets += offsets % 2;  // numbers start on an even byte
  offsets += numbers * (magic == LegacyMagic ? 2 : 4);
  if (offsets + 2 * strings > entry.size()) return false;
  for (const int index : ScrollingStrings) {
    if (static_cast<std::size_t>(index) >= strings) continue;
    entry[offsets + 2 * index] = '\xff';  // -1: the capability is absent
    entry[offsets + 2 * index + 1] = '\xff';
  }
  return true;
}

EntryWithoutScrolling::EntryWithoutScrolling(std::string_view term) {
  if (term.empty() || term.find('/') != std::string_view::npos) return;
  const std::string name(term);
  const std::string letter(1, name[0]);
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name[0]));
  std::string entry;
  bool found = false;
  for (const std::string& folder : SearchFolders()) {
    // Entries sit under their first letter, or its hex code on case-blind file systems.
    for (const std::string& subfolder : {letter, std::string(hex)}) {
      std::string path = folder;
      path.append("/").append(subfolder).append("/").append(name);
      found = found || ReadFile(path, entry);
    }
    if (found) break;
  }
  if (!found || !DropScrollingCapabilities(entry)) return;
  // Memory is the quick place for a copy that lives a few milliseconds.
  const char* temp = std::getenv("TMPDIR");
  std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  if (folder == "/tmp" && temp != nullptr && *temp != '\0') folder = temp;
  std::string pattern = folder + "/terminfo-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return;
  const std::string letterFolder = pattern + "/" + letter;
  const std::string file = letterFolder + "/" + name;
  if (mkdir(letterFolder.c_str(), 0700) != 0 || !WriteFile(file, entry)) {
    unlink(file.c_str());
    rmdir(letterFolder.c_str());
    rmdir(pattern.c_str());
    return;
  }
  folder_ = pattern;
  letterFolder_ = letterFolder;
  file_ = file;
}

EntryWithoutScrolling::~EntryWithoutScrolling() {
  if (folder_.empty()) return;
  unlink(file_.c_str());
  rmdir(letterFolder_.c_str());
  rmdir(folder_.c_str());
}

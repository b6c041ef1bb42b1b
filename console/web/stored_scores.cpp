// Score files between the run's folder and the page's storage. A save replaces the file by a
// rename, so a changed inode, size or time says the game saved; the storage takes the whole file
// in one call, so a tab closed meanwhile keeps the old file or the new one.
#include "console/web/stored_scores.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "console/web/web_page.h"

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

bool ReadWhole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream whole;
  whole << in.rdbuf();
  bytes = whole.str();
  return !in.bad();
}

}  // namespace

bool PlaceStoredScore(StoredScore& score, const std::string& folder, const std::string& name,
                      std::string& error) {
  score.name = name;
  score.path = folder + "/" + name;
  if (name.empty()) return true;
  const std::optional<std::string> stored = PageStoredFile(name, score.usable);
  if (!score.usable) {
    error = "this browser refuses the page its storage: scores are kept only until the page closes";
    return false;
  }
  if (stored) {
    std::ofstream out(score.path, std::ios::binary | std::ios::trunc);
    out << *stored;
    if (!out.flush()) {
      error = "cannot put the stored " + name + " in place";
      return false;
    }
  }
  score.seenAny = ::stat(score.path.c_str(), &score.seen) == 0;
  return true;
}

bool KeepScoreStored(StoredScore& score, std::string& error) {
  if (score.name.empty() || !score.usable) return true;
  struct stat now {};
  if (::stat(score.path.c_str(), &now) != 0 || !S_ISREG(now.st_mode)) return true;
  if (score.seenAny && SameFile(now, score.seen)) return true;
  std::string bytes;
  if (!ReadWhole(score.path, bytes)) {
    error = "cannot read " + score.name + " to store it";
    return false;
  }
  score.seen = now;
  score.seenAny = true;
  if (!PageStoreFile(score.name, bytes, error)) {
    error = "cannot store " + score.name + " in this browser: " + error;
    return false;
  }
  return true;
}

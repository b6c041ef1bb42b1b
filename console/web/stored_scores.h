// The score file kept in the browser's storage: put in the run's folder before the game starts,
// and stored again, whole, whenever the game has replaced it. The game reads and writes it in
// the folder as on any disk, so a damaged stored file meets the game's own checks.
#pragma once

#include <sys/stat.h>
#include <string>

struct StoredScore {
  std::string name;     // "GORVANE.TOP"; empty: the program keeps none
  std::string path;     // in the run's folder
  bool usable = true;   // the browser lets the page store it
  struct stat seen {};  // the file as last stored (or put in place)
  bool seenAny = false;
};

// Puts the stored file, when there is one, at `folder`/`name`; false with `error` when the
// browser refuses its storage or the folder cannot take the file.
bool PlaceStoredScore(StoredScore& score, const std::string& folder, const std::string& name,
                      std::string& error);

// Stores the file again when the game has replaced it since; false with `error` when it cannot
// be stored (the file in the folder stays for the rest of the run).
bool KeepScoreStored(StoredScore& score, std::string& error);

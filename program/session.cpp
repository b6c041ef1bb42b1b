// The score folder, recordings and replays for every front-end.
#include "program/session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "console/host/run.h"
#include "console/host_support/signal_end.h"
#include "console/replay/recording_file.h"
#include "console/replay/recording_host.h"
#include "console/replay/stop_signals.h"

#ifndef PROJECT_VERSION
#define PROJECT_VERSION "0.0.0"
#endif

namespace {

namespace fs = std::filesystem;

// A recording checks the screen at every tick where it changed: a drift is named to the tick,
// and a screen that stands still costs no line.
constexpr int CheckEveryTicks = 1;

// The most of a score file a recording holds: a quarter of what a recording may hold, so that
// the recording of any score file the game can use can be replayed.
constexpr std::size_t RecordedFileLimitBytes = RecordingLimitBytes / 4;

// The score file as a recording holds it: a regular file read without waiting on it (never a
// named pipe or a device put in its place), up to the limit; false when there is none.
bool ReadScoreFile(const fs::path& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  char piece[64 * 1024];
  while (read && bytes.size() < RecordedFileLimitBytes) {
    const ssize_t got =
        ::read(fd, piece, std::min(sizeof piece, RecordedFileLimitBytes - bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      read = got == 0;
      break;
    }
    bytes.append(piece, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return read;
}

ExitStatus CheckCombination(const CommandLine& line, std::string& error) {
  if (!line.dir.empty() && line.userScores) {
    error = "choose one of --dir and --user-scores";
  } else if (!line.recordFile.empty() && !line.replayFile.empty()) {
    error = "choose one of --record and --replay";
  } else if (!line.replayFile.empty() && (!line.dir.empty() || line.userScores)) {
    error =
        "a replay keeps its score files in a folder of its own: --replay takes no --dir "
        "or --user-scores";
  } else if (!line.replayFile.empty() && !line.keysFile.empty()) {
    error = "a replay types the recorded keys: --replay takes no --keys";
  } else {
    return ExitStatus::Ok;
  }
  return ExitStatus::Usage;
}

// A recording is untrusted (players send them with bug reports): it is read whole and held to
// what it may hold before anything of it is written anywhere.
bool ReadReplay(const CommandLine& line, const ProgramInfo& program, Session& session,
                std::string& error) {
  if (!ReadRecordingFile(line.replayFile, session.replay, error)) return false;
  const std::string name(program.name);
  if (session.replay.program != program.name) {
    error = line.replayFile + " is a recording of " + ShownText(session.replay.program) +
            ", not of " + name;
    return false;
  }
  std::vector<std::string> seen;
  for (const RecordedFile& file : session.replay.files) {
    if (file.name != program.scoreFile) {
      error = "recording " + line.replayFile + " holds a file \"" + ShownText(file.name) +
              "\": a recording of " + name + " may hold only its score file" +
              (program.scoreFile.empty() ? "s" : " " + std::string(program.scoreFile));
      return false;
    }
    if (std::find(seen.begin(), seen.end(), file.name) != seen.end()) {
      error = "recording " + line.replayFile + " holds the file " + file.name + " twice";
      return false;
    }
    seen.push_back(file.name);
  }
  return true;
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "a device";
}

// A recording goes to a new file or replaces a regular one, never the score file that the game
// itself rewrites at its end (by its identity where both exist, so a link or a second name of
// it counts), and never anything that would hold the start up (a named pipe with no reader).
bool CheckRecordPath(const std::string& path, const ProgramInfo& program, const std::string& folder,
                     std::string& error) {
  const fs::path score = (folder.empty() ? fs::path(".") : fs::path(folder)) / program.scoreFile;
  struct stat info {};
  struct stat scoreInfo {};
  if (::stat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) {
      error =
          "cannot record to " + path + ": it is " + KindOf(info.st_mode) + ", not a regular file";
      return false;
    }
    if (!program.scoreFile.empty() && ::stat(score.c_str(), &scoreInfo) == 0 &&
        info.st_dev == scoreInfo.st_dev && info.st_ino == scoreInfo.st_ino) {
      error = "cannot record to " + path + ": it is the score file " + score.string() +
              ", which the game rewrites";
      return false;
    }
    return true;
  }
  if (errno != ENOENT) {
    error = "cannot record to " + path + ": " + std::strerror(errno);
    return false;
  }
  std::error_code failed;
  const fs::path parent = fs::path(path).parent_path();
  if (!fs::is_directory(parent.empty() ? fs::path(".") : parent, failed)) {
    error = "cannot record to " + path + ": there is no folder " + parent.string();
    return false;
  }
  // Made absolute first: a relative name of nothing that exists would stay as written.
  const fs::path named = fs::weakly_canonical(fs::absolute(path, failed), failed);
  if (!program.scoreFile.empty() && !failed &&
      named == fs::weakly_canonical(fs::absolute(score, failed), failed) && !failed) {
    error = "cannot record to " + path + ": it is the score file " + score.string() +
            ", which the game rewrites";
    return false;
  }
  return true;
}

// The replay's score files start as they were when the recording began, in a fresh folder, so
// that replaying never touches the player's own. Its names were checked when it was read; a
// folder that cannot be filled is removed at once.
bool MakeScratchFolder(Session& session, std::string& error) {
  std::error_code failed;
  fs::path base = fs::temp_directory_path(failed);
  if (failed) base = "/tmp";
  std::string pattern = (base / "replay-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    error = "cannot make a folder for the replay's score files in " + base.string() + ": " +
            std::strerror(errno);
    return false;
  }
  session.scratchFolder = pattern;
  session.folder = pattern;
  for (const RecordedFile& file : session.replay.files) {
    if (!file.present) continue;
    std::ofstream out(fs::path(pattern) / file.name, std::ios::binary);
    out << file.bytes;
    if (!out.flush()) {
      error = "cannot write the replay's " + file.name + " in " + pattern;
      return false;
    }
  }
  return true;
}

void RemoveScratchFolder(Session& session) {
  if (session.scratchFolder.empty()) return;
  std::error_code ignored;
  fs::remove_all(session.scratchFolder, ignored);
  session.scratchFolder.clear();
}

// A replay in its scratch folder; the folder goes on every way out, a stop signal included
// (the run then ends by that signal once the front-end is restored).
ProgramEnd RunReplay(Session& session, Host& host, const ProgramInfo& program) {
  CatchStopSignals();
  ProgramEnd end;
  if (std::string error; !MakeScratchFolder(session, error)) {
    end = {ExitStatus::Error, std::string(program.name) + ": " + error, 0, {}};
  } else {
    const std::string name = fs::path(session.replayFile).filename().string();
    ReplayHost replay(host, session.replay, name);
    end = replay.Conclude(RunConsoleProgram(replay, program.game, session.folder), program.name);
  }
  RemoveScratchFolder(session);
  if (const int signal = CaughtStopSignal(); signal != 0 && end.signal == 0) {
    const std::string text = SignalEndText(signal);
    end = {SignalExit(signal),
           text.empty() ? "" : std::string(program.name) + ": " + text,
           signal,
           {}};
  }
  ReleaseStopSignals();
  return end;
}

Recording RecordingHeader(const Session& session, const ProgramInfo& program) {
  Recording header;
  header.program = std::string(program.name);
  header.version = PROJECT_VERSION;
  header.checkEveryTicks = CheckEveryTicks;
  if (!program.scoreFile.empty()) {
    RecordedFile file{std::string(program.scoreFile), false, {}};
    const fs::path folder = session.folder.empty() ? fs::path(".") : fs::path(session.folder);
    file.present = ReadScoreFile(folder / file.name, file.bytes);
    header.files.push_back(file);
  }
  return header;
}

bool ByItself(const ProgramEnd& end) {
  return end.exitStatus == ExitStatus::Ok && end.message.empty() && end.signal == 0;
}

// A run that ended well fails for its lost recording; any other end keeps its status and its
// message, and says this beside them.
void SayRecordingLost(ProgramEnd& end, const std::string& said) {
  if (end.exitStatus != ExitStatus::Ok || end.signal != 0) {
    end.notes.push_back(said);
    return;
  }
  if (!end.message.empty()) end.notes.push_back(end.message);
  end.exitStatus = ExitStatus::Error;
  end.message = said;
}

}  // namespace

bool UserScoreFolder(std::string_view name, std::string& folder, std::string& error) {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  fs::path base;
  if (data != nullptr && fs::path(data).is_absolute()) {
    base = data;
  } else if (home != nullptr && fs::path(home).is_absolute()) {
    base = fs::path(home) / ".local" / "share";
  } else {
    error = "--user-scores needs HOME or XDG_DATA_HOME to name a folder";
    return false;
  }
  folder = (base / name).string();
  return true;
}

ExitStatus PrepareSession(const CommandLine& line, const ProgramInfo& program, Session& session,
                          std::string& error) {
  if (const ExitStatus status = CheckCombination(line, error); status != ExitStatus::Ok) {
    return status;
  }
  session.folder = line.dir;
  session.recordFile = line.recordFile;
  session.replayFile = line.replayFile;
  if (line.userScores) {
    if (!UserScoreFolder(program.name, session.folder, error)) return ExitStatus::Error;
    std::error_code failed;
    fs::create_directories(session.folder, failed);
    if (failed || !fs::is_directory(session.folder)) {
      error = "cannot make the score folder " + session.folder;
      return ExitStatus::Error;
    }
  }
  if (!line.recordFile.empty() &&
      !CheckRecordPath(line.recordFile, program, session.folder, error)) {
    return ExitStatus::Usage;
  }
  if (!line.replayFile.empty() && !ReadReplay(line, program, session, error)) {
    return ExitStatus::Usage;
  }
  return ExitStatus::Ok;
}

ProgramEnd RunSession(Session& session, Host& host, const ProgramInfo& program) {
  ProgramEnd end;
  if (!session.recordFile.empty()) {
    RecordingHost recorder(host, RecordingHeader(session, program));
    std::string error;
    if (!recorder.Open(session.recordFile, error)) {
      return {ExitStatus::Error, std::string(program.name) + ": " + error, 0, {}};
    }
    end = RunConsoleProgram(recorder, program.game, session.folder);
    if (!recorder.Finish(ByItself(end))) {
      SayRecordingLost(
          end, std::string(program.name) + ": cannot write the recording " + session.recordFile);
    }
  } else if (!session.replayFile.empty()) {
    end = RunReplay(session, host, program);
  } else {
    end = RunConsoleProgram(host, program.game, session.folder);
  }
  return end;
}

void PrintSessionHelp(std::FILE* out, const ProgramInfo& program) {
  const int length = static_cast<int>(program.name.size());
  const char* name = program.name.data();
  std::fprintf(out,
               "\nScore file%s%.*s%s, on every front-end:\n"
               "  --dir DIR      keep it in DIR (default: the current directory)\n"
               "  --user-scores  keep it in $XDG_DATA_HOME/%.*s (by default\n"
               "                 ~/.local/share/%.*s), made when missing; the menu entries\n"
               "                 start the game so\n"
               "\nRecordings, on every front-end:\n"
               "  --record FILE  write this run's keys, with the clock tick of each, and the\n"
               "                 screen's checksum to FILE (also a way to report a bug)\n"
               "  --replay FILE  play FILE back screen for screen (the keyboard is ignored,\n"
               "                 the score file starts as recorded, in a folder of its own);\n"
               "                 stops at the first tick whose screen differs\n",
               program.scoreFile.empty() ? "s" : " (", static_cast<int>(program.scoreFile.size()),
               program.scoreFile.data(), program.scoreFile.empty() ? "" : ")", length, name, length,
               name);
}

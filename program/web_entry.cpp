// The web page's run: its choices read, the web host opened on the folder of the stored score
// file, the game run as on any front-end, and its end said on the page.
#include "program/web_entry.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/headless/start_time.h"
#include "console/host/run.h"
#include "console/web/web_host.h"
#include "console/web/web_page.h"
#include "program/command_line.h"
#include "program/session.h"

namespace {

// The score files live here for the run, put in place from the browser's storage.
constexpr const char* ScoreFolder = "/scores";
// A recording to watch is put here, where the replay reads it as it reads any file.
constexpr const char* RecordingFile = "/recording/watched.rec";

struct PageChoices {
  bool mute = false;
  bool scripted = false;
  std::string start;
  std::string keys;
  bool replay = false;
  std::string recording;
};

bool ReadChoices(int argc, char** argv, PageChoices& choices, std::string& error) {
  bool startGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    const bool valued = option == "--start" || option == "--keys" || option == "--replay";
    if (valued && i + 1 == argc) {
      error = std::string(option) + " needs a value";
      return false;
    }
    if (option == "--mute") {
      choices.mute = true;
    } else if (option == "--start") {
      choices.start = argv[++i];
      startGiven = true;
    } else if (option == "--keys") {
      choices.keys = argv[++i];
      choices.scripted = true;
    } else if (option == "--replay") {
      choices.recording = argv[++i];
      choices.replay = true;
    } else {
      error = "the page asked for " + std::string(option) + ", which this program does not know";
      return false;
    }
  }
  if (startGiven && !choices.scripted) {
    error = "a start time goes with a key script (keys=...)";
    return false;
  }
  if (choices.scripted && choices.replay) {
    error = "a recording types its own keys: choose a key script or a recording";
    return false;
  }
  if (choices.scripted && !startGiven) choices.start = "2000-01-01 12:00:00";
  return true;
}

bool MakeFolder(const char* folder, std::string& error) {
  if (::mkdir(folder, 0755) == 0 || errno == EEXIST) return true;
  error = std::string("cannot make the folder ") + folder;
  return false;
}

bool PutRecording(const std::string& text, std::string& error) {
  if (!MakeFolder("/recording", error)) return false;
  std::ofstream out(RecordingFile, std::ios::binary | std::ios::trunc);
  out << text;
  if (out.flush()) return true;
  error = "cannot take the recording in";
  return false;
}

int Refuse(const ProgramInfo& program, const std::string& error, ExitStatus status) {
  const std::string line = std::string(program.name) + ": " + error;
  std::fprintf(stderr, "%s\n", line.c_str());
  PageSay(line);
  return static_cast<int>(status);
}

// The page's words for an end: the program's message, or that it ended by itself.
void SayEnd(const ProgramEnd& end, const ProgramInfo& program) {
  for (const std::string& note : end.notes) std::fprintf(stderr, "%s\n", note.c_str());
  if (!end.message.empty()) {
    std::fprintf(stderr, "%s\n", end.message.c_str());
    PageSay(end.message + " (reload the page to start again)");
    return;
  }
  PageSay(std::string(program.name) + " has ended: reload the page to play again.");
}

}  // namespace

int RunWebProgram(int argc, char** argv, const ProgramInfo& program) {
  SetProgramName(program.name);
  // Emscripten's file system starts with a mask of 0777, which would make every new file
  // unreadable, the score file included; a login shell's usual mask instead.
  ::umask(022);
  PageChoices choices;
  std::string error;
  if (!ReadChoices(argc, argv, choices, error)) return Refuse(program, error, ExitStatus::Usage);
  WebOptions options;
  options.mute = choices.mute;
  options.scripted = choices.scripted;
  if (choices.scripted) {
    if (!ParseStartTime(choices.start, options.start)) {
      return Refuse(program, "start needs \"YYYY-MM-DD HH:MM:SS\", not \"" + choices.start + "\"",
                    ExitStatus::Usage);
    }
    if (!ParseKeyScript(choices.keys, options.keys, error)) {
      return Refuse(program, "key script: " + error, ExitStatus::Usage);
    }
  }
  CommandLine line;
  line.dir = ScoreFolder;
  if (!MakeFolder(ScoreFolder, error)) return Refuse(program, error, ExitStatus::Error);
  if (choices.replay) {
    if (!PutRecording(choices.recording, error)) return Refuse(program, error, ExitStatus::Error);
    line.dir.clear();
    line.replayFile = RecordingFile;
  }
  Session session;
  if (const ExitStatus status = PrepareSession(line, program, session, error);
      status != ExitStatus::Ok) {
    return Refuse(program, error, status);
  }
  // A replay keeps its score file in a folder of its own: the stored one stays as it is.
  if (!choices.replay) options.scoreFile = std::string(program.scoreFile);
  options.scoreFolder = ScoreFolder;
  std::string note;
  std::unique_ptr<Host> host = OpenWebHost(options, error, note);
  if (host == nullptr) return Refuse(program, error, ExitStatus::Error);
  if (!note.empty()) PageSay(note);
  const ProgramEnd end = RunSession(session, *host, program);
  host->Shutdown();
  SayEnd(end, program);
  return static_cast<int>(end.exitStatus);
}

// The music language: notes, rests, octave, length, tempo, articulation and mode commands, read
// left to right, letters in either case, blanks skipped. The whole text is read before anything
// is kept, so a faulty text changes nothing.
#include <array>
#include <cctype>
#include <string>

#include "console/model/tone_music.h"

namespace {

// Indexed by semitone with C at 0. These are the pitches of octave 6, the highest one the commands
// accept; NoteFrequencyHz derives the lower octaves by halving.
constexpr std::array<int, 12> BaseFrequenciesHz = {4186, 4435, 4699, 4978, 5274, 5588,
                                                   5920, 6272, 6645, 7040, 7459, 7902};
// Semitones of the letters A to G, C first in the octave.
constexpr std::array<int, 7> LetterSemitones = {9, 11, 0, 2, 4, 5, 7};
// ReadDigits stops accumulating once the value reaches this, so the largest result is 999999 and a
// long run of digits cannot overflow an int.
constexpr int NumberCeiling = 100000;  // digits beyond this only need to read as out of range

// Working copy of one parse. Commands change this state and these sounds, not the caller's, so a
// refusal halfway through can simply drop them. The text is only viewed, and must outlive the
// reader.
struct Reader {
  std::string_view text;
  std::size_t at = 0;
  MusicState state;
  std::vector<MusicSound> sounds;
  std::string fault;
};

void SkipBlanks(Reader& r) {
  while (r.at < r.text.size() && r.text[r.at] == ' ') ++r.at;
}

// The next character in upper case, or 0 at the end; blanks skipped.
char Peek(Reader& r) {
  SkipBlanks(r);
  if (r.at >= r.text.size()) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(r.text[r.at])));
}

// Returns false with value untouched when no digit follows. Blanks may precede the number but not
// split it: "L1 6" reads 1, and the 6 is then refused as a command.
bool ReadDigits(Reader& r, int& value) {
  SkipBlanks(r);
  if (r.at >= r.text.size() || std::isdigit(static_cast<unsigned char>(r.text[r.at])) == 0) {
    return false;
  }
  value = 0;
  while (r.at < r.text.size() && std::isdigit(static_cast<unsigned char>(r.text[r.at])) != 0) {
    if (value < NumberCeiling) value = value * 10 + (r.text[r.at] - '0');
    ++r.at;
  }
  return true;
}

// Always returns false, so a reader can record the fault and fail in one return statement.
bool Refuse(Reader& r, const std::string& fault) {
  r.fault = "music text: " + fault;
  return false;
}

// The number after a command letter, which must lie in low..high.
bool ReadNumber(Reader& r, const char* what, int low, int high, int& value) {
  if (!ReadDigits(r, value)) return Refuse(r, std::string("missing number after ") + what);
  if (value < low || value > high) {
    // Steps back over the digits to quote them as typed, since value may have been capped by
    // NumberCeiling.
    std::size_t first = r.at;
    while (first > 0 && std::isdigit(static_cast<unsigned char>(r.text[first - 1])) != 0) --first;
    return Refuse(r, std::string(what) + std::string(r.text.substr(first, r.at - first)) +
                         " out of range " + std::to_string(low) + "-" + std::to_string(high));
  }
  return true;
}

int ReadDots(Reader& r) {
  int dots = 0;
  while (Peek(r) == '.') {
    ++dots;
    ++r.at;
  }
  return dots;
}

// Articulation and mode are fixed into the sound here, so a later M command affects only the notes
// after it. A 0.5 s note in normal articulation sounds for 0.4375 s and is silent for 0.0625 s.
void AddNote(Reader& r, int semitone, int octave, double duration_s) {
  double fraction = 7.0 / 8.0;
  if (r.state.articulation == Articulation::Legato) fraction = 1.0;
  if (r.state.articulation == Articulation::Staccato) fraction = 3.0 / 4.0;
  MusicSound sound;
  sound.frequency_hz = NoteFrequencyHz(semitone, octave);
  sound.sounding_s = duration_s * fraction;
  sound.silent_s = duration_s - sound.sounding_s;
  sound.mode = r.state.mode;
  r.sounds.push_back(sound);
}

void AddRest(Reader& r, double duration_s) {
  MusicSound sound;
  sound.silent_s = duration_s;
  sound.mode = r.state.mode;
  r.sounds.push_back(sound);
}

// A to G, an optional sharp or flat, an optional length and dots.
bool ReadLetterNote(Reader& r, char letter) {
  int semitone = LetterSemitones[letter - 'A'];
  const char accidental = Peek(r);
  if (accidental == '#' || accidental == '+' || accidental == '-') {
    ++r.at;
    const bool sharp = accidental != '-';
    // Besides refusing these spellings, this keeps semitone within 0-11 for the frequency table: B
    // sharp would give 12 and C flat -1.
    if ((sharp && (letter == 'B' || letter == 'E')) ||
        (!sharp && (letter == 'C' || letter == 'F'))) {
      return Refuse(r, std::string("invalid note ") + letter + (sharp ? "#" : "-"));
    }
    semitone += sharp ? 1 : -1;
  }
  int length = r.state.defaultLength;
  // The length is optional, so a digit must be seen before ReadNumber, which refuses a missing
  // number. It applies to this note alone; defaultLength stays as it was.
  if (std::isdigit(static_cast<unsigned char>(Peek(r))) != 0 &&
      !ReadNumber(r, "note length ", 1, 64, length)) {
    return false;
  }
  const int dots = ReadDots(r);
  AddNote(r, semitone, r.state.octave, NoteDurationSeconds(length, dots, r.state.tempo));
  return true;
}

// Note numbers ignore the current octave and count from C of octave 0: N46 gives semitone 45 % 12
// = 9 in octave 45 / 12 = 3, an A. N0 is a rest of the default length.
bool ReadNoteNumber(Reader& r) {
  int number = 0;
  if (!ReadNumber(r, "N", 0, 84, number)) return false;
  const double duration_s = NoteDurationSeconds(r.state.defaultLength, 0, r.state.tempo);
  if (number == 0) {
    AddRest(r, duration_s);
  } else {
    AddNote(r, (number - 1) % 12, (number - 1) / 12, duration_s);
  }
  return true;
}

bool ReadPause(Reader& r) {
  int length = 0;
  if (!ReadNumber(r, "P", 0, 64, length)) return false;
  const int dots = ReadDots(r);
  // P0 is accepted but adds nothing; the test also keeps a zero length out of the division in
  // NoteDurationSeconds.
  if (length > 0) AddRest(r, NoteDurationSeconds(length, dots, r.state.tempo));
  return true;
}

bool ReadModeCommand(Reader& r) {
  const char which = Peek(r);
  if (which != 0) ++r.at;
  switch (which) {
    case 'N':
      r.state.articulation = Articulation::Normal;
      return true;
    case 'L':
      r.state.articulation = Articulation::Legato;
      return true;
    case 'S':
      r.state.articulation = Articulation::Staccato;
      return true;
    case 'F':
      r.state.mode = MusicMode::Foreground;
      return true;
    case 'B':
      r.state.mode = MusicMode::Background;
      return true;
    default:
      break;
  }
  return Refuse(r, which == 0 ? std::string("M without N, L, S, F or B")
                              : std::string("invalid command M") + which);
}

bool ReadCommand(Reader& r, char command) {
  if (command >= 'A' && command <= 'G') return ReadLetterNote(r, command);
  switch (command) {
    case 'N':
      return ReadNoteNumber(r);
    case 'O':
      // The number goes straight into the working state, even when out of range; that does no harm
      // because ParseMusicText discards the state on refusal.
      return ReadNumber(r, "O", 0, 6, r.state.octave);
    case '<':
      // At octave 0 this leaves the octave alone instead of failing, as '>' does at octave 6.
      if (r.state.octave > 0) --r.state.octave;
      return true;
    case '>':
      if (r.state.octave < 6) ++r.state.octave;
      return true;
    case 'L':
      return ReadNumber(r, "L", 1, 64, r.state.defaultLength);
    case 'T':
      return ReadNumber(r, "T", 32, 255, r.state.tempo);
    case 'P':
      return ReadPause(r);
    case 'M':
      return ReadModeCommand(r);
    default:
      break;
  }
  // The command has already been stepped over, so it sits at r.at - 1; reading it from the text
  // reports it in the case it was typed.
  const auto code = static_cast<unsigned char>(r.text[r.at - 1]);
  if (std::isprint(code) != 0)
    return Refuse(r, std::string("invalid command '") + r.text[r.at - 1] + "'");
  return Refuse(r, "invalid character code " + std::to_string(code));
}

}  // namespace

int NoteFrequencyHz(int semitone, int octave) {
  // Halving the base 6 - octave times, the last halving rounded to nearest with halves up
  // (O4 C: 4186 / 4 = 1046.5 gives 1047).
  const int halvings = 6 - octave;
  const int base_hz = BaseFrequenciesHz[semitone];
  // Octave 6 needs no halving and must return here, as the rounding term below would shift by -1.
  if (halvings == 0) return base_hz;
  return (base_hz + (1 << (halvings - 1))) >> halvings;
}

// Each dot adds half of the previous addition, so the factor runs 1, 1.5, 1.75 and so on. Length 4
// at tempo 120 lasts 240 / 480 = 0.5 s, or 0.75 s with one dot. Neither length nor tempo may be
// zero.
double NoteDurationSeconds(int length, int dots, int tempo) {
  double factor = 1.0;
  double addition = 0.5;
  for (int dot = 0; dot < dots; ++dot) {
    factor += addition;
    addition /= 2;
  }
  return 240.0 / (static_cast<double>(tempo) * length) * factor;
}

// On success the new state is handed back, so octave, length, tempo and modes can carry into the
// next text, and the sounds are appended to those already in the vector. On failure only fault is
// written.
bool ParseMusicText(std::string_view text, MusicState& state, std::vector<MusicSound>& sounds,
                    std::string& fault) {
  Reader r;
  r.text = text;
  r.state = state;
  for (char command = Peek(r); command != 0; command = Peek(r)) {
    ++r.at;
    if (!ReadCommand(r, command)) {
      fault = r.fault;
      return false;
    }
  }
  state = r.state;
  sounds.insert(sounds.end(), r.sounds.begin(), r.sounds.end());
  return true;
}

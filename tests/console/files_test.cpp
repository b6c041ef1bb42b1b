// Files on one channel: both line styles byte for byte and read back, the reading rules, the
// failures a game sees (a failed read keeps its variable), atomic replacement, and bad input.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/files/file_faults.h"
#include "tests/support/headless_console.h"
#include "tests/support/test_folder.h"

namespace {

// Exercises the one file channel that OpenFile, ReadItem, WriteLine and CloseFile share, in a
// fresh temporary folder for each test. Lines are written and compared byte for byte, then read
// back item by item; other tests put damaged or odd files in place and check the status. Failures
// are returned only while SetErrorTrap is on, since an untrapped one stops the program, so tests
// that expect a failure turn it on first. Writing goes to a hidden temporary that replaces the old
// file at CloseFile, and the later tests break that path at its different steps. Checks that end
// the process or change its user or limits run in a child.
std::string MakeFolder() {
  std::string folder = ::testing::TempDir() + "console_files_XXXXXX";
  EXPECT_NE(::mkdtemp(folder.data()), nullptr);
  return folder;
}

// The mode is put back first because some tests make the folder read-only, and then its entries
// could not be deleted by an ordinary user.
void RemoveFolder(const std::string& folder) {
  ::chmod(folder.c_str(), 0755);
  const std::string command = "rm -rf '" + folder + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

// Hidden names are included, because the temporaries of a save start with a dot. The order is
// whatever readdir gives, so a comparison of several names has to sort first. A folder that cannot
// be opened gives an empty list.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
  }
  return names;
}

struct FilesTest : ::testing::Test {
  FilesTest() : folder(MakeFolder()) { SetFileFolder(folder); }
  ~FilesTest() override {
    // Injected failures go before CloseFile so that none of them hits this closing, and the file
    // is closed before its folder is removed because finishing a write needs the folder.
    ClearFileFailures();
    SetErrorTrap(false);
    CloseFile();
    RemoveFolder(folder);
  }

  std::string PathOf(const std::string& name) const { return folder + "/" + name; }
  std::string Contents(const std::string& name) const { return ReadWholeFile(PathOf(name)); }
  void Put(const std::string& name, const std::string& bytes) const {
    WriteWholeFile(PathOf(name), bytes);
  }

  // Declared before folder, so the console is running when the constructor sets the file folder,
  // and it is still there when the destructor closes the file.
  HeadlessConsole console;
  std::string folder;
};

// ---- Writing and reading back ----------------------------------------------------------------

TEST_F(FilesTest, TheTopScoreLineInThePlainStyle) {
  ASSERT_EQ(OpenFile("GORVANE.TOP", FileMode::Writing), Status::Ok);
  // The plain style adds no separators of its own, so the commas are passed as items. The blank
  // before 1234.5 in the file is the number's sign place, and the one after it is the blank that
  // follows a plain number.
  ASSERT_EQ(WriteLine({"12-23-2026", ", ", "10:30:00", ",", 1234.5f}, FileStyle::Plain),
            Status::Ok);
  ASSERT_EQ(CloseFile(), Status::Ok);
  EXPECT_EQ(Contents("GORVANE.TOP"), "12-23-2026, 10:30:00, 1234.5 \r\n");

  ASSERT_EQ(OpenFile("GORVANE.TOP", FileMode::Reading), Status::Ok);
  std::string date, time;
  float score = 0;
  EXPECT_EQ(ReadItem(date), Status::Ok);
  EXPECT_EQ(ReadItem(time), Status::Ok);
  EXPECT_EQ(ReadItem(score), Status::Ok);
  EXPECT_EQ(date, "12-23-2026");
  // The file has a blank before the time; the reader skips it, so the text comes back as it was
  // written.
  EXPECT_EQ(time, "10:30:00");
  EXPECT_EQ(score, 1234.5f);
  EXPECT_EQ(CloseFile(), Status::Ok);
}

TEST_F(FilesTest, ScoreBoxLinesInTheQuotedStyle) {
  ASSERT_EQ(OpenFile("PELLORAN.TOP", FileMode::Writing), Status::Ok);
  // Here the style supplies the commas and quotes itself, and a number gets neither sign place nor
  // blank.
  WriteLine({"Bob", 120, 3, "07MAR05"}, FileStyle::Quoted);
  WriteLine({"Ann, the Great", -5, 0.5, ""}, FileStyle::Quoted);
  WriteLine({"", 0, 0, ""}, FileStyle::Quoted);
  ASSERT_EQ(CloseFile(), Status::Ok);
  EXPECT_EQ(Contents("PELLORAN.TOP"),
            "\"Bob\",120,3,\"07MAR05\"\r\n"
            "\"Ann, the Great\",-5,.5,\"\"\r\n"
            "\"\",0,0,\"\"\r\n");

  ASSERT_EQ(OpenFile("PELLORAN.TOP", FileMode::Reading), Status::Ok);
  struct Entry {
    std::string name, date;
    float score = 0, marbles = 0;
  };
  // The fields are in the order of Entry, both texts first, while the file has the date last.
  const Entry expected[] = {
      {"Bob", "07MAR05", 120, 3}, {"Ann, the Great", "", -5, 0.5f}, {"", "", 0, 0}};
  for (const Entry& want : expected) {
    // The start values differ from all the expected ones. The third line holds empty texts and
    // zeros, so a read that stored nothing would otherwise go unnoticed.
    Entry got{"x", "x", 99, 99};
    ASSERT_EQ(ReadItem(got.name), Status::Ok);
    ASSERT_EQ(ReadItem(got.score), Status::Ok);
    ASSERT_EQ(ReadItem(got.marbles), Status::Ok);
    ASSERT_EQ(ReadItem(got.date), Status::Ok);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.score, want.score);
    EXPECT_EQ(got.marbles, want.marbles);
    EXPECT_EQ(got.date, want.date);
  }
  std::string more = "unchanged";
  // Turned on only for the read past the last line, which would stop the program without it.
  SetErrorTrap(true);
  EXPECT_EQ(ReadItem(more), Status::InputPastEnd);
  EXPECT_EQ(more, "unchanged");
}

struct NumberCase {
  double value;
  const char* plain;
  const char* quoted;
  // The value after its trip through seven digits: 12345678 is written as 1.234568E+07 and so
  // reads back as 12345680.
  float readBack;
};

TEST_F(FilesTest, NumbersHaveASignPlaceSevenDigitsAndNoLeadingZero) {
  // 9999999 still fits in seven digits and is written out, while 12345678 has eight and goes to an
  // exponent. 1234.5678 is rounded to 1234.568, and .001 stays a plain fraction where 0.00001
  // becomes 1E-05.
  const NumberCase cases[] = {
      {0, " 0 ", "0", 0},
      {37, " 37 ", "37", 37},
      {-37, "-37 ", "-37", -37},
      {0.5, " .5 ", ".5", 0.5f},
      {-0.5, "-.5 ", "-.5", -0.5f},
      {1234.5678, " 1234.568 ", "1234.568", 1234.568f},
      {0.001, " .001 ", ".001", 0.001f},
      {0.00001, " 1E-05 ", "1E-05", 0.00001f},
      {12345678, " 1.234568E+07 ", "1.234568E+07", 12345680},
      {9999999, " 9999999 ", "9999999", 9999999},
      {2.0 / 3.0, " .6666667 ", ".6666667", 0.6666667f},
  };
  for (const NumberCase& c : cases) {
    for (const FileStyle style : {FileStyle::Plain, FileStyle::Quoted}) {
      const bool plain = style == FileStyle::Plain;
      ASSERT_EQ(OpenFile("N.TXT", FileMode::Writing), Status::Ok);
      WriteLine({c.value}, style);
      CloseFile();
      EXPECT_EQ(Contents("N.TXT"), std::string(plain ? c.plain : c.quoted) + "\r\n") << c.value;
      OpenFile("N.TXT", FileMode::Reading);
      // No case reads back as -1, so a value left unset shows up.
      float number = -1;
      EXPECT_EQ(ReadItem(number), Status::Ok) << c.value;
      EXPECT_EQ(number, c.readBack) << c.value;
      CloseFile();
    }
  }
}

TEST_F(FilesTest, PlainItemsFollowOneAnotherOnTheLine) {
  OpenFile("P.TXT", FileMode::Writing);
  // Each number brings its own blanks: " 1 ", " 2 " and "-3 " join to " 1  2 -3 ". A minus takes
  // the sign place, which is why only one blank stands before -3.
  WriteLine({1, 2, -3}, FileStyle::Plain);
  // Texts get nothing between them, so these two come back as the single item "onetwo".
  WriteLine({"one", "two"}, FileStyle::Plain);
  // An empty list still writes its line end.
  WriteLine({}, FileStyle::Plain);
  CloseFile();
  EXPECT_EQ(Contents("P.TXT"), " 1  2 -3 \r\nonetwo\r\n\r\n");
  OpenFile("P.TXT", FileMode::Reading);
  float a = 0, b = 0, c = 0;
  std::string text;
  ReadItem(a);
  ReadItem(b);
  ReadItem(c);
  ReadItem(text);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, -3);
  EXPECT_EQ(text, "onetwo");
}

TEST_F(FilesTest, AQuoteInsideAQuotedTextIsWrittenAsAnApostrophe) {
  OpenFile("Q.TXT", FileMode::Writing);
  WriteLine({"Bob \"Ace\" Smith", 10}, FileStyle::Quoted);
  CloseFile();
  // The inner quotes are replaced, not doubled or escaped, so the line has just the two quotes
  // that enclose the name and the score is still found after the comma.
  EXPECT_EQ(Contents("Q.TXT"), "\"Bob 'Ace' Smith\",10\r\n");
  OpenFile("Q.TXT", FileMode::Reading);
  std::string name;
  float score = 0;
  ReadItem(name);
  ReadItem(score);
  EXPECT_EQ(name, "Bob 'Ace' Smith");
  EXPECT_EQ(score, 10);
}

// ---- The reading rules -----------------------------------------------------------------------

struct ReadCase {
  const char* name;
  std::string bytes;
  std::string reads;  // T for a text item, N for a number, in order
  // Texts and numbers are kept in separate lists, each used in the order its kind appears in
  // reads.
  std::vector<std::string> texts;
  std::vector<float> numbers;
};

TEST_F(FilesTest, ItemsEndAtCommasBlanksAndLineEnds) {
  // In the first case the leading blanks go but the one before the comma stays, giving "abc def ".
  // A number ends at a blank as well as at a comma, so "12 34,56" holds three numbers but would be
  // one text up to the comma.
  const ReadCase cases[] = {
      {"leading blanks skipped, a text runs to the comma",
       "   abc def ,  x\r\n",
       "TT",
       {"abc def ", "x"},
       {}},
      {"a number runs to the blank", "  12 34,56\r\n", "NNN", {}, {12, 34, 56}},
      {"a quoted text keeps commas and blanks", "\"  a, b \" , 7\r\n", "TN", {"  a, b "}, {7}},
      {"items continue on the next line", "1\r\n2\r\nlast", "NNT", {"last"}, {1, 2}},
      {"bare line feeds and carriage returns end lines too", "a\nb\rc", "TTT", {"a", "b", "c"}, {}},
      {"an empty text between commas", "a,,b\r\n", "TTT", {"a", "", "b"}, {}},
      {"a text may follow a number after its blank", "5 tail\r\n", "NT", {"tail"}, {5}},
      {"numbers with signs, points and exponents",
       "+3,-.25,1.5E+03,2D2,7e-1\r\n",
       "NNNNN",
       {},
       {3, -0.25f, 1500, 200, 0.7f}},
      {"a Ctrl+Z ends the file", "9\r\n\x1Ajunk", "N", {}, {9}},
      {"the top-score line",
       "01-02-2003, 04:05:06, 987 \r\n",
       "TTN",
       {"01-02-2003", "04:05:06"},
       {987}},
  };
  for (const ReadCase& c : cases) {
    Put("R.TXT", c.bytes);
    ASSERT_EQ(OpenFile("R.TXT", FileMode::Reading), Status::Ok);
    // Each index moves only for its own kind: "TTN" takes texts 0 and 1, then number 0.
    std::size_t text = 0, number = 0;
    for (const char kind : c.reads) {
      if (kind == 'T') {
        std::string item;
        EXPECT_EQ(ReadItem(item), Status::Ok) << c.name;
        EXPECT_EQ(item, c.texts[text++]) << c.name;
      } else {
        float item = 0;
        EXPECT_EQ(ReadItem(item), Status::Ok) << c.name;
        EXPECT_EQ(item, c.numbers[number++]) << c.name;
      }
    }
    // One read too many must find the end, which shows that the listed items used up the file. For
    // the Ctrl+Z case it also shows that the bytes after the mark are not read.
    SetErrorTrap(true);
    std::string after = "kept";
    EXPECT_EQ(ReadItem(after), Status::InputPastEnd) << c.name;
    EXPECT_EQ(after, "kept");
    SetErrorTrap(false);
    CloseFile();
  }
}

// A reader that expects so many items a line can tell where each line ended.
TEST_F(FilesTest, EachItemTellsWhetherItEndedItsLine) {
  Put("L.TXT", "\"a\",1 , 2 \r\n3 tail\n\"b\"");
  ASSERT_EQ(OpenFile("L.TXT", FileMode::Reading), Status::Ok);
  std::string text;
  float number = 0;
  // The reads are kept as functions because each one moves the channel on. They must run one at a
  // time and in this order, with the line-end flag looked at before the next read.
  const std::vector<std::pair<std::function<Status()>, bool>> reads = {
      {[&] { return ReadItem(text); }, false},    // "a", then a comma
      {[&] { return ReadItem(number); }, false},  // 1, blanks and a comma
      {[&] { return ReadItem(number); }, true},   // 2, a blank and CR LF
      {[&] { return ReadItem(number); }, false},  // 3, a blank and more on the line
      {[&] { return ReadItem(text); }, true},     // tail, LF
      {[&] { return ReadItem(text); }, true},     // "b", the end of the file
  };
  for (std::size_t k = 0; k < reads.size(); ++k) {
    ASSERT_EQ(reads[k].first(), Status::Ok) << "item " << k;
    // The flag describes the latest item only. After 2 it is true although a blank stands between
    // the number and the CR LF, since nothing else is left on that line.
    EXPECT_EQ(LastItemEndedLine(), reads[k].second) << "item " << k;
  }
  CloseFile();
  EXPECT_FALSE(LastItemEndedLine()) << "no file is open";
}

// A reader that cannot use a line passes over the rest of it and reads on from the next line,
// whatever the damaged line holds; a line the last item already ended is not passed over again.
TEST_F(FilesTest, TheRestOfALineIsPassedOverWhateverItHolds) {
  const struct {
    const char* name;
    std::string line;  // before the line "next"
    int itemsRead;     // text items read from it before the skip
    Status lastRead;   // what the last of them reported
  } cases[] = {
      {"in the middle of a line", "a,b,c\r\n", 1, Status::Ok},
      {"after the last item of its line", "a\r\n", 1, Status::Ok},
      {"a byte no text file holds", "a\x01\x02b,c\r\n", 1, Status::DeviceIOError},
      {"an item past the cap", std::string(5000, 'x') + ",c\r\n", 1, Status::DeviceIOError},
      {"a line just short of the most passed over", std::string(65000, 'x') + "\r\n", 1,
       Status::DeviceIOError},
      {"a line ended by a CR alone", "a,b\r", 1, Status::Ok},
      {"a line ended by an LF alone", "a,b\n", 1, Status::Ok},
      {"an unclosed quote", "\"a,b\r\n", 1, Status::Ok},
  };
  SetErrorTrap(true);
  for (const auto& c : cases) {
    // The comma after "next" makes sure that the reader stops at the start of this line and not at
    // its second item.
    Put("L.TXT", c.line + "next,more\r\n");
    ASSERT_EQ(OpenFile("L.TXT", FileMode::Reading), Status::Ok) << c.name;
    std::string text;
    Status read = Status::Ok;
    // Only the status of the last read is kept, which is the one lastRead describes.
    for (int k = 0; k < c.itemsRead; ++k) read = ReadItem(text);
    EXPECT_EQ(read, c.lastRead) << c.name;
    EXPECT_EQ(SkipRestOfLine(), Status::Ok) << c.name;
    // A skip that always ran to the next line end would lose the line "next" here.
    EXPECT_EQ(SkipRestOfLine(), Status::Ok) << c.name << ": again, at the start of a line";
    EXPECT_EQ(ReadItem(text), Status::Ok) << c.name;
    EXPECT_EQ(text, "next") << c.name;
    CloseFile();
  }
  // At the end of the file there is nothing left to pass over.
  Put("L.TXT", "a,b");
  // The skip takes ",b" and stops at the end of the file without an error; the end is reported by
  // the read that follows.
  ASSERT_EQ(OpenFile("L.TXT", FileMode::Reading), Status::Ok);
  std::string text;
  ReadItem(text);
  EXPECT_EQ(SkipRestOfLine(), Status::Ok);
  EXPECT_EQ(ReadItem(text), Status::InputPastEnd);
  CloseFile();
}

// A line longer than the most that is passed over ends the reading, so a file without a line end
// (here a sparse gigabyte of zeros) is never read to its end.
TEST_F(FilesTest, ALineTooLongToPassOverEndsTheReading) {
  // 70000 bytes are too many to pass over, where the line of 65000 in the test before was
  // accepted.
  Put("L.TXT", std::string(70000, 'x') + "\r\nnext\r\n");
  Put("Z.TXT", "");
  // Growing the file with truncate writes no data, so the gigabyte costs almost no disk space.
  ASSERT_EQ(::truncate(PathOf("Z.TXT").c_str(), 1L << 30), 0);
  SetErrorTrap(true);
  for (const char* name : {"L.TXT", "Z.TXT"}) {
    ASSERT_EQ(OpenFile(name, FileMode::Reading), Status::Ok);
    std::string text;
    EXPECT_EQ(ReadItem(text), Status::DeviceIOError) << name;
    EXPECT_EQ(SkipRestOfLine(), Status::DeviceIOError) << name;
    // After the failed skip the channel stays refused, so the line "next" in L.TXT is not reached.
    EXPECT_EQ(ReadItem(text), Status::DeviceIOError) << name;
    CloseFile();
  }
}

// The system's refusal to read on is no damage of the file: it is reported again, not passed
// over.
TEST_F(FilesTest, AReadErrorIsNotPassedOver) {
  Put("L.TXT", "a,b\r\nnext\r\n");
  SetErrorTrap(true);
  ASSERT_EQ(OpenFile("L.TXT", FileMode::Reading), Status::Ok);
  // Injected after the file is open, so it is the reading that fails and not the opening. EIO on a
  // read becomes DiskMediaError, while on a write it is DeviceIOError.
  InjectFileFailure(FileCall::Read, EIO);
  std::string text;
  EXPECT_EQ(ReadItem(text), Status::DiskMediaError);
  EXPECT_EQ(SkipRestOfLine(), Status::DiskMediaError);
  EXPECT_EQ(ReadItem(text), Status::DiskMediaError);
  CloseFile();
  // Closing drops the remembered error along with the file, so the answer is now that no file is
  // open.
  EXPECT_EQ(SkipRestOfLine(), Status::BadFileNumber);
}

// ---- Failures the caller sees ----------------------------------------------------------------

TEST_F(FilesTest, AFailedReadLeavesTheVariableUnchanged) {
  struct FailCase {
    const char* name;
    std::string bytes;
    int textReadsFirst;  // text items read before the failing number
    Status status;
  };
  // A number is checked as a whole: "12x" is refused instead of giving 12. An empty item is a
  // valid text but no valid number. 1E+39 is well formed and fails only on its size, as a float
  // ends near 3.4E+38.
  const FailCase cases[] = {
      {"an empty file", "", 0, Status::InputPastEnd},
      {"only the date", "12-23-2026\r\n", 2, Status::InputPastEnd},
      {"a third item that is no number", "12-23-2026, 10:30:00, abc \r\n", 2, Status::TypeMismatch},
      {"an empty third item", "12-23-2026, 10:30:00,,\r\n", 2, Status::TypeMismatch},
      {"a number too large for a real", "1E+39\r\n", 0, Status::Overflow},
      {"half a number", "12x\r\n", 0, Status::TypeMismatch},
      {"a point alone", ".\r\n", 0, Status::TypeMismatch},
  };
  SetErrorTrap(true);
  for (const FailCase& c : cases) {
    Put("GORVANE.TOP", c.bytes);
    ASSERT_EQ(OpenFile("GORVANE.TOP", FileMode::Reading), Status::Ok) << c.name;
    Status status = Status::Ok;
    std::string text;
    // The loop stops at the first failure. With only the date in the file, the second text read
    // already meets the end, so the number is never tried and that status is the one compared.
    for (int k = 0; k < c.textReadsFirst && status == Status::Ok; ++k) status = ReadItem(text);
    float topScore = 42;
    if (status == Status::Ok) status = ReadItem(topScore);
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(topScore, 42) << c.name;
    CloseFile();
  }
}

TEST_F(FilesTest, WrongUseOfTheChannelIsReported) {
  SetErrorTrap(true);
  std::string text = "kept";
  float number = 7;
  EXPECT_EQ(ReadItem(text), Status::BadFileNumber);
  EXPECT_EQ(ReadItem(number), Status::BadFileNumber);
  EXPECT_EQ(WriteLine({"x"}, FileStyle::Plain), Status::BadFileNumber);
  EXPECT_EQ(CloseFile(), Status::Ok) << "closing a closed channel is harmless";

  ASSERT_EQ(OpenFile("A.TXT", FileMode::Writing), Status::Ok);
  // The refused opening leaves A.TXT open for writing, which is why the next read reports the
  // wrong mode and not a missing file.
  EXPECT_EQ(OpenFile("B.TXT", FileMode::Reading), Status::FileAlreadyOpen);
  EXPECT_EQ(ReadItem(text), Status::BadFileMode);
  CloseFile();
  ASSERT_EQ(OpenFile("A.TXT", FileMode::Reading), Status::Ok);
  EXPECT_EQ(WriteLine({"x"}, FileStyle::Plain), Status::BadFileMode);
  CloseFile();
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(number, 7);
}

TEST_F(FilesTest, NamesWithFoldersOrParentsAreRefused) {
  SetErrorTrap(true);
  // "a..b" is refused although it names no parent folder: two dots in a row are enough.
  for (const char* name : {"", "../GORVANE.TOP", "sub/GORVANE.TOP", "/etc/passwd", "..", "a..b"}) {
    EXPECT_EQ(OpenFile(name, FileMode::Writing), Status::BadFileName) << name;
    EXPECT_EQ(OpenFile(name, FileMode::Reading), Status::BadFileName) << name;
  }
  // The refused openings for writing must not have created a file or a temporary.
  EXPECT_TRUE(Entries(folder).empty());
}

TEST_F(FilesTest, AMissingFileOrFolderIsFileNotFound) {
  SetErrorTrap(true);
  EXPECT_EQ(OpenFile("GORVANE.TOP", FileMode::Reading), Status::FileNotFound);
  // Reading cannot tell a missing folder from a missing file, but writing can: there a missing
  // file is normal, so only the folder can be at fault, and the status differs.
  SetFileFolder(folder + "/missing");
  EXPECT_EQ(OpenFile("GORVANE.TOP", FileMode::Reading), Status::FileNotFound);
  EXPECT_EQ(OpenFile("GORVANE.TOP", FileMode::Writing), Status::PathFileAccessError);
  SetFileFolder(folder);
}

// ---- Bad input -------------------------------------------------------------------------------

TEST_F(FilesTest, AFolderOrAPipeInPlaceOfTheFileIsRefusedWithoutHanging) {
  SetErrorTrap(true);
  ASSERT_EQ(::mkdir(PathOf("GORVANE.TOP").c_str(), 0755), 0);
  EXPECT_EQ(OpenFile("GORVANE.TOP", FileMode::Reading), Status::PathFileAccessError);
  EXPECT_EQ(OpenFile("GORVANE.TOP", FileMode::Writing), Status::PathFileAccessError);
  // A plain blocking open of a pipe for reading waits until someone writes to it, and nobody does
  // here, so a missing check would hang the test.
  ASSERT_EQ(::mkfifo(PathOf("PELLORAN.TOP").c_str(), 0644), 0);
  EXPECT_EQ(OpenFile("PELLORAN.TOP", FileMode::Reading), Status::PathFileAccessError);
  EXPECT_EQ(OpenFile("PELLORAN.TOP", FileMode::Writing), Status::PathFileAccessError);
}

TEST_F(FilesTest, BinaryBytesAreNoText) {
  SetErrorTrap(true);
  // The length is given because the bytes include zeros, which would end a C string early. The
  // literal is split after \x7f because E is a hex digit and would become part of the escape.
  Put("GORVANE.TOP", std::string("\x7f"
                                 "ELF\x02\x01\x01\0\0\0",
                                 10));
  ASSERT_EQ(OpenFile("GORVANE.TOP", FileMode::Reading), Status::Ok);
  std::string text = "kept";
  EXPECT_EQ(ReadItem(text), Status::DeviceIOError);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(ReadItem(text), Status::DeviceIOError) << "the channel stays refused";
  EXPECT_EQ(CloseFile(), Status::Ok);
}

TEST_F(FilesTest, AMegabyteLineIsRefusedAndAnItemUpToTheCapIsRead) {
  SetErrorTrap(true);
  // 1 << 20 digits, 1048576 bytes, with no blank or comma to end the number.
  Put("BIG.TXT", std::string(1 << 20, '7') + "\r\n");
  ASSERT_EQ(OpenFile("BIG.TXT", FileMode::Reading), Status::Ok);
  float number = 1;
  EXPECT_EQ(ReadItem(number), Status::DeviceIOError);
  EXPECT_EQ(number, 1);
  std::string text = "kept";
  EXPECT_EQ(ReadItem(text), Status::DeviceIOError);
  EXPECT_EQ(text, "kept");
  CloseFile();

  // 4000 characters are within the cap on an item; the 5000 used for the skipped line are over it.
  Put("LONG.TXT", "\"" + std::string(4000, 'n') + "\",5\r\n");
  ASSERT_EQ(OpenFile("LONG.TXT", FileMode::Reading), Status::Ok);
  EXPECT_EQ(ReadItem(text), Status::Ok);
  EXPECT_EQ(text, std::string(4000, 'n'));
  EXPECT_EQ(ReadItem(number), Status::Ok);
  EXPECT_EQ(number, 5);
}

// Runs `body` in a child process as an unprivileged user when the tests run as root, so that
// file permissions apply; the child's exit status 0 means every check held.
void AsUnprivilegedUser(const std::function<bool()>& body) {
  // The group is given up before the user, since a process that is no longer root could not change
  // it. Status 2 means that the switch failed and 1 that a check did, so either fails the test.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        std::_Exit(body() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(FilesTest, NoPermissionIsPermissionDenied) {
  Put("GORVANE.TOP", "01-01-2000, 12:00:00, 5 \r\n");
  ::chmod(PathOf("GORVANE.TOP").c_str(), 0);
  ::chmod(folder.c_str(), 0777);
  // The open folder would let this user put a new file in place of the old one, so the refusal to
  // write comes from the mode of the file itself.
  AsUnprivilegedUser([] {
    SetErrorTrap(true);
    return OpenFile("GORVANE.TOP", FileMode::Reading) == Status::PermissionDenied &&
           OpenFile("GORVANE.TOP", FileMode::Writing) == Status::PermissionDenied;
  });
  ::chmod(PathOf("GORVANE.TOP").c_str(), 0644);
  ::chmod(folder.c_str(), 0555);
  // The other way round: the file can be read, but the folder takes no new entries, so a save of a
  // new name is refused.
  AsUnprivilegedUser([] {
    SetErrorTrap(true);
    return OpenFile("NEW.TOP", FileMode::Writing) == Status::PermissionDenied &&
           OpenFile("GORVANE.TOP", FileMode::Reading) == Status::Ok;
  });
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(Contents("GORVANE.TOP"), "01-01-2000, 12:00:00, 5 \r\n");
}

// ---- Atomic replacement ----------------------------------------------------------------------

TEST_F(FilesTest, TheOldFileStaysUntilTheNewOneIsClosed) {
  Put("GORVANE.TOP", "old\r\n");
  ::chmod(PathOf("GORVANE.TOP").c_str(), 0640);
  ASSERT_EQ(OpenFile("GORVANE.TOP", FileMode::Writing), Status::Ok);
  WriteLine({"new"}, FileStyle::Plain);
  // The new line is in the temporary so far; a reader of the real name still gets the old text.
  EXPECT_EQ(Contents("GORVANE.TOP"), "old\r\n");
  ASSERT_EQ(CloseFile(), Status::Ok);
  EXPECT_EQ(Contents("GORVANE.TOP"), "new\r\n");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"GORVANE.TOP"}) << "no temporary left";
  struct stat info {};
  ::stat(PathOf("GORVANE.TOP").c_str(), &info);
  // The file now under this name is a new one, so its mode is 0640 only because the save copied it
  // over.
  EXPECT_EQ(info.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
}

// Temporaries left by saves that were killed are removed when the next save of the same file
// begins; a temporary whose writer still runs (it holds its lock), another file's temporary,
// other names, folders and other owners' files are left alone.
TEST_F(FilesTest, TheNextSaveRemovesTheTemporariesOfKilledSaves) {
  // A temporary is named by a dot, the file's name, a dot and six characters. k1Lled and Zz0009
  // fit and must go; "short" has five characters, and the last name lacks the leading dot. The
  // folder's name fits too, so it is kept for being a folder.
  Put("GORVANE.TOP", "old\r\n");
  Put(".GORVANE.TOP.k1Lled", "half");
  Put(".GORVANE.TOP.Zz0009", "");
  Put(".GORVANE.TOP.runs42", "being written");
  Put(".PELLORAN.TOP.k1Lled", "another file's");
  Put(".GORVANE.TOP.short", "not the pattern");
  Put("GORVANE.TOP.k1Lled", "not hidden");
  ASSERT_EQ(::mkdir(PathOf(".GORVANE.TOP.folder").c_str(), 0755), 0);
  const int running = ::open(PathOf(".GORVANE.TOP.runs42").c_str(), O_RDONLY | O_CLOEXEC);
  // A flock lock belongs to this one opening of the file, so the save meets it as a foreign lock
  // even though both are in the same process. The descriptor must stay open until the save is
  // done.
  ASSERT_EQ(::flock(running, LOCK_EX), 0);
  std::vector<std::string> kept = {".GORVANE.TOP.folder", ".GORVANE.TOP.runs42",
                                   ".GORVANE.TOP.short",  ".PELLORAN.TOP.k1Lled",
                                   "GORVANE.TOP",         "GORVANE.TOP.k1Lled"};
  const bool root = ::geteuid() == 0;
  if (root) {  // only root can give a file away; otherwise another owner's file cannot be made
    Put(".GORVANE.TOP.nob0dy", "another owner's");
    ASSERT_EQ(::chown(PathOf(".GORVANE.TOP.nob0dy").c_str(), 65534, 65534), 0);
    kept.push_back(".GORVANE.TOP.nob0dy");
  }
  // Sorted after the root-only name is added, to match the sorted list of what is left.
  std::sort(kept.begin(), kept.end());

  ASSERT_EQ(OpenFile("GORVANE.TOP", FileMode::Writing), Status::Ok);
  WriteLine({"new"}, FileStyle::Plain);
  ASSERT_EQ(CloseFile(), Status::Ok);
  ::close(running);
  std::vector<std::string> left = Entries(folder);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, kept);
  EXPECT_EQ(Contents("GORVANE.TOP"), "new\r\n");
}

// A temporary takes the mode of the file it replaces, so one left behind may be write-only; an
// ordinary user's next save clears it all the same.
TEST_F(FilesTest, AWriteOnlyTemporaryOfAKilledSaveIsRemovedToo) {
  ::chmod(folder.c_str(), 0777);
  const std::string stale = PathOf(".GORVANE.TOP.wr0nly");
  // The child makes the stale file itself so that the user who saves owns it; another owner's file
  // would be left alone. Root would not do, as it can read a file of mode 0200.
  AsUnprivilegedUser([this, &stale] {
    Put(".GORVANE.TOP.wr0nly", "half");
    SetErrorTrap(true);
    return ::chmod(stale.c_str(), 0200) == 0 &&
           OpenFile("GORVANE.TOP", FileMode::Writing) == Status::Ok && CloseFile() == Status::Ok &&
           ::access(stale.c_str(), F_OK) != 0;
  });
}

TEST_F(FilesTest, OpeningForWritingAndClosingEmptiesTheFile) {
  Put("GORVANE.TOP", "old\r\n");
  // The temporary starts empty, and closing puts it in place even though no line was written.
  OpenFile("GORVANE.TOP", FileMode::Writing);
  CloseFile();
  EXPECT_EQ(Contents("GORVANE.TOP"), "");
}

TEST_F(FilesTest, AFailedWriteKeepsTheOldFile) {
  Put("PELLORAN.TOP", "\"old\",1,1,\"01JAN00\"\r\n");
  const std::string path = folder;
  // Done in a child because a lowered hard limit cannot be raised again by an ordinary user. With
  // SIGXFSZ ignored, a write over the limit returns an error instead of killing the process. The
  // first line takes 8 bytes and the second 29, so the second passes 16. The failure then sticks
  // to later lines, while CloseFile drops the temporary and returns Ok.
  EXPECT_EXIT(
      {
        // A file size limit makes the disk "full" after 16 bytes.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 16;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SetErrorTrap(true);
        bool held = OpenFile("PELLORAN.TOP", FileMode::Writing) == Status::Ok;
        held = held && WriteLine({"ab", 1}, FileStyle::Quoted) == Status::Ok;  // 8 bytes
        held = held &&
               WriteLine({"a long name", 1, 2, "23DEC26"}, FileStyle::Quoted) == Status::DiskFull;
        held = held && WriteLine({"more"}, FileStyle::Quoted) == Status::DiskFull;
        held = held && CloseFile() == Status::Ok;
        std::_Exit(held ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Contents("PELLORAN.TOP"), "\"old\",1,1,\"01JAN00\"\r\n");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"PELLORAN.TOP"});
}

// Each step of a save that the system refuses: the save reports the refusal at the step it
// happened, the old file stays whole, and the temporary is gone.
TEST_F(FilesTest, ARefusedStepOfASaveKeepsTheOldFileAndSaysWhy) {
  struct StepCase {
    const char* name;
    FileCall call;
    int error;
    // Which call of that kind fails, counted from 1: with 2, the first line is written and the
    // second refused.
    int nth;
    char failsAt;  // O: OpenFile, 1 and 2: the first or second WriteLine, C: CloseFile
    Status status;
  };
  const StepCase cases[] = {
      {"no room for the temporary", FileCall::CreateTemporary, ENOSPC, 1, 'O', Status::DiskFull},
      {"the old mode cannot be given", FileCall::ChangeMode, EPERM, 1, 'O',
       Status::PermissionDenied},
      {"the first line", FileCall::Write, EIO, 1, '1', Status::DeviceIOError},
      {"the disk fills on the second line", FileCall::Write, ENOSPC, 2, '2', Status::DiskFull},
      {"the flush to disk", FileCall::Sync, EIO, 1, 'C', Status::DeviceIOError},
      {"the rename", FileCall::Rename, EACCES, 1, 'C', Status::PermissionDenied},
  };
  SetErrorTrap(true);
  for (const StepCase& c : cases) {
    Put("GORVANE.TOP", "old\r\n");
    InjectFileFailure(c.call, c.error, c.nth);
    const Status opened = OpenFile("GORVANE.TOP", FileMode::Writing);
    // The calls go on after a failure so that its effect on the later steps can be checked too.
    // After a failed opening there is no file to write to, so those results are not compared.
    const Status first = WriteLine({"new"}, FileStyle::Plain);
    const Status second = WriteLine({"line"}, FileStyle::Plain);
    const Status closed = CloseFile();
    // Cleared before the checks, because reading the folder and the file should meet no injected
    // failure.
    ClearFileFailures();
    EXPECT_EQ(opened, c.failsAt == 'O' ? c.status : Status::Ok) << c.name;
    if (c.failsAt != 'O') {
      EXPECT_EQ(first, c.failsAt == '1' ? c.status : Status::Ok) << c.name;
      // A failed first line makes the second report the same status.
      EXPECT_EQ(second, c.failsAt == '1' || c.failsAt == '2' ? c.status : Status::Ok) << c.name;
      // A write failure has been reported by then, so closing returns Ok; only the flush and the
      // rename fail here.
      EXPECT_EQ(closed, c.failsAt == 'C' ? c.status : Status::Ok) << c.name;
    }
    EXPECT_EQ(Contents("GORVANE.TOP"), "old\r\n") << c.name;
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"GORVANE.TOP"}) << c.name;
  }
  ASSERT_EQ(OpenFile("GORVANE.TOP", FileMode::Writing), Status::Ok) << "nothing left injected";
  WriteLine({"new"}, FileStyle::Plain);
  EXPECT_EQ(CloseFile(), Status::Ok);
  EXPECT_EQ(Contents("GORVANE.TOP"), "new\r\n");
}

TEST_F(FilesTest, AProgramEndingMidWriteLeavesTheOldFileWhole) {
  Put("GORVANE.TOP", "old\r\n");
  EXPECT_EXIT(
      {
        OpenFile("GORVANE.TOP", FileMode::Writing);
        WriteLine({"half"}, FileStyle::Plain);
        std::_Exit(0);  // as a crash would, without closing
      },
      ::testing::ExitedWithCode(0), "");
  // Only the old file is checked: the sudden end gives no chance to remove the temporary, which is
  // left for the next save to clear.
  EXPECT_EQ(Contents("GORVANE.TOP"), "old\r\n");
}

TEST_F(FilesTest, AFatalStopMidWriteKeepsTheOldFileAndLeavesNoTemporary) {
  Put("GORVANE.TOP", "old\r\n");
  EXPECT_EXIT(
      {
        OpenFile("GORVANE.TOP", FileMode::Writing);
        WriteLine({"half"}, FileStyle::Plain);
        FatalStop("stopped mid-write");
      },
      ::testing::ExitedWithCode(1), "stopped mid-write");
  EXPECT_EQ(Contents("GORVANE.TOP"), "old\r\n");
  // Unlike a sudden end, a fatal stop drops the unfinished write and removes its temporary.
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"GORVANE.TOP"});
}

TEST_F(FilesTest, StoppingTheConsoleFinishesAFileLeftOpen) {
  Put("GORVANE.TOP", "old\r\n");
  EXPECT_EXIT(
      {
        HeadlessConsole console;
        SetFileFolder(folder);
        OpenFile("GORVANE.TOP", FileMode::Writing);
        WriteLine({"new"}, FileStyle::Plain);
        StopConsole();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // An orderly stop counts as closing the file, so the new line is kept, where a fatal stop would
  // have discarded it.
  EXPECT_EQ(Contents("GORVANE.TOP"), "new\r\n");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"GORVANE.TOP"});
}

TEST_F(FilesTest, AnUntrappedWriteFailureStopsTheProgramNamingTheError) {
  ::chmod(folder.c_str(), 0555);
  // Trapping is off here, so the refusal does not return from OpenFile but ends the child with
  // status 1. Root would ignore the folder's mode, so the child gives up those rights first.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        OpenFile("GORVANE.TOP", FileMode::Writing);
      },
      ::testing::ExitedWithCode(1), "Permission denied \\(error 70\\)");
  ::chmod(folder.c_str(), 0755);
}

}  // namespace

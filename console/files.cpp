// Sequential text files on one channel. (Being written.)
#include "console/console.h"
#include "console/runtime.h"

// Keeps no channel state: opening reports FileNotFound, reading and writing report BadFileNumber,
// and closing reports Ok, even after a failed open.
void ResetFiles() {}
Status OpenFile(std::string_view, FileMode) { return Fail(Status::FileNotFound); }
Status WriteLine(std::initializer_list<FileItem>, FileStyle) { return Fail(Status::BadFileNumber); }
Status ReadItem(std::string&) { return Fail(Status::BadFileNumber); }
Status ReadItem(float&) { return Fail(Status::BadFileNumber); }
Status CloseFile() { return Status::Ok; }
void SetFileFolder(std::string_view) {}

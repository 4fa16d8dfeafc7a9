#pragma once

#include <functional>
#include <string>
#include <string_view>

// What a job of this program (a save, a workbook export) makes for its own
// length only: a save's temporary, a workbook's scratch folder. Such an
// entry bears a name of a form only this program makes, and the job holds
// an flock on it while it runs, which the system releases when the process
// dies. So a later job tells what a killed one left behind from what is
// still in use, and both from anything else: it removes an entry only when
// its name has the job's form, it is a regular file or a folder of the
// running user, and no job holds it. Any other name, owner or kind stays.
namespace JobLeftovers {

// Holds the entry just made at path, open at fd: false when a tidy-up of
// another job opened it before the hold and so removes or has removed it
// (make another). Where the file system has no locks, no tidy-up can take
// one either, so none removes the entry: true.
bool Hold(int fd, const std::string& path);

// What a job makes: a regular file, or a folder of regular files.
enum class Kind { File, Folder };

// Removes from folder every entry of kind whose name isOurs accepts, of the
// running user, that no job holds; a folder with its files (one that holds
// a folder stays whole).
void Tidy(const std::string& folder, Kind kind,
          const std::function<bool(std::string_view)>& isOurs);

// Removes the folder at path, held by its job at fd, with the files in it
// (one that holds a folder stays whole).
void RemoveHeldFolder(int fd, const std::string& path);

}  // namespace JobLeftovers

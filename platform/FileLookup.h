#pragma once
// Finding a file by name without regard to letter case. The factory's files were made on a
// case-insensitive file system: load entries hold upper-case names with ".DDC", the tables name
// files as the factory typed them, and a line copies its whole folder over. So "ABC.DDC" has to
// answer for an "abc.ddc" on disk.
//
// Rules: a file whose name matches exactly always wins. Otherwise the one entry of the
// directory whose name equals the wanted name with ASCII letters folded is taken; when two or
// more entries fold to the name ("Abc.ddc" and "ABC.ddc" beside each other, neither exact), the
// lookup refuses with Ambiguous rather than guess, and the caller reports the file as missing.
// Only the last component is looked up this way; the directory is taken as given. Directories
// are never an answer.
#include <string>

namespace orvane {

enum class FileLookupStatus { Found, NotFound, Ambiguous };

struct FileLookup {
    FileLookupStatus status = FileLookupStatus::NotFound;
    // Found: the directory joined with the name as it is on disk (a bare name when the
    // directory was empty, as the station opens bare names from its working directory).
    std::string path;
    bool found() const { return status == FileLookupStatus::Found; }
};

// Looks name up in directory ("" = the current directory). A name holding '/' is looked up
// below the directory: its last component without regard to case, the rest as given.
FileLookup FindFileNoCase(const std::string& directory, const std::string& name);

// The same for one path: the part up to its last '/' is the directory.
FileLookup FindPathNoCase(const std::string& path);

// Joins a directory and a name with one '/' ("" + name gives the bare name).
std::string JoinPath(const std::string& directory, const std::string& name);

}  // namespace orvane

/*
 * Resolves a wanted file name to the one on disk in two passes: a direct check of the exact name,
 * then a directory scan that folds ASCII case and counts the matches. FindPathNoCase only splits
 * its path and hands the parts to FindFileNoCase. No state is kept between calls, so each lookup
 * reads the file system afresh.
 */
#include "platform/FileLookup.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace orvane {

namespace {

char FoldAscii(char c) {
    // Works without the locale; bytes outside a to z, such as those of UTF-8 letters, compare as
    // they are.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameNameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

// A file, or anything else that is not a directory (a directory is never the file asked for).
bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace

std::string JoinPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

FileLookup FindFileNoCase(const std::string& directory, const std::string& name) {
    const auto slash = name.rfind('/');
    if (slash != std::string::npos) {
        // With directory "data", "sub/B.ddc" is looked up as "B.ddc" in "data/sub/", while
        // "/a/B.ddc" ignores "data" and goes to "/a/".
        const std::string subdir = name.substr(0, slash + 1);
        return FindFileNoCase(name[0] == '/' ? subdir : JoinPath(directory, subdir),
                              name.substr(slash + 1));
    }
    FileLookup result;
    if (name.empty() || name == "." || name == "..") return result;

    const std::string exact = JoinPath(directory, name);
    if (IsFile(exact)) {
        result.status = FileLookupStatus::Found;
        result.path = exact;
        return result;
    }

    std::error_code ec;
    // The error_code forms keep a missing or unreadable directory from throwing; the scan then
    // finds nothing and the result stays NotFound.
    std::filesystem::directory_iterator it(directory.empty() ? "." : directory, ec);
    int matches = 0;
    std::string match;
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // Directories are skipped before counting, so one with a matching name cannot make the
        // result Ambiguous.
        if (!SameNameNoCase(entry, name) || !IsFile(JoinPath(directory, entry))) continue;
        if (++matches == 1) match = entry;
    }
    if (matches == 1) {
        result.status = FileLookupStatus::Found;
        result.path = JoinPath(directory, match);
    } else if (matches > 1) {
        result.status = FileLookupStatus::Ambiguous;
    }
    return result;
}

FileLookup FindPathNoCase(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return FindFileNoCase("", path);
    // The slash stays with the directory, so "/x" is searched in "/" and not in the working
    // directory.
    return FindFileNoCase(path.substr(0, slash + 1), path.substr(slash + 1));
}

}  // namespace orvane

// The text rules of the Open and Save As dialogs: filter lists, patterns and
// the pieces of a full Windows path.
#pragma once

#include <string>
#include <vector>

namespace platform::commdlg {

struct FileFilter {
    std::string description;
    std::string patterns;  // "*.txt;*.doc"
};

// Pairs of NUL-terminated texts ending in an empty text; an odd last text is dropped.
std::vector<FileFilter> ParseFilters(const char* filter);
std::vector<std::string> SplitPatterns(const std::string& patterns);
bool HasWildcards(const std::string& name);
// A last level without the characters Windows refuses in a file name.
bool IsValidFileName(const std::string& name);
bool HasExtension(const std::string& path);
std::string Trim(const std::string& text);
std::string WithBackslash(const std::string& directory);
// "C:\A\b.txt" -> "b.txt"; a root "C:\" -> "C:\".
std::string LastLevel(const std::string& path);
// "C:\A\b.txt" -> "C:\A"; "C:\b.txt" -> "C:\".
std::string DirectoryOf(const std::string& path);
// "C:\A\B" -> "C:\", "C:\A", "C:\A\B".
std::vector<std::string> DirectoryLevels(const std::string& directory);

}  // namespace platform::commdlg

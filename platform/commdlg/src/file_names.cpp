#include "file_names.h"

#include <cstring>

namespace platform::commdlg {

std::vector<FileFilter> ParseFilters(const char* filter)
{
    std::vector<FileFilter> filters;
    while (filter && *filter) {
        FileFilter f;
        f.description = filter;
        filter += f.description.size() + 1;
        if (!*filter) break;
        f.patterns = filter;
        filter += f.patterns.size() + 1;
        filters.push_back(std::move(f));
    }
    return filters;
}

std::vector<std::string> SplitPatterns(const std::string& patterns)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        std::string part = Trim(patterns.substr(start, end - start));
        if (!part.empty()) parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

bool HasWildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

bool IsValidFileName(const std::string& name)
{
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c < 32 || std::strchr("<>|\"/", c)) return false;
    return true;
}

bool HasExtension(const std::string& path)
{
    std::string name = LastLevel(path);
    return name.find('.') != std::string::npos;
}

std::string Trim(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string WithBackslash(const std::string& directory)
{
    return !directory.empty() && directory.back() == '\\' ? directory : directory + "\\";
}

std::string LastLevel(const std::string& path)
{
    std::string p = path;
    if (p.size() > 3 && p.back() == '\\') p.pop_back();
    size_t slash = p.find_last_of("\\:");
    if (slash == std::string::npos) return p;
    if (slash + 1 == p.size()) return p;  // a root names itself
    return p.substr(slash + 1);
}

std::string DirectoryOf(const std::string& path)
{
    size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos) return {};
    if (slash <= 2) return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

std::vector<std::string> DirectoryLevels(const std::string& directory)
{
    std::vector<std::string> levels;
    if (directory.size() < 2) return levels;
    size_t rootEnd = directory.size() > 2 && directory[2] == '\\' ? 3 : 2;
    levels.push_back(directory.substr(0, 2) + "\\");
    size_t start = rootEnd;
    while (start < directory.size()) {
        size_t end = directory.find('\\', start);
        if (end == std::string::npos) end = directory.size();
        if (end > start) levels.push_back(directory.substr(0, end));
        start = end + 1;
    }
    return levels;
}

}  // namespace platform::commdlg

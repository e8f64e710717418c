#include "profile_access.h"

#include "ini_document.h"
#include "locked_file.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace platform::kernel::profile {

namespace fs = std::filesystem;

namespace {

IniDocument Load(const fs::path& file)
{
    std::optional<std::string> text = ReadWholeFileShared(file);
    return IniDocument::Parse(text ? *text : std::string());
}

// A value cut to the buffer: at most size - 1 characters and the NUL; the count
// copied is the result.
DWORD CopyValue(const std::string& value, LPSTR buffer, DWORD size)
{
    if (!buffer || size == 0) return 0;
    size_t n = std::min<size_t>(value.size(), size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

// Names each ended by a NUL, the list ended by a second NUL. A list that does
// not fit is cut with its last name ended by two NULs, and the result is then
// size - 2, which is how callers learn to try a larger buffer.
DWORD CopyList(const std::vector<std::string>& items, LPSTR buffer, DWORD size)
{
    if (!buffer || size == 0) return 0;
    if (size == 1) { buffer[0] = '\0'; return 0; }
    size_t at = 0;
    for (const std::string& item : items) {
        if (at + item.size() + 2 > size) {
            // The names before may already fill all but the last byte.
            if (at < size - 2) std::memcpy(buffer + at, item.data(), size - 2 - at);
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + at, item.data(), item.size());
        at += item.size();
        buffer[at++] = '\0';
    }
    buffer[at] = '\0';
    if (items.empty() && size >= 2) buffer[1] = '\0';
    return static_cast<DWORD>(at);
}

std::string DefaultText(LPCSTR defaultText)
{
    std::string text = defaultText ? defaultText : "";
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

// The file this process wrote last, as it wrote it and parsed: a setup that
// writes its log line after line parses the file only when something else
// has changed it (its text is compared whole, so no change goes unseen).
struct LastWritten {
    std::mutex mutex;
    fs::path file;
    std::string text;
    IniDocument doc;
};

LastWritten& TheLastWritten()
{
    static LastWritten* last = new LastWritten;  // lives to the end, for writes during exit
    return *last;
}

bool Edit(const fs::path& file, const std::function<bool(IniDocument&)>& change)
{
    return EditFileLocked(file, [&](const std::optional<std::string>& text) -> std::optional<std::string> {
        LastWritten& last = TheLastWritten();
        std::lock_guard<std::mutex> hold(last.mutex);
        const std::string& now = text ? *text : std::string();
        bool known = last.file == file && last.text == now;
        IniDocument doc = known ? std::move(last.doc) : IniDocument::Parse(now);
        last.file.clear();
        if (!change(doc)) return std::nullopt;
        std::string written = doc.Serialize();
        last.file = file;
        last.text = written;
        last.doc = std::move(doc);
        return written;
    }, Durability::InPlace);
}

}  // namespace

DWORD GetString(const fs::path& file, LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size)
{
    IniDocument doc = Load(file);
    if (!section) return CopyList(doc.SectionNames(), buffer, size);
    if (!key) return CopyList(doc.KeyNames(section), buffer, size);
    std::optional<std::string> value = doc.Value(section, key);
    return CopyValue(value ? *value : DefaultText(defaultText), buffer, size);
}

UINT GetInt(const fs::path& file, LPCSTR section, LPCSTR key, INT defaultValue)
{
    if (!section || !key) return static_cast<UINT>(defaultValue);
    std::optional<std::string> value = Load(file).Value(section, key);
    if (!value) return static_cast<UINT>(defaultValue);
    // A decimal number up to the first character that is not a digit; a value
    // that starts with none reads as 0, not as the default.
    const std::string& v = *value;
    size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
    UINT n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) n = n * 10 + static_cast<UINT>(v[i] - '0');
    return negative ? 0u - n : n;
}

DWORD GetSection(const fs::path& file, LPCSTR section, LPSTR buffer, DWORD size)
{
    if (!section) return CopyList({}, buffer, size);
    return CopyList(Load(file).SectionEntries(section), buffer, size);
}

DWORD GetSectionNames(const fs::path& file, LPSTR buffer, DWORD size)
{
    return CopyList(Load(file).SectionNames(), buffer, size);
}

BOOL WriteString(const fs::path& file, LPCSTR section, LPCSTR key, LPCSTR value)
{
    // All three NULL asks to flush the cache; there is none.
    if (!section) return !key && !value;
    // A key without a name could not be read back: its line would read as
    // no key at all.
    if (key && std::string_view(key).find_first_not_of(" \t") == std::string_view::npos) return FALSE;
    return Edit(file, [&](IniDocument& doc) {
        if (!key) return doc.DeleteSection(section);
        if (!value) return doc.DeleteKey(section, key);
        doc.SetValue(section, key, value);
        return true;
    });
}

BOOL WriteSection(const fs::path& file, LPCSTR section, LPCSTR entries)
{
    if (!section) return FALSE;
    return Edit(file, [&](IniDocument& doc) {
        if (!entries) return doc.DeleteSection(section);
        std::vector<std::string> list;
        for (const char* p = entries; *p; p += std::strlen(p) + 1) list.emplace_back(p);
        doc.ReplaceSection(section, list);
        return true;
    });
}

}  // namespace platform::kernel::profile

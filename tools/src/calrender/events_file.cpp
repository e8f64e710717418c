#include "events_file.h"

#include <cstdio>
#include <winbase.h>
#include <memory>

namespace calrender {

namespace {

bool ParseNumber(const std::string& s, size_t pos, size_t len, int& out) {
    if (pos + len > s.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + len; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

bool ParseTime(const std::string& s, size_t pos, int& minutes) {
    int h, m;
    if (!ParseNumber(s, pos, 2, h) || s[pos + 2] != ':' || !ParseNumber(s, pos + 3, 2, m)) return false;
    if (h > 23 || m > 59) return false;
    minutes = h * 60 + m;
    return true;
}

// HH:MM-HH:MM
bool ParseTimes(const std::string& s, int& start, int& end) {
    return s.size() == 11 && s[5] == '-' && ParseTime(s, 0, start) && ParseTime(s, 6, end);
}

// Texts are written in UTF-8 and shown in the machine's code page; a text
// that is no UTF-8 is taken as it stands.
std::string ToCodePage(const std::string& text) {
    bool ascii = true;
    for (unsigned char c : text) ascii = ascii && c < 0x80;
    if (ascii) return text;
    int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (n <= 0) return text;
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    int m = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), n, nullptr, 0, "?", nullptr);
    if (m <= 0) return text;
    std::string out(static_cast<size_t>(m), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide.data(), n, out.data(), m, "?", nullptr);
    return out;
}

}  // namespace

bool ParseDate(const std::string& text, TWDate& date) {
    int y, m, d;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ParseNumber(text, 0, 4, y) ||
        !ParseNumber(text, 5, 2, m) || !ParseNumber(text, 8, 2, d))
        return false;
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > TWDate::DaysInMonth(y, m)) return false;
    date.SetDate(y, m, d);
    return true;
}

bool ReadEvents(std::istream& in, CEventList& list, std::string& error) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find('\0') != std::string::npos) {
            // A text stops at its first NUL: such a line is no text file's.
            error = "line " + std::to_string(number) + ": NUL byte";
            return false;
        }
        size_t pos = 0;
        auto next = [&](std::string& word, size_t& at) {
            while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
            if (pos >= line.size()) return false;
            at = pos;
            while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
            word = line.substr(at, pos - at);
            return true;
        };
        std::string dates;
        size_t at = 0;
        if (!next(dates, at)) continue;
        auto fail = [&](const char* what) {
            error = "line " + std::to_string(number) + ": " + what;
            return false;
        };
        auto event = std::make_unique<TWEvent>();
        size_t range = dates.find("..");
        if (!ParseDate(dates.substr(0, range), event->StartDate)) return fail("bad date");
        if (range != std::string::npos) {
            if (!ParseDate(dates.substr(range + 2), event->EndDate)) return fail("bad end date");
            if (event->EndDate.JulianDate() < event->StartDate.JulianDate()) return fail("end date before start date");
        }
        std::string word;
        std::string text;
        bool timesAllowed = true;
        while (next(word, at)) {
            int start, end;
            if (timesAllowed && ParseTimes(word, start, end)) {
                event->StartMinute = static_cast<short>(start);
                event->EndMinute = static_cast<short>(end);
            } else if (word == "!shade") {
                event->DisplayFlags |= TWEvent::FLAG_SHADE;
            } else if (word == "!frame") {
                event->DisplayFlags |= TWEvent::FLAG_FRAME;
            } else if (word == "!hidden") {
                event->Hidden = TRUE;
            } else {
                // The rest of the line, as written, is the text.
                text = line.substr(at);
                break;
            }
            timesAllowed = false;
        }
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
        if (text.empty()) return fail("no text");
        event->Text = ToCodePage(text).c_str();
        list.Add(event.release());
    }
    return true;
}

}  // namespace calrender

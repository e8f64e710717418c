#include "wildcard.h"

#include <machine/codepage.h>

#include <string>

namespace platform::kernel {
namespace {

// The pattern as the file system sees it: the DOS forms of "*", "?" and "."
// that make 8.3-era patterns behave as they did.
constexpr char32_t kDosStar = 0xF0001;   // any run up to the name's last dot
constexpr char32_t kDosQm = 0xF0002;     // one character, or none at a dot or the end
constexpr char32_t kDosDot = 0xF0003;    // a dot, or nothing at the end

std::u32string Translate(std::u32string_view p) {
    if (p == U"*.*") return U"*";
    std::u32string out;
    for (size_t i = 0; i < p.size(); ++i) {
        char32_t c = p[i];
        char32_t next = i + 1 < p.size() ? p[i + 1] : 0;
        if (c == U'?') out.push_back(kDosQm);
        else if (c == U'.' && (next == U'?' || next == U'*' || next == 0)) out.push_back(kDosDot);
        else if (c == U'*' && next == U'.') out.push_back(kDosStar);
        else out.push_back(c);
    }
    return out;
}

bool Match(std::u32string_view p, std::u32string_view n) {
    if (p.empty()) return n.empty();
    char32_t c = p[0];
    std::u32string_view rest = p.substr(1);
    switch (c) {
    case U'*':
        for (size_t k = 0; k <= n.size(); ++k) {
            if (Match(rest, n.substr(k))) return true;
        }
        return false;
    case kDosStar: {
        size_t lastDot = n.rfind(U'.');
        size_t limit = lastDot == std::u32string_view::npos ? n.size() : lastDot;
        for (size_t k = 0; k <= limit; ++k) {
            if (Match(rest, n.substr(k))) return true;
        }
        return false;
    }
    case kDosQm:
        if (n.empty() || n[0] == U'.') return Match(rest, n);
        return Match(rest, n.substr(1));
    case kDosDot:
        if (n.empty()) return Match(rest, n);
        return n[0] == U'.' && Match(rest, n.substr(1));
    default:
        return !n.empty() && machine::FoldUpper(n[0]) == machine::FoldUpper(c) && Match(rest, n.substr(1));
    }
}

}  // namespace

bool MatchesPattern(std::u32string_view pattern, std::u32string_view name) {
    return Match(Translate(pattern), name);
}

}  // namespace platform::kernel

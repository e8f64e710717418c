#include "name_folding.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace platform::kernel {

namespace {

const NameFolding kAscii = NameFolding::Ascii();
std::atomic<const NameFolding*> current{&kAscii};

}  // namespace

NameFolding NameFolding::Ascii()
{
    NameFolding folding;
    for (int b = 0; b < 256; ++b)
        folding.upper[b] = static_cast<unsigned char>(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
    return folding;
}

void UseNameFolding(const NameFolding& folding)
{
    // Readers may still hold an older table, so tables are kept, never freed;
    // a process installs one per machine it uses.
    static std::mutex mutex;
    static std::deque<NameFolding> tables;
    std::lock_guard lock(mutex);
    const NameFolding* now = current.load();
    if (now->upper == folding.upper && now->lead == folding.lead) return;
    tables.push_back(folding);
    current.store(&tables.back());
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    const NameFolding& f = *current.load();
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (f.lead[x] && i + 1 < a.size()) {
            if (x != y || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (f.upper[x] != f.upper[y]) return false;
    }
    return true;
}

}  // namespace platform::kernel

#include "machine_name_folding.h"

#include "name_folding.h"

#include <mutex>
#include <string>

namespace platform::kernel {

namespace {

NameFolding FoldingOf(const machine::CodePage& codePage)
{
    NameFolding folding = NameFolding::Ascii();
    for (int b = 0x80; b < 256; ++b) {
        if (codePage.IsLeadByte(static_cast<BYTE>(b))) {
            folding.lead[b] = true;
            continue;
        }
        std::optional<std::u32string> text = codePage.ToUnicode(std::string(1, static_cast<char>(b)));
        if (!text || text->size() != 1) continue;
        std::optional<std::string> upper = codePage.FromUnicode(std::u32string(1, machine::FoldUpper((*text)[0])));
        if (upper && upper->size() == 1) folding.upper[b] = static_cast<unsigned char>((*upper)[0]);
    }
    return folding;
}

}  // namespace

void UseMachineNameFolding(const machine::Machine& m)
{
    static std::mutex mutex;
    static UINT inUse = 0;
    std::lock_guard lock(mutex);
    if (m.CodePage() == inUse) return;
    UseNameFolding(FoldingOf(m.Text()));
    inUse = m.CodePage();
}

}  // namespace platform::kernel

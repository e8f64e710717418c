// The INI reader on any bytes: parsing, every query and a rewrite must hold
// up, and a rewrite must read back with the same sections and values.
#include "ini_document.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using platform::kernel::profile::IniDocument;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    IniDocument doc = IniDocument::Parse(text);
    IniDocument again = IniDocument::Parse(doc.Serialize());
    for (const std::string& section : doc.SectionNames()) {
        doc.SectionEntries(section);
        for (const std::string& key : doc.KeyNames(section))
            if (doc.Value(section, key) != again.Value(section, key)) std::abort();
    }
    if (doc.SectionNames() != again.SectionNames()) std::abort();
    doc.SetValue("fuzz", "key", "value");
    if (doc.Value("FUZZ", "KEY") != std::string("value")) std::abort();
    doc.DeleteKey("fuzz", "key");
    doc.DeleteSection("fuzz");
    return 0;
}

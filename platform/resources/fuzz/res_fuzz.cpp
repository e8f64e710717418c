// Fuzz target: the .res stream reader and the string-table block reader.
#include "fuzz_machine.h"

#include <resources/res_stream.h>
#include <resources/text_codec.h>

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const BYTE> bytes(data, size);
    for (bool zeros : {false, true}) {
        auto result = platform::resources::ParseResStream(bytes, {.allowTrailingZeros = zeros});
        std::vector<const platform::resources::ResEntry*> entries;
        volatile unsigned sum = 0;
        for (const auto& entry : result.entries) {
            entries.push_back(&entry);
            for (BYTE b : entry.data) sum = sum + b;
            if (entry.type.IsId() && entry.type.Id() == 6)
                for (UINT i = 0; i < 16; ++i)
                    sum = sum + platform::resources::NarrowText(platform::resources::StringOfBlock(entry.data, i)).size();
        }
        for (WORD language : {WORD{0}, WORD{0x0407}}) platform::resources::SelectLanguage(entries, language);
    }
    return 0;
}

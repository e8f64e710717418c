// The window manager's readers of outside bytes: dialog templates, menu
// templates and automation scripts. The first byte picks the reader.
#include "../automation/script.h"
#include "../dialog_template.h"
#include "../internal.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const BYTE* body = data + 1;
    size_t length = size - 1;
    switch (data[0] % 3) {
    case 0:
        platform::user::ParseDialogTemplate(body, length);
        break;
    case 1:
        if (HMENU menu = platform::user::MenuFromBytes(body, length))
            DestroyMenu(menu);
        break;
    default:
        platform::user::automation::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
        break;
    }
    return 0;
}

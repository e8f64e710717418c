// A dialog template built in memory for the dialogs that carry no resource
// of their own, in the resource compiler's DIALOG form, byte by byte.
#pragma once

#include <windef.h>
#include <winuser.h>

#include <string_view>
#include <vector>

namespace platform::user {

class DialogTemplateWriter {
public:
    // Standard control classes by their ordinals.
    static constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kComboBox = 0x85;

    // A dialog in MS Sans Serif 8 (DS_SETFONT is added), with no menu and
    // the dialog class; dialog units.
    DialogTemplateWriter(DWORD style, int cx, int cy, std::string_view caption);

    // A child control (WS_CHILD and WS_VISIBLE are added) of a standard
    // class; the dialog's count of items follows.
    void Item(WORD standardClass, DWORD style, int x, int y, int cx, int cy, int id, std::string_view text);

    LPCDLGTEMPLATE Get() const { return reinterpret_cast<LPCDLGTEMPLATE>(bytes_.data()); }

private:
    void Word(WORD v);
    void Dword(DWORD v);
    void Text(std::string_view text);  // plain ASCII: one UTF-16 unit a character
    void Align();

    std::vector<BYTE> bytes_;
    WORD items_ = 0;
};

}  // namespace platform::user

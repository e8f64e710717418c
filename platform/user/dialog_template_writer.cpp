#include <user/dialog_template_writer.h>

#include <base/bytes.h>

namespace platform::user {

namespace {

constexpr size_t kItemCountOffset = 8;  // after the style and the extended style

}  // namespace

DialogTemplateWriter::DialogTemplateWriter(DWORD style, int cx, int cy, std::string_view caption)
{
    Dword(style | DS_SETFONT);
    Dword(0);
    Word(0);  // the count of items, kept up to date by Item
    Word(0), Word(0), Word(static_cast<WORD>(cx)), Word(static_cast<WORD>(cy));
    Word(0);  // no menu
    Word(0);  // the dialog class
    Text(caption);
    Word(8);
    Text("MS Sans Serif");
    Align();
}

void DialogTemplateWriter::Item(WORD standardClass, DWORD style, int x, int y, int cx, int cy, int id,
                                std::string_view text)
{
    Align();
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    Word(static_cast<WORD>(x)), Word(static_cast<WORD>(y)), Word(static_cast<WORD>(cx)), Word(static_cast<WORD>(cy));
    Word(static_cast<WORD>(id));
    Word(0xFFFF);
    Word(standardClass);
    Text(text);
    Word(0);  // no creation data
    Align();
    ++items_;
    platform::base::BytePatch(bytes_).U16(kItemCountOffset, static_cast<uint16_t>(items_));
}

void DialogTemplateWriter::Word(WORD v)
{
    bytes_.push_back(static_cast<BYTE>(v & 0xFF));
    bytes_.push_back(static_cast<BYTE>(v >> 8));
}

void DialogTemplateWriter::Dword(DWORD v)
{
    Word(static_cast<WORD>(v & 0xFFFF));
    Word(static_cast<WORD>(v >> 16));
}

void DialogTemplateWriter::Text(std::string_view text)
{
    for (char c : text) Word(static_cast<unsigned char>(c));
    Word(0);
}

void DialogTemplateWriter::Align()
{
    while (bytes_.size() % 4) bytes_.push_back(0);
}

}  // namespace platform::user

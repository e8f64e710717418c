#include "dialog_template.h"

namespace platform::user {

namespace {

constexpr WORD extendedSignature = 0xFFFF;
constexpr DWORD setFont = 0x40;     // DS_SETFONT
constexpr DWORD shellFont = 0x48;   // DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS

// Characters 0x80..0x9F of Windows-1252, by their Unicode values.
constexpr char16_t cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

class Reader {
public:
    Reader(const BYTE* data, size_t size) : data_(data), size_(size) {}
    bool ok() const { return ok_; }
    size_t pos() const { return pos_; }

    WORD Word()
    {
        if (pos_ + 2 > size_) {
            ok_ = false;
            return 0;
        }
        WORD v = static_cast<WORD>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    DWORD Dword()
    {
        WORD lo = Word();
        WORD hi = Word();
        return lo | (static_cast<DWORD>(hi) << 16);
    }
    short Short() { return static_cast<short>(Word()); }
    BYTE Byte()
    {
        if (pos_ + 1 > size_) {
            ok_ = false;
            return 0;
        }
        return data_[pos_++];
    }
    std::u16string String()
    {
        std::u16string s;
        while (ok_) {
            WORD c = Word();
            if (!ok_ || c == 0)
                break;
            s.push_back(static_cast<char16_t>(c));
        }
        return s;
    }
    NameOrOrdinal NameOrId()
    {
        NameOrOrdinal n;
        WORD first = Word();
        if (!ok_ || first == 0)
            return n;
        if (first == 0xFFFF) {
            n.isOrdinal = true;
            n.ordinal = Word();
            return n;
        }
        std::u16string s(1, static_cast<char16_t>(first));
        s += String();
        n.name = FromUtf16(s);
        return n;
    }
    void AlignDword()
    {
        pos_ = (pos_ + 3) & ~size_t{3};
        if (pos_ > size_)
            pos_ = size_;
    }
    std::vector<BYTE> Bytes(size_t n)
    {
        if (pos_ + n > size_) {
            ok_ = false;
            return {};
        }
        std::vector<BYTE> out(data_ + pos_, data_ + pos_ + n);
        pos_ += n;
        return out;
    }

private:
    const BYTE* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace

std::string FromUtf16(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (cp1252High[i] && cp1252High[i] == c)
                mapped = static_cast<char>(0x80 + i);
        out.push_back(mapped);
    }
    return out;
}

const char* StandardClassName(WORD ordinal)
{
    switch (ordinal) {
    case 0x80: return "Button";
    case 0x81: return "Edit";
    case 0x82: return "Static";
    case 0x83: return "ListBox";
    case 0x84: return "ScrollBar";
    case 0x85: return "ComboBox";
    default: return "";
    }
}

std::optional<DialogTemplate> ParseDialogTemplate(const BYTE* data, size_t size)
{
    if (!data)
        return std::nullopt;
    Reader r(data, size);
    DialogTemplate t;
    WORD version = r.Word();
    WORD signature = r.Word();
    if (version == 1 && signature == extendedSignature) {
        t.extended = true;
        t.helpId = r.Dword();
        t.exStyle = r.Dword();
        t.style = r.Dword();
    } else {
        t.style = version | (static_cast<DWORD>(signature) << 16);
        t.exStyle = r.Dword();
    }
    WORD count = r.Word();
    t.x = r.Short();
    t.y = r.Short();
    t.cx = r.Short();
    t.cy = r.Short();
    t.menu = r.NameOrId();
    t.windowClass = r.NameOrId();
    t.caption = FromUtf16(r.String());
    if ((t.style & setFont) || (t.extended && (t.style & shellFont) == shellFont)) {
        t.hasFont = true;
        t.pointSize = r.Word();
        if (t.extended) {
            t.weight = r.Word();
            t.italic = r.Byte() != 0;
            t.charset = r.Byte();
        }
        t.faceName = FromUtf16(r.String());
    }
    if (!r.ok())
        return std::nullopt;
    for (WORD i = 0; i < count; ++i) {
        r.AlignDword();
        DialogItemTemplate item;
        if (t.extended) {
            item.helpId = r.Dword();
            item.exStyle = r.Dword();
            item.style = r.Dword();
        } else {
            item.style = r.Dword();
            item.exStyle = r.Dword();
        }
        item.x = r.Short();
        item.y = r.Short();
        item.cx = r.Short();
        item.cy = r.Short();
        item.id = t.extended ? r.Dword() : r.Word();
        item.windowClass = r.NameOrId();
        item.text = r.NameOrId();
        WORD extra = r.Word();
        if (extra)
            item.creationData = r.Bytes(extra);
        if (!r.ok())
            return std::nullopt;
        t.items.push_back(std::move(item));
    }
    return t;
}

}  // namespace platform::user

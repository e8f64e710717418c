#include "snapstyle_file.h"

#include "snapstyle_index.h"
#include "snapstyle_strings.h"

#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace snapstyl {

namespace {

constexpr int kStyleVersion = 1;
// What a missing key reads as, so that a present empty value can be told apart.
constexpr const char* kAbsent = "\x01";

enum Prefix { TT, FN, FS, FC, FD, BC, SC, BB };
constexpr UINT kPrefixIds[] = {IDS_SS_TT, IDS_SS_FN, IDS_SS_FS, IDS_SS_FC,
                               IDS_SS_FD, IDS_SS_BC, IDS_SS_SC, IDS_SS_BB};
// Fields of each record, its sum included.
constexpr int kFieldCount[] = {0, 0, 3, 4, 10, 4, 4, 12};

// The members one item names in a layout.
struct Item {
    UINT nameId;
    CTextItem* text;    // title, subtitle and footer
    CTextStyle* style;  // the text style (and its border)
    CBorder* border;    // the border of the two layout borders
};

std::vector<Item> Items(TWLayout& l) {
    return {
        {IDS_SS_ITEM_TITLE, &l.TextItems[TEXTITEM_TITLE], &l.TextItems[TEXTITEM_TITLE].Style, nullptr},
        {IDS_SS_ITEM_SUBTITLE, &l.TextItems[TEXTITEM_SUBTITLE], &l.TextItems[TEXTITEM_SUBTITLE].Style, nullptr},
        {IDS_SS_ITEM_FOOTER, &l.TextItems[TEXTITEM_FOOTER], &l.TextItems[TEXTITEM_FOOTER].Style, nullptr},
        {IDS_SS_ITEM_BORDERCELL, nullptr, nullptr, &l.CellBorder},
        {IDS_SS_ITEM_BORDERCALENDAR, nullptr, nullptr, &l.CalendarBorder},
        {IDS_SS_ITEM_SMALLCAL, nullptr, &l.TextStyles[TEXTSTYLE_SMALLCAL], nullptr},
        {IDS_SS_ITEM_DATETIME, nullptr, &l.TextStyles[TEXTSTYLE_DATETIME], nullptr},
        {IDS_SS_ITEM_COLHEAD, nullptr, &l.TextStyles[TEXTSTYLE_COLHEAD], nullptr},
        {IDS_SS_ITEM_DAYHEAD, nullptr, &l.TextStyles[TEXTSTYLE_DAYHEAD], nullptr},
        {IDS_SS_ITEM_ROWHEAD, nullptr, &l.TextStyles[TEXTSTYLE_ROWHEAD], nullptr},
        {IDS_SS_ITEM_AMPMHEAD, nullptr, &l.TextStyles[TEXTSTYLE_AMPMHEAD], nullptr},
        {IDS_SS_ITEM_INCREMENT, nullptr, &l.TextStyles[TEXTSTYLE_INCREMENT], nullptr},
    };
}

const Item& FindItem(const std::vector<Item>& items, UINT id) {
    for (const Item& item : items)
        if (item.nameId == id) return item;
    return items.front();
}

CBorder& BorderOf(const Item& item) { return item.border ? *item.border : item.style->Border; }

// One record to read or write: its prefix and the item it belongs to.
struct Record {
    Prefix prefix;
    UINT item;
};

// Every record in the order it is read and written: the texts, the text
// styles, the borders.
std::vector<Record> RecordOrder() {
    std::vector<Record> order;
    for (UINT item : {IDS_SS_ITEM_TITLE, IDS_SS_ITEM_SUBTITLE, IDS_SS_ITEM_FOOTER}) order.push_back({TT, item});
    for (UINT item : {IDS_SS_ITEM_TITLE, IDS_SS_ITEM_SUBTITLE, IDS_SS_ITEM_FOOTER, IDS_SS_ITEM_SMALLCAL,
                      IDS_SS_ITEM_DATETIME, IDS_SS_ITEM_COLHEAD, IDS_SS_ITEM_DAYHEAD, IDS_SS_ITEM_ROWHEAD,
                      IDS_SS_ITEM_AMPMHEAD, IDS_SS_ITEM_INCREMENT})
        for (Prefix p : {FN, FS, FC, FD}) order.push_back({p, item});
    for (UINT item : {IDS_SS_ITEM_BORDERCELL, IDS_SS_ITEM_BORDERCALENDAR, IDS_SS_ITEM_COLHEAD, IDS_SS_ITEM_ROWHEAD,
                      IDS_SS_ITEM_SMALLCAL, IDS_SS_ITEM_TITLE, IDS_SS_ITEM_SUBTITLE, IDS_SS_ITEM_FOOTER})
        for (Prefix p : {BC, SC, BB}) order.push_back({p, item});
    return order;
}

CString KeyOf(const Record& r) {
    return SnapStyleString(kPrefixIds[r.prefix]) + SnapStyleString(IDS_SS_SEPARATOR) + SnapStyleString(r.item);
}

// The fields of a record value, or false when it has not exactly count
// integer fields each within 32 bits.
bool ParseFields(const CString& value, int count, std::vector<int32_t>& fields) {
    fields.clear();
    const char* p = value;
    while (true) {
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(p, &end, 10);
        if (end == p || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
        fields.push_back(static_cast<int32_t>(v));
        while (*end == ' ') ++end;
        if (*end == '\0') break;
        if (*end != ',') return false;
        p = end + 1;
    }
    return static_cast<int>(fields.size()) == count;
}

// The 32-bit sum of every field but the last equals the last.
bool SumMatches(const std::vector<int32_t>& fields) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < fields.size(); ++i) sum += static_cast<uint32_t>(fields[i]);
    return sum == static_cast<uint32_t>(fields.back());
}

COLORREF ColorOf(const std::vector<int32_t>& f) { return RGB(f[0] & 0xFF, f[1] & 0xFF, f[2] & 0xFF); }

// The two sections of one SnapStyle and layout in a style file.
class StyleSections {
public:
    StyleSections(const CString& file, const CString& styleName, const CString& layoutName) : m_file(file) {
        CString sep = SnapStyleString(IDS_SS_SEPARATOR);
        m_general = SnapStyleString(IDS_SS_SECTION) + sep + styleName;
        m_layout = m_general + sep + layoutName;
    }
    // The value of key in the section, or false when the key is not there.
    bool Read(bool general, const CString& key, CString& value) const {
        char buf[kValueBuffer] = {};
        ::GetPrivateProfileString(general ? m_general : m_layout, key, kAbsent, buf, sizeof buf, m_file);
        if (std::strcmp(buf, kAbsent) == 0) return false;
        value = buf;
        return true;
    }
    void Write(bool general, const CString& key, const CString& value) const {
        ::WritePrivateProfileString(general ? m_general : m_layout, key, value, m_file);
    }
    void Remove(bool general, const CString& key) const {
        ::WritePrivateProfileString(general ? m_general : m_layout, key, NULL, m_file);
    }

private:
    CString m_file, m_general, m_layout;
};

// The value a record is loaded from: the layout section's, else the general
// section's; false when neither holds it.
bool ReadRecordValue(const StyleSections& s, const Record& r, const CString& key, CString& value) {
    if (s.Read(false, key, value) && !(r.prefix == BB && value.IsEmpty())) return true;
    if (!s.Read(true, key, value)) return false;
    // An empty general text still empties the text; any other empty value is no value.
    return r.prefix == TT || !value.IsEmpty();
}

SS_S_ERROR ApplyRecord(const Item& item, const Record& r, const CString& value) {
    if (r.prefix == TT) {
        item.text->Text = value;
        return SS_OK;
    }
    if (r.prefix == FN) {
        // The face name field holds 31 characters and the terminator.
        LOGFONT& font = item.style->Font;
        std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
        std::strncpy(font.lfFaceName, value, sizeof font.lfFaceName - 1);
        return SS_OK;
    }
    std::vector<int32_t> f;
    if (!ParseFields(value, kFieldCount[r.prefix], f) || !SumMatches(f)) return SS_BAD_SUM;
    switch (r.prefix) {
        case FS:
            item.style->Font.lfHeight = f[0];
            item.style->Font.lfWeight = f[1];
            break;
        case FC:
            item.style->TextColor = ColorOf(f);
            break;
        case FD: {
            LOGFONT& font = item.style->Font;
            font.lfWidth = f[0];
            font.lfEscapement = f[1];
            font.lfOrientation = f[2];
            font.lfItalic = static_cast<BYTE>(f[3]);
            font.lfUnderline = static_cast<BYTE>(f[4]);
            font.lfStrikeOut = static_cast<BYTE>(f[5]);
            font.lfCharSet = static_cast<BYTE>(f[6]);
            item.style->Alignment = static_cast<WORD>(f[7]);
            item.style->Flag = f[8] != 0;
            break;
        }
        case BC:
            BorderOf(item).FirstColor = ColorOf(f);
            break;
        case SC:
            BorderOf(item).SecondColor = ColorOf(f);
            break;
        case BB: {
            CBorder& b = BorderOf(item);
            b.Value1 = static_cast<WORD>(f[0]);
            b.SetBorderType(f[1]);
            b.Value3 = static_cast<WORD>(f[2]);
            b.Value4 = static_cast<WORD>(f[3]);
            b.Value5 = static_cast<WORD>(f[4]);
            b.Value6 = static_cast<WORD>(f[5]);
            b.Value7 = static_cast<WORD>(f[6]);
            b.Value8 = f[7];
            b.Value9 = f[8];
            b.Value10 = f[9];
            b.Value11 = f[10];
            break;
        }
        default:
            break;
    }
    return SS_OK;
}

CString Formatted(UINT formatId, std::initializer_list<long> values) {
    // The formats hold only %d and %ld fields; each gets its own conversion
    // so that the argument types always match.
    CString format = SnapStyleString(formatId), out;
    auto v = values.begin();
    for (int i = 0; i < format.GetLength(); ++i) {
        if (format[i] == '%' && v != values.end()) {
            while (i < format.GetLength() && format[i] != 'd') ++i;
            CString field;
            field.Format("%ld", *v++);
            out += field;
        } else {
            out += format[i];
        }
    }
    return out;
}

long Sum(std::initializer_list<long> values) {
    uint32_t sum = 0;
    for (long v : values) sum += static_cast<uint32_t>(v);
    return static_cast<int32_t>(sum);
}

CString ColorValue(COLORREF c) {
    long r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    return Formatted(IDS_SS_FMT_COLOR, {r, g, b, Sum({r, g, b})});
}

// A text as one line of the file: a line break in it would end the value
// there and start a line of its own (a forged key or section).
CString OneLine(CString text) {
    text.Replace('\r', ' ');
    text.Replace('\n', ' ');
    return text;
}

CString RecordValue(const Item& item, const Record& r) {
    switch (r.prefix) {
        case TT:
            return OneLine(item.text->GetTextString());
        case FN: {
            const LOGFONT& font = item.style->Font;
            return OneLine(
                CString(font.lfFaceName, static_cast<int>(strnlen(font.lfFaceName, sizeof font.lfFaceName))));
        }
        case FS: {
            long h = item.style->Font.lfHeight, w = item.style->Font.lfWeight;
            return Formatted(IDS_SS_FMT_FS, {h, w, Sum({h, w})});
        }
        case FC:
            return ColorValue(item.style->TextColor);
        case FD: {
            const LOGFONT& f = item.style->Font;
            std::initializer_list<long> v = {f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfItalic,
                                             f.lfUnderline, f.lfStrikeOut, f.lfCharSet, item.style->Alignment,
                                             item.style->Flag ? 1L : 0L};
            std::vector<long> all(v);
            all.push_back(Sum(v));
            return Formatted(IDS_SS_FMT_FD, {all[0], all[1], all[2], all[3], all[4], all[5], all[6], all[7],
                                             all[8], all[9]});
        }
        case BC:
            return ColorValue(BorderOf(item).FirstColor);
        case SC:
            return ColorValue(BorderOf(item).SecondColor);
        case BB: {
            const CBorder& b = BorderOf(item);
            std::initializer_list<long> v = {b.Value1, b.Type,   b.Value3,  b.Value4,  b.Value5, b.Value6,
                                             b.Value7, b.Value8, b.Value9, b.Value10, b.Value11};
            std::vector<long> a(v);
            a.push_back(Sum(v));
            return Formatted(IDS_SS_FMT_BB,
                             {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11]});
        }
    }
    return CString();
}

}  // namespace

CString SnapStyleLayoutName(int layout) {
    CString name;
    if (!name.LoadString(IDS_LAYOUT_NAME_FIRST + layout)) return CString();
    int paren = name.ReverseFind('(');
    return paren >= 1 ? name.Left(paren) : name;
}

SS_S_ERROR ApplyStyleFile(TWLayout& layout, int layoutIndex, const CString& styleName, const CString& styleFile,
                          bool textsOnly) {
    CString layoutName = SnapStyleLayoutName(layoutIndex);
    if (layoutName.IsEmpty()) return SS_NO_LAYOUT_NAME;
    StyleSections sections(styleFile, styleName, layoutName);
    CString versionKey = SnapStyleString(IDS_SS_VERSION), value;
    if (!sections.Read(true, versionKey, value) || value.IsEmpty()) return SS_GENERAL_NO_VERSION;
    if (std::atoi(value) != kStyleVersion) return SS_GENERAL_BAD_VERSION;
    if (!sections.Read(false, versionKey, value) || value.IsEmpty()) return SS_LAYOUT_NO_VERSION;
    if (std::atoi(value) != kStyleVersion) return SS_LAYOUT_BAD_VERSION;

    std::vector<Item> items = Items(layout);
    for (const Record& r : RecordOrder()) {
        if (textsOnly && r.prefix != TT) break;
        if (!ReadRecordValue(sections, r, KeyOf(r), value)) {
            if (r.prefix == TT) continue;  // a style without texts keeps the layout's own
            return SS_KEY_MISSING;
        }
        if (SS_S_ERROR e = ApplyRecord(FindItem(items, r.item), r, value)) return e;
    }
    return SS_OK;
}

SS_S_ERROR WriteStyleFile(const TWLayout& layout, int layoutIndex, const CString& styleName,
                          const CString& styleFile) {
    CString layoutName = SnapStyleLayoutName(layoutIndex);
    if (layoutName.IsEmpty()) return SS_NO_LAYOUT_NAME;
    StyleSections sections(styleFile, styleName, layoutName);
    CString versionKey = SnapStyleString(IDS_SS_VERSION), one = SnapStyleString(IDS_SS_VERSION_TEXT), value;
    SS_S_ERROR result = SS_OK;
    if (!sections.Read(true, versionKey, value) || value.IsEmpty())
        sections.Write(true, versionKey, one);
    else if (value != one)
        result = SS_GENERAL_BAD_VERSION;
    if (!sections.Read(false, versionKey, value) || value.IsEmpty())
        sections.Write(false, versionKey, one);
    else if (value != one && result == SS_OK)
        result = SS_LAYOUT_BAD_VERSION;
    if (result) return result;

    // Sizes in a style file are those of the default paper form, as loading takes them.
    TWLayout atDefaultForm = layout;
    AdjustLayoutFontsToForm(&atDefaultForm, CPaperStock());
    std::vector<Item> items = Items(atDefaultForm);
    for (const Record& r : RecordOrder()) {
        CString key = KeyOf(r), own = RecordValue(FindItem(items, r.item), r), general;
        bool inGeneral = sections.Read(true, key, general);
        // An empty general text is a text (it empties the layout's), so it stays.
        CString earlier;
        if (!inGeneral || (general.IsEmpty() && r.prefix != TT))
            sections.Write(true, key, own);
        else if (own != general)
            sections.Write(false, key, own);
        else if (sections.Read(false, key, earlier))
            sections.Remove(false, key);  // an earlier save's override would be loaded in its place
    }
    return SS_OK;
}

namespace {

// The index path and the layout object for a layout index of the current document.
SS_S_ERROR ReachLayout(int layout, const CString& indexFile, const CString& indexExt, CString& indexPath,
                       TWLayout*& object) {
    if (SS_S_ERROR e = BuildSnapStyleIndexPath(indexFile, indexExt, indexPath)) return e;
    if (layout < 0 || layout > TWCalDoc::LAYOUTS - 1) return SS_BAD_LAYOUT_INDEX;
    auto* app = dynamic_cast<CTwwinApp*>(AfxGetApp());
    TWCalDoc* doc = app ? app->CurrentDoc() : nullptr;
    object = doc ? doc->Layouts(layout) : nullptr;
    return object ? SS_OK : SS_NO_LAYOUT;
}

SS_S_ERROR Load(int layout, CString& styleName, CString& indexFile, CString& indexExt, CString& styleFile,
                CString& picFile, bool textsOnly) {
    CString indexPath;
    TWLayout* object = nullptr;
    if (SS_S_ERROR e = ReachLayout(layout, indexFile, indexExt, indexPath, object)) return e;
    if (SS_S_ERROR e = FindOrAddSnapStyle(true, kStyleVersion, styleName, indexPath, indexExt, styleFile, picFile))
        return e;
    if (SS_S_ERROR e = ApplyStyleFile(*object, layout, styleName, styleFile, textsOnly)) return e;
    if (!textsOnly) {
        // The loaded sizes are the default form's; bring them to the layout's own form.
        CPaperStock own = object->PaperStock;
        object->PaperStock.Reset();
        AdjustLayoutFontsToForm(object, own);
        object->PaperStock = own;
    }
    return SS_OK;
}

}  // namespace

SS_S_ERROR SaveSnapStyle(int layout, CString& styleName, CString& indexFile, CString& indexExt, CString& styleFile,
                         CString& picFile) {
    CString indexPath;
    TWLayout* object = nullptr;
    if (SS_S_ERROR e = ReachLayout(layout, indexFile, indexExt, indexPath, object)) return e;
    if (!IsValidSnapStyleName(styleName)) return SS_BAD_NAME;
    // Names the caller chose are checked before anything is registered.
    for (const CString* given : {&styleFile, &picFile}) {
        CString resolved = *given;
        if (!given->IsEmpty() && (ResolveSnapStylePath(indexPath, resolved) != SS_OK ||
                                  !IsWritableBesideIndex(indexPath, resolved)))
            return SS_UNSAFE_FILE;
    }
    if (SS_S_ERROR e = FindOrAddSnapStyle(false, kStyleVersion, styleName, indexPath, indexExt, styleFile, picFile))
        return e;
    if (SS_S_ERROR e = ResolveSnapStylePath(indexPath, styleFile)) return e;
    if (!picFile.IsEmpty())
        if (SS_S_ERROR e = ResolveSnapStylePath(indexPath, picFile)) return e;
    // A registered entry may name the index itself or a file elsewhere; those are read, never written.
    if (!IsWritableBesideIndex(indexPath, styleFile)) return SS_UNSAFE_FILE;
    if (!picFile.IsEmpty() && !IsWritableBesideIndex(indexPath, picFile)) picFile.Empty();
    return WriteStyleFile(*object, layout, styleName, styleFile);
}

}  // namespace snapstyl

SS_S_ERROR LoadSnapStyle(int layout, CString& styleName, CString& indexFile, CString& indexExt, CString& styleFile,
                         CString& picFile) {
    return snapstyl::Load(layout, styleName, indexFile, indexExt, styleFile, picFile, false);
}

SS_S_ERROR LoadSnapStyleText(int layout, CString& styleName, CString& indexFile, CString& indexExt,
                             CString& styleFile, CString& picFile) {
    return snapstyl::Load(layout, styleName, indexFile, indexExt, styleFile, picFile, true);
}

#include "note_doc.h"

#include <cstring>

#include "note_view.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CNoteDoc, COleServerDoc)

BEGIN_MESSAGE_MAP(CNoteDoc, COleServerDoc)
    ON_COMMAND(ID_UPDATE_NOW, OnUpdateNow)
    ON_COMMAND(ID_CANCEL_INPLACE, OnCancelInPlace)
END_MESSAGE_MAP()

namespace {
// The LOGFONT head of the stream: five i32 fields and eight bytes.
constexpr UINT kFontHeadBytes = 28;

void PutI32(BYTE* at, LONG value)
{
    const auto u = static_cast<DWORD>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(u >> (8 * i));
}

LONG GetI32(const BYTE* at)
{
    DWORD u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<DWORD>(at[i]) << (8 * i);
    return static_cast<LONG>(u);
}

void WriteFontHead(CArchive& ar, const LOGFONT& lf)
{
    BYTE head[kFontHeadBytes];
    PutI32(head + 0, lf.lfHeight);
    PutI32(head + 4, lf.lfWidth);
    PutI32(head + 8, lf.lfEscapement);
    PutI32(head + 12, lf.lfOrientation);
    PutI32(head + 16, lf.lfWeight);
    head[20] = lf.lfItalic;
    head[21] = lf.lfUnderline;
    head[22] = lf.lfStrikeOut;
    head[23] = lf.lfCharSet;
    head[24] = lf.lfOutPrecision;
    head[25] = lf.lfClipPrecision;
    head[26] = lf.lfQuality;
    head[27] = lf.lfPitchAndFamily;
    ar.Write(head, kFontHeadBytes);
}

void ReadFontHead(CArchive& ar, LOGFONT& lf)
{
    BYTE head[kFontHeadBytes];
    if (ar.Read(head, kFontHeadBytes) != kFontHeadBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    lf.lfHeight = GetI32(head + 0);
    lf.lfWidth = GetI32(head + 4);
    lf.lfEscapement = GetI32(head + 8);
    lf.lfOrientation = GetI32(head + 12);
    lf.lfWeight = GetI32(head + 16);
    lf.lfItalic = head[20];
    lf.lfUnderline = head[21];
    lf.lfStrikeOut = head[22];
    lf.lfCharSet = head[23];
    lf.lfOutPrecision = head[24];
    lf.lfClipPrecision = head[25];
    lf.lfQuality = head[26];
    lf.lfPitchAndFamily = head[27];
}
}  // namespace

// A view made before any load or save shows the application's current font
// and colours, never an unset black on black.
CNoteDoc::CNoteDoc()
    : m_crText(CNoteView::m_crTextColor), m_crBkg(CNoteView::m_crBkgColor), m_lfFont(CNoteView::CurrentLogFont())
{
}

CNoteDoc::~CNoteDoc() = default;

CNoteView* CNoteDoc::GetFirstNoteView() const
{
    POSITION pos = GetFirstViewPosition();
    CView* view = GetNextView(pos);
    return view != NULL && view->IsKindOf(RUNTIME_CLASS(CNoteView)) ? static_cast<CNoteView*>(view) : NULL;
}

void CNoteDoc::Serialize(CArchive& ar)
{
    CNoteView* view = GetFirstNoteView();
    if (view != NULL && view->m_hWnd != NULL) {
        view->SerializeRaw(ar);
    } else if (ar.IsStoring()) {
        CEditView::WriteRawText(ar, CString());
    } else {
        (void)CEditView::ReadRawText(ar, CEditView::nMaxSize);
    }
    SerializeFormat(ar);
}

void CNoteDoc::SerializeFormat(CArchive& ar)
{
    if (ar.IsStoring()) {
        m_crText = CNoteView::m_crTextColor;
        m_crBkg = CNoteView::m_crBkgColor;
        m_lfFont = CNoteView::CurrentLogFont();
        WriteFontHead(ar, m_lfFont);
        ar << CString(m_lfFont.lfFaceName);
        ar << static_cast<UINT>(m_crText) << static_cast<UINT>(m_crBkg);
        return;
    }

    LOGFONT lf{};
    ReadFontHead(ar, lf);
    CString face;
    ar >> face;  // any of the framework's string forms
    // The face field holds 31 characters and a terminator.
    const size_t kept = std::min<size_t>(static_cast<size_t>(face.GetLength()), LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, static_cast<LPCTSTR>(face), kept);
    lf.lfFaceName[kept] = '\0';
    UINT text = 0, bkg = 0;
    ar >> text >> bkg;

    m_lfFont = lf;
    m_crText = text;
    m_crBkg = bkg;
    if (CNoteView* view = GetFirstNoteView(); view != NULL && view->m_hWnd != NULL) {
        view->ApplyFont(m_lfFont);
    } else {
        CNoteView::m_lfDisplayFont = m_lfFont;
        SetModifiedFlag();
        UpdateAllItems();
    }
    CNoteView::m_crTextColor = m_crText;
    UpdateAllItems();
    CNoteView::m_crBkgColor = m_crBkg;
    UpdateAllItems();
}

void CNoteDoc::DeleteContents()
{
    COleServerDoc::DeleteContents();
    if (CNoteView* view = GetFirstNoteView(); view != NULL && view->m_hWnd != NULL) view->SetWindowText("");
}

// The notes application as a local server, driven by a container in the
// test's own process over the object protocol: the embedding start and the
// registration, the delayed change notice, the stored note, the extent, the
// link names, and what Copy and Cut leave on the clipboard.
#include <gtest/gtest.h>

#include <ole/client.h>
#include <ole/clipboard.h>
#include <ole/server.h>
#include <ole/picture.h>
#include <ole/registration.h>
#include <gdi/gdi.h>
#include <user/automation.h>
#include <winreg.h>

#include <cstring>
#include <string>
#include <vector>

#include "color_menu.h"
#include "embedded_item.h"
#include "main_frame.h"
#include "note_app.h"
#include "test_note_app.h"
#include "note_doc.h"
#include "note_view.h"
#include "temp_machine.h"

namespace {

using platform::ole::Client;
using platform::ole::NoticeKind;
using platform::ole::RemoteObject;
using platform::ole::Storage;

CTestNoteApp testApp;

bool KeyExists(HKEY root, const char* path)
{
    HKEY key = NULL;
    if (RegOpenKey(root, path, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

std::string KeyValue(HKEY root, const char* path)
{
    char value[512] = "";
    LONG size = sizeof value;
    if (RegQueryValue(root, path, value, &size) != ERROR_SUCCESS) return "<none>";
    return value;
}

// A note stream: text, a font of the given face and height, two colours.
std::string NoteStream(const std::string& text, const std::string& face, int height, COLORREF fg, COLORREF bg)
{
    std::string s;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
    };
    u32(static_cast<uint32_t>(text.size()));
    s += text;
    u32(static_cast<uint32_t>(height));
    u32(0), u32(0), u32(0), u32(400);
    s += std::string(8, '\0');
    s += static_cast<char>(face.size());
    s += face;
    u32(fg);
    u32(bg);
    return s;
}

void RunMessages() { testApp.RunMessages(); }

std::vector<std::string> MenuTexts(HMENU menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        char text[64] = "";
        ::GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

// Sends command id to target while the script drives the modal window it opens.
void CommandWithScript(CWnd* target, UINT id, const char* script)
{
    namespace automation = platform::user::automation;
    automation::SetFailureHandler([](int line, const std::string& why) { ADD_FAILURE() << "script line " << line << ": " << why; });
    ASSERT_FALSE(automation::RunScript(script).has_value());
    target->SendMessage(WM_COMMAND, id);
    EXPECT_TRUE(automation::ScriptFinished());
    automation::Detach();
    automation::SetFailureHandler(nullptr);
    RunMessages();
}

class NoteServerTest : public ::testing::Test {
protected:
    void Start(const char* commandLine)
    {
        platform::user::automation::UseVirtualClock(true);
        CNoteView::m_lfDisplayFont = CNoteView::DefaultDisplayFont();
        CNoteView::m_crTextColor = RGB(0, 0, 0);
        CNoteView::m_crBkgColor = RGB(255, 255, 0);
        ASSERT_TRUE(testApp.Start(commandLine));
    }
    void TearDown() override
    {
        object_.reset();
        client_.reset();
        COleObjectFactory::RevokeAll();
        if (testApp.m_pMainWnd != NULL) testApp.m_pMainWnd->DestroyWindow();
        testApp.Stop();
        AfxOleSetUserCtrl(TRUE);
    }
    static CDocTemplate* Template() { return testApp.m_server.m_pDocTemplate; }
    static CNoteDoc* LastDoc() { return static_cast<CNoteDoc*>(Template()->Documents().back()); }

    // A new embedded note with text, as a container makes one.
    CNoteDoc* Embed(const std::string& text)
    {
        client_ = Client::ConnectLocal(CNoteApp::clsid);
        EXPECT_TRUE(client_);
        HRESULT hr = E_FAIL;
        object_ = RemoteObject::Create(*client_, &hr);
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(object_->InitNew(), S_OK);
        CNoteDoc* doc = LastDoc();
        doc->GetFirstNoteView()->SetWindowText(text.c_str());
        return doc;
    }
    std::string Text()
    {
        std::string text;
        EXPECT_EQ(object_->GetData(CF_TEXT, &text), S_OK);
        return text;
    }

    platform::machine::testing::TempMachine machine_;
    std::unique_ptr<Client> client_;
    std::unique_ptr<RemoteObject> object_;
};

TEST_F(NoteServerTest, AServerStartedForALinkThatFailsEnds)
{
    Start("/Embedding");
    client_ = Client::ConnectLocal(CNoteApp::clsid);
    ASSERT_TRUE(client_);
    HWND main = testApp.m_pMainWnd->m_hWnd;
    HRESULT hr = S_OK;
    EXPECT_FALSE(RemoteObject::BindLink(*client_, "C:\\none.txt", "2 4", &hr));
    EXPECT_NE(hr, S_OK);
    RunMessages();
    EXPECT_FALSE(::IsWindow(main)) << "no container holds anything of the server";
}

TEST_F(NoteServerTest, EmbeddingStartShowsNothingMakesNothingAndRegistersNothing)
{
    Start("/Embedding");
    EXPECT_FALSE(testApp.m_pMainWnd->IsWindowVisible());
    EXPECT_TRUE(Template()->Documents().empty());
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "QMnotes.Document.95"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "CLSID"));
    EXPECT_STREQ(testApp.m_lpCmdLine, "") << "the switch is not a file to open";

    // Closing the hidden frame keeps the placement the user left.
    testApp.WriteProfileString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,10,20,300,400");
    testApp.m_pMainWnd->SendMessage(WM_CLOSE);
    testApp.m_pMainWnd = NULL;
    EXPECT_EQ(testApp.GetProfileString("Settings", "WindowPos"), CString("0,1,-1,-1,-1,-1,10,20,300,400"));
}

TEST_F(NoteServerTest, StandAloneStartRegistersTheNoteTypeAndOnlyItsOpenVerb)
{
    Start("");
    const std::string clsid = platform::ole::ClsidText(CNoteApp::clsid);
    const std::string key = "CLSID\\" + clsid;
    EXPECT_EQ(KeyValue(HKEY_CLASSES_ROOT, "QMnotes.Document.95"), "Quenmark Notes 95");
    EXPECT_EQ(KeyValue(HKEY_CLASSES_ROOT, "QMnotes.Document.95\\CLSID"), clsid);
    EXPECT_EQ(KeyValue(HKEY_CLASSES_ROOT, key.c_str()), "Quenmark Notes 95");
    EXPECT_EQ(KeyValue(HKEY_CLASSES_ROOT, (key + "\\ProgID").c_str()), "QMnotes.Document.95");
    EXPECT_NE(KeyValue(HKEY_CLASSES_ROOT, (key + "\\LocalServer32").c_str()), "<none>");
    EXPECT_NE(KeyValue(HKEY_CLASSES_ROOT, "QMnotes.Document.95\\shell\\open\\command"), "<none>");
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "QMnotes.Document.95\\shell\\open\\ddeexec"));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ".txt"));
}

TEST_F(NoteServerTest, FiveQuickKeysGiveOneChangeNoticeAfterThePause)
{
    Start("/Embedding");
    CNoteDoc* doc = Embed("");
    ASSERT_EQ(object_->Advise(), S_OK);
    CNoteView* view = doc->GetFirstNoteView();
    DWORD last = 0;
    for (int i = 0; i < 5; ++i) {
        view->SendMessage(WM_CHAR, 'a' + i, 1);
        last = ::GetTickCount();
        platform::user::automation::Advance(50);
        RunMessages();
    }
    std::vector<DWORD> changes;
    for (int step = 0; step < 60; ++step) {
        for (const auto& notice : client_->TakeNotices())
            if (notice.U32(0) == static_cast<uint32_t>(NoticeKind::DataChange)) changes.push_back(::GetTickCount());
        platform::user::automation::Advance(10);
        RunMessages();
    }
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_GE(changes[0] - last, 150u);
    EXPECT_LE(changes[0] - last, 400u);
    EXPECT_EQ(Text(), std::string("abcde\0", 6));
}

TEST_F(NoteServerTest, OpenShowsTheNoteWithTheEmbeddingMenuAndUpdateAsksTheContainerToSave)
{
    Start("/Embedding");
    CNoteDoc* doc = Embed("open me");
    ASSERT_EQ(object_->Advise(), S_OK);
    ASSERT_EQ(object_->DoVerb(OLEIVERB_OPEN), S_OK);
    EXPECT_TRUE(testApp.m_pMainWnd->IsWindowVisible());
    CFrameWnd* frame = doc->GetFirstNoteView()->GetParentFrame();
    EXPECT_TRUE(frame->IsWindowVisible());
    // The File menu names the container where the menu says "<container>".
    ASSERT_EQ(object_->SetHostNames("Tidewick", "Year 1997"), S_OK);
    HMENU menu = ::GetMenu(testApp.m_pMainWnd->m_hWnd);
    HMENU file = MenuPopupNamed(menu, "&File");
    testApp.m_pMainWnd->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    char text[64] = "";
    ::GetMenuString(file, 3, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Update Year 1997");
    ::GetMenuString(file, static_cast<UINT>(::GetMenuItemCount(file) - 1), text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "E&xit && return to Year 1997");

    client_->TakeNotices();
    frame->SendMessage(WM_COMMAND, ID_FILE_UPDATE);
    bool save = false, change = false;
    for (const auto& notice : client_->TakeNotices()) {
        save = save || notice.U32(0) == static_cast<uint32_t>(NoticeKind::Save);
        change = change || notice.U32(0) == static_cast<uint32_t>(NoticeKind::DataChange);
    }
    EXPECT_TRUE(change);
    EXPECT_TRUE(save);
}

TEST_F(NoteServerTest, SaveCopyAsWritesTheNoteAndLeavesTheEmbeddedDocumentAsItWas)
{
    Start("/Embedding");
    CNoteDoc* doc = Embed("copy me");
    doc->SetModifiedFlag(TRUE);
    ASSERT_EQ(object_->DoVerb(OLEIVERB_OPEN), S_OK);
    HMENU menu = ::GetMenu(testApp.m_pMainWnd->m_hWnd);
    char text[64] = "";
    ::GetMenuString(MenuPopupNamed(menu, "&File"), 4, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Save Copy &As...");

    CommandWithScript(doc->GetFirstNoteView()->GetParentFrame(), ID_FILE_SAVE_COPY_AS,
                      "wait #1536\ntype 1152 \"C:\\\\copy.txt\"\nclick 1\n");

    const std::string bytes = platform::machine::testing::ReadHostFile(machine_.c() / "copy.txt");
    EXPECT_EQ(bytes.substr(0, 11), std::string("\x07\0\0\0copy me", 11));
    EXPECT_TRUE(doc->IsModified()) << "the container still holds unsaved changes";
    EXPECT_TRUE(doc->GetPathName().IsEmpty()) << "the note stays embedded, not the copy's file";
    EXPECT_TRUE(doc->IsEmbedded());
}

TEST_F(NoteServerTest, StoredNoteLoadsIntoANewObjectWithItsFontAndColours)
{
    Start("/Embedding");
    client_ = Client::ConnectLocal(CNoteApp::clsid);
    HRESULT hr = E_FAIL;
    object_ = RemoteObject::Create(*client_, &hr);
    Storage in;
    in.SetStream(platform::ole::kContentsStream,
                 NoteStream("two\r\nlines", "Courier New", -20, RGB(0, 0, 255), RGB(255, 255, 255)));
    ASSERT_EQ(object_->Load(in), S_OK);
    Storage saved;
    ASSERT_EQ(object_->Save(&saved), S_OK);
    object_.reset();

    CNoteView::m_lfDisplayFont = CNoteView::DefaultDisplayFont();
    CNoteView::m_crTextColor = RGB(1, 2, 3);
    CNoteView::m_crBkgColor = RGB(4, 5, 6);
    object_ = RemoteObject::Create(*client_, &hr);
    ASSERT_EQ(object_->Load(saved), S_OK);
    EXPECT_EQ(Text(), std::string("two\r\nlines\0", 11));
    LOGFONT lf{};
    LastDoc()->GetFirstNoteView()->GetFont()->GetLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, "Courier New");
    EXPECT_EQ(lf.lfHeight, -20);
    EXPECT_EQ(CNoteView::m_crTextColor, RGB(0, 0, 255));
    EXPECT_EQ(CNoteView::m_crBkgColor, RGB(255, 255, 255));

    Storage damaged;
    damaged.SetStream(platform::ole::kContentsStream, saved.Stream(platform::ole::kContentsStream)->substr(0, 20));
    EXPECT_NE(object_->Load(damaged), S_OK) << "a stream that ends early fails the load";
}

TEST_F(NoteServerTest, ExtentIsTheLinesPlusBothMargins)
{
    Start("/Embedding");
    CNoteDoc* doc = Embed("abc");
    SIZE one{}, two{};
    ASSERT_EQ(object_->GetExtent(DVASPECT_CONTENT, &one), S_OK);
    doc->GetFirstNoteView()->SetWindowText("abc\r\nabc");
    ASSERT_EQ(object_->GetExtent(DVASPECT_CONTENT, &two), S_OK);
    EXPECT_EQ(object_->GetExtent(DVASPECT_ICON, &two), E_FAIL);

    CClientDC dc(doc->GetFirstNoteView());
    CFont* old = dc.SelectObject(doc->GetFirstNoteView()->GetFont());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    SIZE line{0, tm.tmHeight + tm.tmExternalLeading};
    DPtoHIMETRIC(&line);
    EXPECT_NEAR(two.cy - one.cy, line.cy, 30) << "one more line is one line height more";
    EXPECT_GE(one.cy, line.cy) << "the margins above and below come on top of the line";
    EXPECT_EQ(one.cx, two.cx) << "the width is the view's, not the text's";
}

TEST_F(NoteServerTest, PictureHasTheNotesColours)
{
    Start("/Embedding");
    CNoteView::m_crBkgColor = RGB(255, 255, 0);
    Embed("Hello");
    SIZE extent{};
    ASSERT_EQ(object_->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    HIMETRICtoDP(&extent);
    platform::ole::PictureBits bits;
    ASSERT_EQ(object_->Draw(DVASPECT_CONTENT, extent.cx, extent.cy, &bits), S_OK);
    size_t yellow = 0, dark = 0;
    for (size_t i = 0; i + 3 < bits.pixels.size(); i += 4) {
        const auto b = static_cast<uint8_t>(bits.pixels[i]), g = static_cast<uint8_t>(bits.pixels[i + 1]),
                   r = static_cast<uint8_t>(bits.pixels[i + 2]);
        if (r > 240 && g > 240 && b < 20) ++yellow;
        if (r < 80 && g < 80 && b < 80) ++dark;
    }
    EXPECT_GT(yellow, bits.pixels.size() / 4 / 2) << "the background fills the picture";
    EXPECT_GT(dark, 10u) << "the text is drawn";
}

// The rows of a picture that hold ink: the top and one past the bottom.
std::pair<int, int> InkRows(const platform::ole::PictureBits& bits)
{
    int top = -1, bottom = -1;
    for (uint32_t y = 0; y < bits.height; ++y)
        for (uint32_t x = 0; x < bits.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * bits.width + x) * 4;
            if (static_cast<uint8_t>(bits.pixels[i]) < 80 && static_cast<uint8_t>(bits.pixels[i + 1]) < 80 &&
                static_cast<uint8_t>(bits.pixels[i + 2]) < 80) {
                if (top < 0) top = static_cast<int>(y);
                bottom = static_cast<int>(y) + 1;
                break;
            }
        }
    return {top, bottom};
}

TEST_F(NoteServerTest, PictureUsesTheNotesFontAndStretchesToTheSizeAsked)
{
    Start("/Embedding");
    CNoteDoc* doc = Embed("H");
    LOGFONT lf = CNoteView::DefaultDisplayFont();
    lf.lfHeight = -40;
    doc->GetFirstNoteView()->ApplyFont(lf);
    SIZE extent{};
    ASSERT_EQ(object_->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    HIMETRICtoDP(&extent);
    platform::ole::PictureBits bits;
    ASSERT_EQ(object_->Draw(DVASPECT_CONTENT, extent.cx, extent.cy, &bits), S_OK);
    const auto [top, bottom] = InkRows(bits);
    ASSERT_GE(top, 0) << "the text is drawn";
    // A capital of a 40-pixel Arial stands about 29 pixels high.
    EXPECT_GE(bottom - top, 25);
    EXPECT_LE(bottom - top, 33);

    platform::ole::PictureBits twice;
    ASSERT_EQ(object_->Draw(DVASPECT_CONTENT, extent.cx * 2, extent.cy * 2, &twice), S_OK);
    const auto [top2, bottom2] = InkRows(twice);
    EXPECT_NEAR(bottom2 - top2, 2 * (bottom - top), 3) << "the picture is stretched to the size asked";
    HBITMAP picture = platform::ole::BitmapOf(twice);
    platform::gdi::WritePng(picture, ::testing::TempDir() + "qmnotes-embedded.png");
    ::DeleteObject(picture);
}

// The picture lays the text out as the view shows it: a word after a tab
// starts where the edit control puts it.
TEST_F(NoteServerTest, PictureKeepsTheViewsTabStops)
{
    Start("/Embedding");
    CNoteDoc* doc = Embed("I\tI");
    CNoteView* view = doc->GetFirstNoteView();
    view->SetTabStops(24);
    SIZE extent{};
    ASSERT_EQ(object_->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    HIMETRICtoDP(&extent);
    platform::ole::PictureBits bits;
    ASSERT_EQ(object_->Draw(DVASPECT_CONTENT, extent.cx, extent.cy, &bits), S_OK);
    // The left edge of each inked run of columns.
    std::vector<int> starts;
    bool inked = false;
    for (uint32_t x = 0; x < bits.width; ++x) {
        bool any = false;
        for (uint32_t y = 0; y < bits.height && !any; ++y) {
            const size_t i = (static_cast<size_t>(y) * bits.width + x) * 4;
            any = static_cast<uint8_t>(bits.pixels[i]) < 80 && static_cast<uint8_t>(bits.pixels[i + 1]) < 80 &&
                  static_cast<uint8_t>(bits.pixels[i + 2]) < 80;
        }
        if (any && !inked) starts.push_back(static_cast<int>(x));
        inked = any;
    }
    ASSERT_EQ(starts.size(), 2u) << "two letters";
    const LRESULT first = view->SendMessage(EM_POSFROMCHAR, 0, 0), second = view->SendMessage(EM_POSFROMCHAR, 2, 0);
    const int shown = static_cast<SHORT>(LOWORD(second)) - static_cast<SHORT>(LOWORD(first));
    EXPECT_NEAR(starts[1] - starts[0], shown, 1) << "the tab reaches as far as in the view";
}

TEST_F(NoteServerTest, LinkNamesPickTheirRange)
{
    Start("/Embedding");
    CNoteDoc* doc = Embed("abcdefghij");
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"2 4", "cd"},       {"5", "fghij"}, {"", "abcdefghij"}, {"0 -1", "abcdefghij"},
        {"3 99", "defghij"}, {"7 3", ""},    {"12 15", ""},      {"x", "abcdefghij"},
    };
    for (const Case& c : cases) {
        COleServerItem* item = doc->OnGetLinkedItem(c.name);
        ASSERT_NE(item, nullptr);
        CMemFile file;
        FORMATETC fe{CF_TEXT, NULL, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        ASSERT_TRUE(item->OnRenderFileData(&fe, &file)) << c.name;
        const DWORD length = file.GetLength();
        BYTE* data = file.Detach();
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data), length), c.text + '\0') << "\"" << c.name << "\"";
        free(data);
        EXPECT_EQ(doc->OnGetLinkedItem(c.name), item) << "a known name gives the same item";
    }
    EXPECT_STREQ(CNoteLinkItem(doc, 2, 4).GetItemName(), "2 4");

    doc->OnGetLinkedItem("2 4")->OnShow();
    int start = -1, end = -1;
    doc->GetFirstNoteView()->GetEditCtrl().GetSel(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 4);
}

TEST_F(NoteServerTest, LinkBindsToTheSavedNote)
{
    Start("/Embedding");
    CNoteDoc* doc = Embed("abcdefghij");
    ASSERT_TRUE(doc->OnSaveDocument("C:\\abc.txt"));
    HRESULT hr = E_FAIL;
    auto link = RemoteObject::BindLink(*client_, "C:\\abc.txt", "2 4", &hr);
    ASSERT_EQ(hr, S_OK);
    std::string text;
    ASSERT_EQ(link->GetData(CF_TEXT, &text), S_OK);
    EXPECT_EQ(text, std::string("cd\0", 3));
    auto missing = RemoteObject::BindLink(*client_, "C:\\none.txt", "2 4", &hr);
    EXPECT_FALSE(missing);
}

TEST_F(NoteServerTest, CopyAndCutFillTheClipboard)
{
    Start("/Embedding");
    CNoteDoc* doc = Embed("abcdefghij");
    doc->SetPathName("C:\\abc.txt");
    CNoteView* view = doc->GetFirstNoteView();
    auto clip = [](UINT format) {
        std::string data;
        return platform::ole::ClipboardData(format, &data) ? data : std::string("<none>");
    };
    const UINT link = platform::ole::LinkSourceFormat();
    const UINT embed = platform::ole::EmbedSourceFormat();

    view->GetEditCtrl().SetSel(0, -1);
    view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_EQ(clip(CF_TEXT), "abcdefghij");
    EXPECT_EQ(clip(link), "C:\\abc.txt") << "the whole note, not a range from 0 to its length";
    auto native = Storage::Parse(clip(embed));
    ASSERT_TRUE(native);
    EXPECT_EQ(native->Stream(platform::ole::kContentsStream)->substr(0, 14), std::string("\x0a\0\0\0abcdefghij", 14));

    view->GetEditCtrl().SetSel(2, 4);
    view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_EQ(clip(CF_TEXT), "cd");
    EXPECT_EQ(clip(link), "C:\\abc.txt!2 4");
    EXPECT_EQ(doc->Items().size(), 1u) << "the range's item goes after the copy";

    view->GetEditCtrl().SetSel(2, 4);
    view->SendMessage(WM_COMMAND, ID_EDIT_CUT);
    EXPECT_EQ(clip(CF_TEXT), "cd");
    EXPECT_EQ(clip(link), "<none>") << "the edit control's own cut leaves plain text";
    CString text;
    view->GetWindowText(text);
    EXPECT_EQ(text, CString("abefghij"));
}

TEST_F(NoteServerTest, InPlaceMergesMenusFollowsWidthAndEndsWithEscape)
{
    Start("/Embedding");
    CNoteDoc* doc = Embed("in place");
    ASSERT_EQ(object_->Advise(), S_OK);

    // A container of this process: a frame with its own menu and a document window.
    auto* container = new CFrameWnd;
    ASSERT_TRUE(container->Create(NULL, "Container", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400)));
    HMENU menu = ::CreateMenu();
    for (const char* name : {"&File", "&Window"}) {
        HMENU popup = ::CreatePopupMenu();
        ::AppendMenu(popup, MF_STRING, 100, "item");
        ::AppendMenu(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), name);
    }
    ::SetMenu(container->m_hWnd, menu);
    CWnd docWnd;
    ASSERT_TRUE(docWnd.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 300), container, 1));

    ASSERT_TRUE(doc->ActivateInPlace(container, &docWnd, CRect(10, 10, 210, 110)));
    ASSERT_TRUE(doc->IsInPlaceActive());
    EXPECT_EQ(MenuTexts(::GetMenu(container->m_hWnd)),
              (std::vector<std::string>{"&File", "&Edit", "&View", "&Window", "&Help"}));
    CNoteView* view = doc->GetFirstNoteView();
    EXPECT_EQ(view->GetParent(), doc->GetInPlaceFrame());
    HWND editing = ::GetDlgItem(container->m_hWnd, 0xE800);
    ASSERT_NE(editing, nullptr) << "the Editing toolbar is in the container's frame";
    EXPECT_TRUE(::IsWindowVisible(editing));
    EXPECT_EQ(platform::user::automation::Text(editing, 0), "Editing");
    HWND format = ::GetDlgItem(container->m_hWnd, 45);
    ASSERT_NE(format, nullptr) << "the format bar is in the container's frame";
    EXPECT_TRUE(::IsWindowVisible(format));
    EXPECT_EQ(platform::user::automation::Text(format, 0), "Formatting");
    EXPECT_EQ(CWnd::FromHandle(format)->GetOwner(), doc->GetInPlaceFrame()) << "its commands come to the note";
    char face[64] = {};
    ::GetWindowText(::GetDlgItem(format, 42), face, sizeof face);
    EXPECT_EQ(std::string(face).rfind(CNoteView::CurrentLogFont().lfFaceName, 0), 0u)
        << face << ": the bar shows the note's font";

    // The colour buttons of the bar in the container drop their menus, and
    // the choice (Teal, the seventh) reaches the note.
    CNoteView::m_crTextColor = RGB(0, 0, 0);
    CommandWithScript(CWnd::FromHandle(format)->GetOwner(), ID_FORMAT_TEXT_COLOR,
                      "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n");
    EXPECT_EQ(CNoteView::m_crTextColor, COLORREF(0x808000));
    EXPECT_TRUE(doc->IsModified());
    CNoteView::m_crTextColor = RGB(0, 0, 0);

    // A wider in-place frame: the container gets the text wrapped anew.
    client_->TakeNotices();
    doc->GetInPlaceFrame()->MoveWindow(10, 10, 300, 100);
    size_t changes = 0;
    for (int step = 0; step < 40; ++step) {
        platform::user::automation::Advance(10);
        RunMessages();
        for (const auto& notice : client_->TakeNotices())
            changes += notice.U32(0) == static_cast<uint32_t>(NoticeKind::DataChange);
    }
    EXPECT_EQ(changes, 1u);

    view->SetFocus();
    ASSERT_TRUE(platform::user::automation::Key("Escape"));
    RunMessages();
    EXPECT_FALSE(doc->IsInPlaceActive());
    EXPECT_EQ(::GetMenu(container->m_hWnd), menu) << "the container's own menu is back";
    EXPECT_EQ(::GetDlgItem(container->m_hWnd, 0xE800), nullptr) << "the bars went with the in-place session";
    EXPECT_EQ(::GetDlgItem(container->m_hWnd, 45), nullptr);
    EXPECT_NE(view->GetParent(), static_cast<CWnd*>(&docWnd));
    EXPECT_EQ(Text(), std::string("in place\0", 9)) << "the note outlives its in-place session";
    container->DestroyWindow();
}

}  // namespace

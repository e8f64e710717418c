// The classic Open and Save As dialog: one dialog procedure that fills the
// lists from the current directory, moves through directories and drives,
// checks the chosen name against the caller's flags and hands the messages to
// the caller's hook first.
#include <commdlg.h>
#include <winbase.h>
#include <winresource.h>
#include <winuser.h>

#include "dialog_template.h"
#include "file_names.h"

#include <user/dialog_caption.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace platform::commdlg {

namespace {

const char kDialogProp[] = "TwFileDialog";

std::string CurrentDirectory()
{
    char buffer[MAX_PATH];
    DWORD n = GetCurrentDirectory(sizeof buffer, buffer);
    return n && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

bool IsDirectory(const std::string& path)
{
    DWORD a = GetFileAttributes(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::string& path)
{
    DWORD a = GetFileAttributes(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ItemText(HWND dialog, int id)
{
    HWND item = id ? GetDlgItem(dialog, id) : dialog;
    int n = item ? GetWindowTextLength(item) : 0;
    std::string text(static_cast<size_t>(n) + 1, '\0');
    if (item) GetWindowText(item, text.data(), n + 1);
    text.resize(std::strlen(text.c_str()));
    return text;
}

class FileDialog {
public:
    FileDialog(LPOPENFILENAME ofn, bool save)
        : ofn_(ofn),
          save_(save),
          selectionMessage_(RegisterWindowMessage(LBSELCHSTRING)),
          fileOkMessage_(RegisterWindowMessage(FILEOKSTRING)),
          helpMessage_(RegisterWindowMessage(HELPMSGSTRING))
    {
    }

    BOOL Run();
    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool Hooked() const { return (ofn_->Flags & OFN_ENABLEHOOK) && ofn_->lpfnHook; }
    UINT_PTR CallHook(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return Hooked() ? ofn_->lpfnHook(dialog_, message, wParam, lParam) : 0;
    }

    void Initialise();
    void FillDrives();
    bool Navigate(const std::string& directory);
    void Refresh();
    void NotifySelection(int listId);
    void OnCommand(int id, int code);
    void OnOK();
    bool Accept(const std::string& full);
    int Say(const std::string& text, UINT type) const;

    LPOPENFILENAME ofn_;
    bool save_;
    UINT selectionMessage_, fileOkMessage_, helpMessage_;
    HWND dialog_ = nullptr;
    // Until the hook has had WM_INITDIALOG, selection notices wait: the
    // caller's dialog object is attached only then.
    bool initialised_ = false;
    bool selectionPending_ = false;
    std::vector<FileFilter> filters_;
    std::string pattern_ = "*.*";
    std::string directory_;
    std::vector<std::string> directoryEntries_;  // the full path of each line of lst2
    int currentLevel_ = 0;                       // the line of lst2 that is the current directory
};

int FileDialog::Say(const std::string& text, UINT type) const
{
    return MessageBox(dialog_, text.c_str(), ItemText(dialog_, 0).c_str(), type);
}

void FileDialog::Initialise()
{
    // A caller's own template keeps its caption unless a title is given.
    if (ofn_->lpstrTitle)
        SetWindowText(dialog_, ofn_->lpstrTitle);
    else if (!(ofn_->Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE)))
        SetWindowText(dialog_, save_ ? "Save As" : "Open");

    filters_ = ParseFilters(ofn_->lpstrFilter);
    HWND types = GetDlgItem(dialog_, cmb1);
    for (const auto& f : filters_)
        SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
    if (!filters_.empty()) {
        size_t index = ofn_->nFilterIndex >= 1 && ofn_->nFilterIndex <= filters_.size() ? ofn_->nFilterIndex - 1 : 0;
        SendMessage(types, CB_SETCURSEL, index, 0);
        pattern_ = filters_[index].patterns;
    }

    if (HWND readOnly = GetDlgItem(dialog_, chx1)) {
        if (ofn_->Flags & OFN_HIDEREADONLY) ShowWindow(readOnly, SW_HIDE);
        SendMessage(readOnly, BM_SETCHECK, (ofn_->Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    if (HWND help = GetDlgItem(dialog_, pshHelp); help && !(ofn_->Flags & OFN_SHOWHELP)) ShowWindow(help, SW_HIDE);

    // The initial name may carry a directory of its own; it wins over the
    // initial directory, which wins over the current one.
    std::string name = ofn_->lpstrFile ? ofn_->lpstrFile : "";
    std::string start;
    if (size_t slash = name.find_last_of("\\:"); slash != std::string::npos) {
        start = name.substr(0, slash + 1);
        name.erase(0, slash + 1);
    }
    if (start.empty() || !IsDirectory(start)) start = ofn_->lpstrInitialDir ? ofn_->lpstrInitialDir : "";
    if (HasWildcards(name)) {
        pattern_ = name;
        name.clear();
    }
    FillDrives();
    if (start.empty() || !Navigate(start)) Navigate(CurrentDirectory());
    SetDlgItemText(dialog_, edt1, name.empty() ? pattern_.c_str() : name.c_str());
    SendDlgItemMessage(dialog_, edt1, EM_SETSEL, 0, -1);
}

void FileDialog::FillDrives()
{
    HWND drives = GetDlgItem(dialog_, cmb2);
    if (!drives) return;
    SendMessage(drives, CB_RESETCONTENT, 0, 0);
    DWORD mask = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(mask & (1u << i))) continue;
        char root[] = {static_cast<char>('A' + i), ':', '\\', '\0'};
        char label[MAX_PATH] = "";
        if (!GetVolumeInformation(root, label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0)) label[0] = '\0';
        std::string line = {static_cast<char>('a' + i), ':'};
        if (label[0]) line += std::string(" ") + label;
        SendMessage(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
}

bool FileDialog::Navigate(const std::string& directory)
{
    if (!SetCurrentDirectory(directory.c_str())) return false;
    directory_ = CurrentDirectory();
    Refresh();
    NotifySelection(lst2);
    return true;
}

void FileDialog::Refresh()
{
    SetDlgItemText(dialog_, stc1, directory_.c_str());

    // The levels from the root down to the current directory, then its
    // subdirectories in name order.
    directoryEntries_ = DirectoryLevels(directory_);
    currentLevel_ = static_cast<int>(directoryEntries_.size()) - 1;
    std::vector<std::string> lines;
    for (const auto& level : directoryEntries_) lines.push_back(LastLevel(level));
    std::vector<std::string> subdirectories;
    WIN32_FIND_DATA fd;
    std::string base = WithBackslash(directory_);
    HANDLE find = FindFirstFile((base + "*.*").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && std::strcmp(fd.cFileName, ".") != 0 &&
                std::strcmp(fd.cFileName, "..") != 0 && !(fd.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN))
                subdirectories.push_back(fd.cFileName);
        } while (FindNextFile(find, &fd));
        FindClose(find);
    }
    std::sort(subdirectories.begin(), subdirectories.end(),
              [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    for (const auto& s : subdirectories) {
        directoryEntries_.push_back(base + s);
        lines.push_back(s);
    }
    if (HWND dirs = GetDlgItem(dialog_, lst2)) {
        SendMessage(dirs, LB_RESETCONTENT, 0, 0);
        for (const auto& line : lines) SendMessage(dirs, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        SendMessage(dirs, LB_SETCURSEL, currentLevel_, 0);
    }

    if (HWND files = GetDlgItem(dialog_, lst1)) {
        SendMessage(files, LB_RESETCONTENT, 0, 0);
        for (const auto& p : SplitPatterns(pattern_))
            SendMessage(files, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>((base + p).c_str()));
    }

    if (HWND drives = GetDlgItem(dialog_, cmb2); drives && !directory_.empty()) {
        char prefix[] = {static_cast<char>(std::tolower(static_cast<unsigned char>(directory_[0]))), ':', '\0'};
        SendMessage(drives, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(prefix));
    }
}

void FileDialog::NotifySelection(int listId)
{
    HWND list = GetDlgItem(dialog_, listId);
    if (!list || !Hooked()) return;
    if (!initialised_) {
        selectionPending_ = true;
        return;
    }
    auto index = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    CallHook(selectionMessage_, static_cast<WPARAM>(listId),
             MAKELPARAM(static_cast<WORD>(index), static_cast<WORD>(index < 0 ? CD_LBSELNOITEMS : CD_LBSELCHANGE)));
}

void FileDialog::OnCommand(int id, int code)
{
    switch (id) {
    case IDOK:
        OnOK();
        return;
    case IDCANCEL:
        EndDialog(dialog_, IDCANCEL);
        return;
    case pshHelp:
        if (code == BN_CLICKED && ofn_->hwndOwner)
            SendMessage(ofn_->hwndOwner, helpMessage_, reinterpret_cast<WPARAM>(dialog_), reinterpret_cast<LPARAM>(ofn_));
        return;
    case lst1: {
        if (code != LBN_SELCHANGE && code != LBN_DBLCLK) return;
        auto index = static_cast<int>(SendDlgItemMessage(dialog_, lst1, LB_GETCURSEL, 0, 0));
        if (index >= 0 && SendDlgItemMessage(dialog_, lst1, LB_GETTEXTLEN, index, 0) < MAX_PATH) {
            char name[MAX_PATH] = "";
            SendDlgItemMessage(dialog_, lst1, LB_GETTEXT, index, reinterpret_cast<LPARAM>(name));
            SetDlgItemText(dialog_, edt1, name);
        }
        if (code == LBN_SELCHANGE) NotifySelection(lst1);
        else if (index >= 0) OnOK();
        return;
    }
    case lst2:
        if (code == LBN_SELCHANGE) {
            NotifySelection(lst2);
        } else if (code == LBN_DBLCLK) {
            auto index = static_cast<int>(SendDlgItemMessage(dialog_, lst2, LB_GETCURSEL, 0, 0));
            if (index >= 0 && index < static_cast<int>(directoryEntries_.size())) Navigate(directoryEntries_[index]);
        }
        return;
    case cmb1:
        if (code == CBN_SELCHANGE) {
            auto index = static_cast<int>(SendDlgItemMessage(dialog_, cmb1, CB_GETCURSEL, 0, 0));
            if (index < 0 || index >= static_cast<int>(filters_.size())) return;
            pattern_ = filters_[index].patterns;
            std::string typed = ItemText(dialog_, edt1);
            if (typed.empty() || HasWildcards(typed)) SetDlgItemText(dialog_, edt1, pattern_.c_str());
            Refresh();
        }
        return;
    case cmb2:
        if (code == CBN_SELCHANGE) {
            auto index = static_cast<int>(SendDlgItemMessage(dialog_, cmb2, CB_GETCURSEL, 0, 0));
            char line[MAX_PATH] = "";
            if (index < 0 || SendDlgItemMessage(dialog_, cmb2, CB_GETLBTEXTLEN, index, 0) >= MAX_PATH) return;
            SendDlgItemMessage(dialog_, cmb2, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(line));
            // The drive's own current directory, as "X:" names it.
            char drive[] = {line[0], ':', '\0'};
            char full[MAX_PATH];
            if (!GetFullPathName(drive, sizeof full, full, nullptr) || !Navigate(full)) {
                char letter[] = {static_cast<char>(std::toupper(static_cast<unsigned char>(line[0]))), '\0'};
                Say(std::string("Cannot read drive ") + letter + ":.\nMake sure a disk is in the drive.",
                    MB_OK | MB_ICONEXCLAMATION);
                Refresh();
            }
        }
        return;
    default:
        return;
    }
}

void FileDialog::OnOK()
{
    // Enter in the directory list opens the line chosen there.
    HWND dirs = GetDlgItem(dialog_, lst2);
    if (dirs && GetFocus() == dirs) {
        auto index = static_cast<int>(SendMessage(dirs, LB_GETCURSEL, 0, 0));
        if (index >= 0 && index != currentLevel_ && index < static_cast<int>(directoryEntries_.size())) {
            Navigate(directoryEntries_[index]);
            return;
        }
    }
    std::string typed = Trim(ItemText(dialog_, edt1));
    if (typed.empty()) return;
    if (HasWildcards(typed)) {
        // A pattern filters the file list; a directory before it is opened.
        size_t slash = typed.find_last_of("\\:");
        if (slash != std::string::npos) {
            if (!Navigate(typed.substr(0, slash + 1))) {
                Say(typed + "\nPath does not exist.\nPlease verify the correct path was given.", MB_OK | MB_ICONEXCLAMATION);
                return;
            }
            typed.erase(0, slash + 1);
        }
        pattern_ = typed;
        SetDlgItemText(dialog_, edt1, pattern_.c_str());
        Refresh();
        return;
    }
    char buffer[MAX_PATH];
    if (!IsValidFileName(LastLevel(typed)) || !GetFullPathName(typed.c_str(), sizeof buffer, buffer, nullptr)) {
        Say(typed + "\nThe filename is not valid.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::string full = buffer;
    if (IsDirectory(full)) {
        Navigate(full);
        SetDlgItemText(dialog_, edt1, pattern_.c_str());
        return;
    }
    if (ofn_->lpstrDefExt && *ofn_->lpstrDefExt && !HasExtension(full)) full += std::string(".") + ofn_->lpstrDefExt;
    Accept(full);
}

bool FileDialog::Accept(const std::string& full)
{
    DWORD flags = ofn_->Flags;
    std::string name = LastLevel(full);
    if (!(flags & OFN_NOVALIDATE)) {
        if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsDirectory(DirectoryOf(full))) {
            Say(name + "\nPath does not exist.\nPlease verify the correct path was given.", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if ((flags & OFN_FILEMUSTEXIST) && !IsFile(full)) {
            Say(name + "\nFile not found.\nPlease verify the correct file name was given.", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if (save_ && (flags & OFN_OVERWRITEPROMPT) && IsFile(full) &&
            Say(name + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return false;
    }

    if (!ofn_->lpstrFile || full.size() + 1 > ofn_->nMaxFile) {
        // The caller learns the size it needs from the first two bytes.
        if (ofn_->lpstrFile && ofn_->nMaxFile >= 2) {
            ofn_->lpstrFile[0] = static_cast<char>((full.size() + 1) & 0xFF);
            ofn_->lpstrFile[1] = static_cast<char>(((full.size() + 1) >> 8) & 0xFF);
        }
        EndDialog(dialog_, IDABORT);
        return false;
    }
    std::memcpy(ofn_->lpstrFile, full.c_str(), full.size() + 1);
    ofn_->nFileOffset = static_cast<WORD>(full.size() - name.size());
    size_t dot = name.rfind('.');
    ofn_->nFileExtension = static_cast<WORD>(dot == std::string::npos ? full.size() : ofn_->nFileOffset + dot + 1);
    if (ofn_->lpstrFileTitle && ofn_->nMaxFileTitle) {
        size_t n = std::min<size_t>(name.size(), ofn_->nMaxFileTitle - 1);
        std::memcpy(ofn_->lpstrFileTitle, name.data(), n);
        ofn_->lpstrFileTitle[n] = '\0';
    }
    auto type = SendDlgItemMessage(dialog_, cmb1, CB_GETCURSEL, 0, 0);
    if (type >= 0) ofn_->nFilterIndex = static_cast<DWORD>(type + 1);
    if (GetDlgItem(dialog_, chx1) && IsDlgButtonChecked(dialog_, chx1) == BST_CHECKED) ofn_->Flags |= OFN_READONLY;
    else ofn_->Flags &= ~static_cast<DWORD>(OFN_READONLY);

    if (CallHook(fileOkMessage_, 0, reinterpret_cast<LPARAM>(ofn_))) return false;
    EndDialog(dialog_, IDOK);
    return true;
}

INT_PTR CALLBACK FileDialog::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<FileDialog*>(lParam);
        SetProp(dialog, kDialogProp, self);
        self->dialog_ = dialog;
        self->Initialise();
        // The hook gets the caller's structure and decides the focus; the
        // directory's first selection notice follows.
        INT_PTR focus = TRUE;
        if (self->Hooked()) focus = static_cast<INT_PTR>(self->CallHook(WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(self->ofn_)));
        self->initialised_ = true;
        if (self->selectionPending_) self->NotifySelection(lst2);
        return focus;
    }
    auto* self = static_cast<FileDialog*>(GetProp(dialog, kDialogProp));
    if (!self) return FALSE;
    if (message == WM_NCDESTROY) {
        RemoveProp(dialog, kDialogProp);
        return FALSE;
    }
    if (self->CallHook(message, wParam, lParam)) return TRUE;
    if (message == WM_COMMAND) {
        self->OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

BOOL FileDialog::Run()
{
    if (!ofn_ || ofn_->lStructSize != sizeof(OPENFILENAME)) {
        return FALSE;
    }
    if ((ofn_->Flags & OFN_ENABLEHOOK) && !ofn_->lpfnHook) {
        return FALSE;
    }
    DialogTemplate t;
    if (!ChooseTemplate(ofn_->Flags & OFN_ENABLETEMPLATEHANDLE, ofn_->Flags & OFN_ENABLETEMPLATE, ofn_->hInstance,
                        ofn_->lpTemplateName, IDD_FILE_OPEN_SAVE, &t))
        return FALSE;
    std::string before = CurrentDirectory();
    // The dialog bears its own caption from the start, as a person sees it.
    if (!t.bytes && !(ofn_->Flags & OFN_ENABLETEMPLATE))
        platform::user::SetNextDialogCaption(ofn_->lpstrTitle ? ofn_->lpstrTitle : save_ ? "Save As" : "Open");
    auto param = reinterpret_cast<LPARAM>(this);
    const INT_PTR result = t.bytes ? DialogBoxIndirectParam(t.instance, t.bytes, ofn_->hwndOwner, Proc, param)
                                   : DialogBoxParam(t.instance, t.name, ofn_->hwndOwner, Proc, param);
    if (ofn_->Flags & OFN_NOCHANGEDIR) SetCurrentDirectory(before.c_str());
    if (result == -1) {
        return FALSE;
    }
    return result == IDOK;
}

}  // namespace

}  // namespace platform::commdlg

BOOL WINAPI GetOpenFileName(LPOPENFILENAME ofn) { return platform::commdlg::FileDialog(ofn, false).Run(); }

BOOL WINAPI GetSaveFileName(LPOPENFILENAME ofn) { return platform::commdlg::FileDialog(ofn, true).Run(); }

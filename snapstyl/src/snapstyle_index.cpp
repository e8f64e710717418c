#include "snapstyle_index.h"

#include "snapstyle_strings.h"

#include <windows.h>

#include <cctype>
#include <cstdlib>

namespace snapstyl {

namespace {

bool IsQualified(const CString& name) { return name.FindOneOf(":\\") >= 0; }

int LastSeparator(const CString& path) { return std::max(path.ReverseFind('\\'), path.ReverseFind(':')); }

CString Numbered(UINT id, int n) {
    CString key;
    key.Format(SnapStyleString(id), n);
    return key;
}

CString ModulePath() {
    char buf[MAX_PATH] = {};
    DWORD n = ::GetModuleFileName(NULL, buf, sizeof buf);
    return n > 0 && n < sizeof buf ? CString(buf) : CString();
}

int ClampCount(int count) { return count < 0 ? 0 : std::min(count, kMaxStyles); }

}  // namespace

bool ReadIndexValue(LPCSTR section, LPCSTR key, const CString& file, CString& value) {
    char buf[kValueBuffer] = {};
    ::GetPrivateProfileString(section, key, "", buf, sizeof buf, file);
    if (buf[0] == '\0') return false;
    value = buf;
    return true;
}

SS_S_ERROR BuildSnapStyleIndexPath(const CString& indexFile, const CString& indexExt, const CString& modulePath,
                                   CString& indexPath) {
    CString dot = SnapStyleString(IDS_SS_DOT);
    CString result;
    if (indexFile.IsEmpty()) {
        if (modulePath.IsEmpty()) return SS_NO_MODULE_PATH;
        int at = modulePath.ReverseFind('.');
        result = at >= 1 ? modulePath.Left(at) : modulePath;
        if (!indexExt.IsEmpty()) result += dot + indexExt;
    } else if (indexExt.IsEmpty()) {
        result = indexFile;
    } else {
        int at = indexFile.ReverseFind('.');
        result = (at >= 0 ? indexFile.Left(at) : indexFile) + dot + indexExt;
    }
    if (!IsQualified(indexFile)) {
        if (modulePath.IsEmpty()) return SS_NO_MODULE_PATH;
        int sep = LastSeparator(modulePath);
        // The module's own name already went into an empty indexFile's result.
        if (sep >= 0 && !indexFile.IsEmpty()) result = modulePath.Left(sep + 1) + result;
    }
    indexPath = result;
    return SS_OK;
}

SS_S_ERROR BuildSnapStyleIndexPath(const CString& indexFile, const CString& indexExt, CString& indexPath) {
    return BuildSnapStyleIndexPath(indexFile, indexExt, ModulePath(), indexPath);
}

SS_S_ERROR ResolveSnapStylePath(const CString& indexPath, CString& name) {
    if (name.IsEmpty()) {
        if (indexPath.IsEmpty()) return SS_NO_INDEX_PATH;
        name = indexPath;
        return SS_OK;
    }
    if (IsQualified(name)) return SS_OK;
    if (indexPath.IsEmpty()) return SS_NO_INDEX_PATH;
    if (!IsQualified(indexPath)) return SS_INDEX_PATH_BARE;
    name = IndexDirectory(indexPath) + name;
    return SS_OK;
}

SS_S_ERROR ReadSnapStyleCount(const CString& indexFile, const CString& indexExt, int& count) {
    CString indexPath;
    if (SS_S_ERROR e = BuildSnapStyleIndexPath(indexFile, indexExt, indexPath)) return e;
    if (indexPath.IsEmpty()) return SS_COUNT_EMPTY_PATH;
    CString section = SnapStyleString(IDS_SS_SECTION), value;
    if (!ReadIndexValue(section, SnapStyleString(IDS_SS_VERSION), indexPath, value)) return SS_COUNT_NO_VERSION;
    if (std::atoi(value) != 1) return SS_COUNT_BAD_VERSION;
    if (!ReadIndexValue(section, SnapStyleString(IDS_SS_NUMBER), indexPath, value)) return SS_COUNT_NO_NUMBER;
    count = ClampCount(std::atoi(value));
    return SS_OK;
}

SS_S_ERROR FindOrAddSnapStyle(bool find, int version, const CString& name, const CString& indexPath,
                              const CString& indexExt, CString& styleFile, CString& picFile) {
    CString section = SnapStyleString(IDS_SS_SECTION), value;
    bool hasVersion = ReadIndexValue(section, SnapStyleString(IDS_SS_VERSION), indexPath, value);
    if (find && !hasVersion) return SS_FIND_NO_VERSION;
    if (find && std::atoi(value) != version) return SS_FIND_BAD_VERSION;

    int count = 0;
    if (ReadIndexValue(section, SnapStyleString(IDS_SS_NUMBER), indexPath, value))
        count = ClampCount(std::atoi(value));
    else if (find)
        return SS_FIND_NO_NUMBER;

    int found = 0;
    SS_S_ERROR result = SS_OK;
    for (int n = 1; n <= count; ++n) {
        if (!ReadIndexValue(section, Numbered(IDS_SS_STYLE, n), indexPath, value)) {
            result = SS_NOT_REGISTERED;
            break;
        }
        if (value == name) {
            found = n;
            break;
        }
    }

    if (found) {
        // Registered already (in either mode): its own files, resolved.
        if (ReadIndexValue(section, Numbered(IDS_SS_STYLEFILE, found), indexPath, value)) styleFile = value;
        if (SS_S_ERROR e = ResolveSnapStylePath(indexPath, styleFile)) return e;
        if (ReadIndexValue(section, Numbered(IDS_SS_PICFILE, found), indexPath, value))
            picFile = value;
        else
            picFile.Empty();
        if (!picFile.IsEmpty())
            if (SS_S_ERROR e = ResolveSnapStylePath(indexPath, picFile)) return e;
        return SS_OK;
    }
    if (find) return SS_NOT_REGISTERED;

    int n = count + 1;
    CString text;
    text.Format("%d", version);
    ::WritePrivateProfileString(section, SnapStyleString(IDS_SS_VERSION), text, indexPath);
    text.Format("%d", n);
    ::WritePrivateProfileString(section, SnapStyleString(IDS_SS_NUMBER), text, indexPath);
    CString dot = SnapStyleString(IDS_SS_DOT);
    if (styleFile.IsEmpty()) styleFile = Numbered(IDS_SS_STYLE, n) + dot + indexExt;
    if (picFile.IsEmpty()) picFile = Numbered(IDS_SS_PICNAME, n) + dot + SnapStyleString(IDS_SS_PICEXT);
    ::WritePrivateProfileString(section, Numbered(IDS_SS_STYLE, n), name, indexPath);
    ::WritePrivateProfileString(section, Numbered(IDS_SS_STYLEFILE, n), styleFile, indexPath);
    ::WritePrivateProfileString(section, Numbered(IDS_SS_PICFILE, n), picFile, indexPath);
    return result;
}

CString IndexDirectory(const CString& indexPath) {
    int sep = LastSeparator(indexPath);
    return sep >= 0 ? indexPath.Left(sep + 1) : CString();
}

bool IsWritableBesideIndex(const CString& indexPath, const CString& path) {
    CString dir = IndexDirectory(indexPath);
    if (dir.IsEmpty() || path.GetLength() <= dir.GetLength()) return false;
    if (path.Left(dir.GetLength()).CompareNoCase(dir) != 0) return false;
    if (path.CompareNoCase(indexPath) == 0) return false;
    CString rest = path.Mid(dir.GetLength());
    if (rest.FindOneOf(":") >= 0 || rest[0] == '\\' || rest[0] == '/') return false;
    // No step of the rest may climb out ("..", and the ". . ." forms Windows folds into it).
    int start = 0;
    for (int i = 0; i <= rest.GetLength(); ++i) {
        if (i == rest.GetLength() || rest[i] == '\\' || rest[i] == '/') {
            CString step = rest.Mid(start, i - start);
            step.TrimRight(" .");
            if (step.IsEmpty() && i > start) return false;
            start = i + 1;
        }
    }
    return true;
}

bool IsValidSnapStyleName(const CString& name) {
    int n = name.GetLength();
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || c == ']' || c == '[' || c == ':') return false;
    }
    if (n == 0) return false;
    // The index keeps the name as a value, which is read back without its
    // outer blanks and without quotes around it: such a name could never be
    // found again. (This also refuses a blank name.)
    unsigned char first = static_cast<unsigned char>(name[0]), last = static_cast<unsigned char>(name[n - 1]);
    if (std::isspace(first) || std::isspace(last)) return false;
    return !(n >= 2 && (first == '"' || first == '\'') && last == first);
}

}  // namespace snapstyl

SS_S_ERROR InitSnapStyleName(int n, CString& indexFile, CString& indexExt, CString& styleFile, CString& picFile,
                             CString& styleName) {
    using namespace snapstyl;
    styleFile.Empty();
    picFile.Empty();
    styleName.Empty();
    CString indexPath;
    if (SS_S_ERROR e = BuildSnapStyleIndexPath(indexFile, indexExt, indexPath)) return e;
    if (indexPath.IsEmpty()) return SS_INIT_EMPTY_PATH;
    CString section = SnapStyleString(IDS_SS_SECTION), value;
    if (!ReadIndexValue(section, Numbered(IDS_SS_STYLE, n), indexPath, value)) return SS_NO_STYLE_ENTRY;
    styleName = value;
    if (ReadIndexValue(section, Numbered(IDS_SS_STYLEFILE, n), indexPath, value)) styleFile = value;
    if (SS_S_ERROR e = ResolveSnapStylePath(indexPath, styleFile)) return e;
    if (ReadIndexValue(section, Numbered(IDS_SS_PICFILE, n), indexPath, value)) picFile = value;
    if (!picFile.IsEmpty())
        if (SS_S_ERROR e = ResolveSnapStylePath(indexPath, picFile)) return e;
    return SS_OK;
}

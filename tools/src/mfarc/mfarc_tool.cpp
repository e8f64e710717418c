// tools/mfarc: writes setup archives for the media and walks them through
// the setup's own reader. A FILE with a drive letter is a path in the machine
// named by TIDEWICK_MACHINE; when no argument has one, every path is a host
// path, reached through a private machine whose drive H: is the host's root.
#include "command_line.h"
#include "mfarc_volumes.h"

#include "lh5_method.h"
#include "multi_file_archive.h"
#include "multi_file_entry.h"
#include "stored_method.h"
#include "xexception.h"

#include <machine/codepage.h>
#include <machine/machine.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using platform::machine::Machine;

namespace {

const tools::CommandLine kCommandLine(
    "mfarc",
    {"create ARCHIVE [--volume-size N] [--method stored|lh5] [--dest N] FILE...", "list ARCHIVE", "test ARCHIVE",
     "extract ARCHIVE DIR"},
    "ARCHIVE names the first volume (TWWIN.AR1); further volumes are named as the\n"
    "setup looks for them (twwin.ar2, ...). --method and --dest apply to the files\n"
    "after them. A path with a drive letter (C:\\...) is a path in the machine named\n"
    "by TIDEWICK_MACHINE; any other path is a host path.\n");

constexpr char kHostDrive = 'H';
// The smallest volume: its archive header, one entry header and a byte of data.
constexpr size_t kMinVolumeSize = 8 + CMultiFileEntryHeader::kSize + 1;

using tools::UsageError;
using ToolError = tools::Failure;
// A reader's exception while a member was being extracted.
struct MemberError {
    std::string member;
    CException* error;
};

bool IsMachinePath(const std::string& path)
{
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// The machine's file system drops a trailing blank or dot: such a name would
// reach another file than the one named.
bool EndsInBlankOrDot(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && (name.back() == ' ' || name.back() == '.');
}

// A member name that extracts to exactly that name in a folder: no folder
// part, nothing the file system refuses or drops.
std::string PlainNameProblem(const CString& name)
{
    std::string n = static_cast<LPCTSTR>(name);
    if (n.empty() || n == "." || n == "..") return "not a file name";
    for (unsigned char c : n)
        if (c < 0x20 || std::strchr("\\/:*?\"<>|", c)) return "not a plain file name";
    if (EndsInBlankOrDot(n)) return "ends in a blank or a dot, which the file system drops";
    return {};
}

// Where the private machine goes: a folder in memory when the host has one
// (the user's runtime folder, else /dev/shm), so that making it and removing
// it at exit touch no disk; else the temporary folder.
fs::path ScratchRoot()
{
    for (const char* candidate : {static_cast<const char*>(std::getenv("XDG_RUNTIME_DIR")), "/dev/shm"}) {
        if (candidate && *candidate == '/' && ::access(candidate, W_OK | X_OK) == 0 && fs::is_directory(candidate))
            return candidate;
    }
    return fs::temp_directory_path();
}

// The machine the paths live in: the named one, or a private one that maps
// the host's root, removed at exit.
class Paths {
public:
    explicit Paths(const std::vector<std::string>& paths)
    {
        for (const std::string& p : paths) m_machinePaths |= IsMachinePath(p);
        if (m_machinePaths) return;
        std::string pattern = (ScratchRoot() / "tw-mfarc-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw ToolError{"cannot make a temporary machine"};
        m_private = pattern;
        Machine::Create(m_private);
        fs::path ini = m_private / "machine.ini";
        std::ifstream in(ini);
        std::stringstream text;
        // Only C: (the machine's own folders) and H: stay: no drive counts its
        // free space from what it holds, so writes need not learn which
        // drive's folder a host path really lies in.
        bool drives = false;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line[0] == '[') drives = line.rfind("[drives]", 0) == 0;
            if (drives && line.size() > 1 && line[1] == '=' && line[0] != 'C') continue;
            text << line << "\n";
            if (line == "[drives]" || line == "[drives]\r") text << kHostDrive << "=/,3,HOST,1,0\r\n";
        }
        in.close();
        std::ofstream(ini) << text.str();
        Machine::Use(m_private);
    }
    ~Paths()
    {
        std::error_code ec;
        if (!m_private.empty()) fs::remove_all(m_private, ec);
    }
    Paths(const Paths&) = delete;
    Paths& operator=(const Paths&) = delete;

    // The Windows path for an argument.
    std::string Windows(const std::string& path) const
    {
        if (IsMachinePath(path)) return path;
        if (m_machinePaths) {
            auto windows = Machine::Current().ToWindows(fs::absolute(path));
            if (!windows) throw ToolError{path + ": not inside a drive of the machine"};
            return *windows;
        }
        fs::path canonical = fs::weakly_canonical(fs::absolute(path));
        for (const fs::path& part : canonical)
            if (EndsInBlankOrDot(part.string()))
                throw ToolError{path + ": a name ends in a blank or a dot, which the machine's file system drops"};
        // Host names are UTF-8; the machine's are in its code page.
        auto host = Machine::Current().Text().FromUtf8(canonical.string());
        if (!host) throw ToolError{path + ": a name has characters outside the machine's code page"};
        std::string windows = std::string(1, kHostDrive) + ":";
        for (char c : *host) windows += c == '/' ? '\\' : c;
        if (windows.size() == 2) windows += '\\';
        return windows;
    }
    // Where test unpacks: the private machine lies in memory, so its members
    // go to the host's temporary folder instead, when the machine can name it.
    std::string TempDirectory() const
    {
        if (m_private.empty()) return Machine::Current().TempDirectory();
        try {
            return Windows(fs::temp_directory_path().string());
        } catch (const ToolError&) {
            return Machine::Current().TempDirectory();
        }
    }
    // A machine path as the user wrote its kind: host paths back on the host.
    std::string Shown(const std::string& windows) const
    {
        if (m_machinePaths) return windows;
        auto host = Machine::Current().ToHost(windows);
        return host ? host->string() : windows;
    }

private:
    bool m_machinePaths = false;
    fs::path m_private;
};

// The reader, going on in the next volume as the setup's source item does:
// only while the member being read says it continues.
class CMediaArchive : public CMultiFileArchive {
public:
    BOOL OnEndOfVolume() override
    {
        return ReadOnInNextVolume(GetPathName(), [](CString& name) {
            CFileStatus status;
            // The member goes on there: without it the rest of its data is
            // missing, which is no check-value error of zeros read in its place.
            if (!CFile::GetStatus(name, status)) AfxThrowFileException(CFileException::fileNotFound, -1, name);
        });
    }
};

// A method whose output is kept in memory: members are packed before the
// volumes are laid out.
template <typename Method>
class CPackingMethod : public Method {
public:
    void Write(const void* buffer, UINT n) override
    {
        const BYTE* p = static_cast<const BYTE*>(buffer);
        m_packed.insert(m_packed.end(), p, p + n);
    }
    std::vector<BYTE> m_packed;
};

struct Member {
    CMultiFileEntryHeader header;
    std::vector<BYTE> stored;
};

DWORD ParseNumber(const std::string& text, const char* what)
{
    char* end = nullptr;
    unsigned long v = std::strtoul(text.c_str(), &end, 0);
    if (text.empty() || *end || v > 0xFFFFFFFFul) throw UsageError{std::string("bad ") + what + ": " + text};
    return static_cast<DWORD>(v);
}

Member Pack(const std::string& path, DWORD method, WORD destination)
{
    Member m;
    CFileStatus status;
    if (!CFile::GetStatus(path.c_str(), status)) throw ToolError{path + ": cannot be read"};
    CString name = static_cast<LPCTSTR>(status.m_szFullName);
    int slash = name.ReverseFind('\\');
    CString base = name.Mid(slash + 1);
    if (base.GetLength() > CMultiFileEntryHeader::kNameSize) throw ToolError{path + ": name too long"};
    m.header.tag.Set(CMultiFileEntry::kTag, CMultiFileEntryHeader::kVersion, CMultiFileEntryHeader::kSize);
    std::memcpy(m.header.name, static_cast<LPCTSTR>(base), base.GetLength());
    m.header.time = static_cast<DWORD>(status.m_mtime.GetTime());
    m.header.attributes = status.m_attribute;
    m.header.destination = destination;
    m.header.method = method;

    auto pack = [&](DWORD how) {
        CMultiFile input;
        input.OpenRead(path.c_str());
        // The output side is never touched: the packing methods keep what they write.
        CMultiFile unused;
        if (how == CMultiFileArchive::kMethodLh5) {
            CPackingMethod<CLh5Method> packer;
            packer.CompressStreams(input, unused);
            m.stored = std::move(packer.m_packed);
        } else {
            CPackingMethod<CStoredMethod> packer;
            packer.CompressStreams(input, unused);
            m.stored = std::move(packer.m_packed);
        }
        m.header.method = how;
        m.header.unpackedSize = static_cast<DWORD>(input.GetLogicalPosition(CMultiFile::kRead));
        m.header.check = input.m_check.m_value;
    };
    pack(method);
    // Data that does not pack is stored as it is rather than grown.
    if (m.header.method == CMultiFileArchive::kMethodLh5 && m.stored.size() > m.header.unpackedSize)
        pack(CMultiFileArchive::kMethodStored);
    m.header.storedSize = static_cast<DWORD>(m.stored.size());
    return m;
}

int Create(const Paths& paths, const std::vector<std::string>& args)
{
    std::string archive = paths.Windows(args[0]);
    size_t volumeSize = 0;
    DWORD method = CMultiFileArchive::kMethodLh5;
    WORD destination = 0;
    std::vector<Member> members;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--volume-size" || a == "--method" || a == "--dest") {
            if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
            const std::string& v = args[++i];
            if (a == "--volume-size") {
                volumeSize = ParseNumber(v, "volume size");
                if (volumeSize < kMinVolumeSize) throw UsageError{"volume size below " + std::to_string(kMinVolumeSize)};
            } else if (a == "--method") {
                if (v == "stored") method = CMultiFileArchive::kMethodStored;
                else if (v == "lh5") method = CMultiFileArchive::kMethodLh5;
                else throw UsageError{"bad method: " + v};
            } else {
                DWORD d = ParseNumber(v, "destination");
                if (d > 0xFFFF) throw UsageError{"bad destination: " + v};
                destination = static_cast<WORD>(d);
            }
        } else if (a.starts_with("--")) {
            throw UsageError{"unknown option: " + a};
        } else {
            members.push_back(Pack(paths.Windows(a), method, destination));
        }
    }
    if (members.empty()) throw UsageError{"no files"};

    std::vector<mfarc::StreamItem> items;
    for (const Member& m : members) {
        items.push_back({CMultiFileEntryHeader::kSize, false});
        items.push_back({m.stored.size(), true});
    }
    auto cuts = mfarc::PlaceCuts(items, volumeSize ? volumeSize - CTag::kSize : 0);
    if (!cuts) throw ToolError{"volume size " + std::to_string(volumeSize) + " leaves no room to continue a member"};

    // The member stream, with the continuation flag of each member that a cut falls in.
    std::vector<BYTE> stream;
    size_t nextCut = 0;
    for (Member& m : members) {
        size_t dataStart = stream.size() + CMultiFileEntryHeader::kSize;
        size_t dataEnd = dataStart + m.stored.size();
        while (nextCut < cuts->size() && (*cuts)[nextCut] < dataEnd) {
            m.header.continuation = 1;
            ++nextCut;
        }
        BYTE raw[CMultiFileEntryHeader::kSize];
        m.header.Store(raw);
        stream.insert(stream.end(), raw, raw + sizeof raw);
        stream.insert(stream.end(), m.stored.begin(), m.stored.end());
    }

    // Every volume's name is known before the first is written: the setup
    // counts the last character of the name on, and past 9 comes ':'.
    std::vector<size_t> ends = *cuts;
    ends.push_back(stream.size());
    std::vector<CString> names{CString(archive.c_str())};
    while (names.size() < ends.size()) {
        CString next = names.back();
        BOOL named = CMultiFileArchive::NextVolumeName(next);
        unsigned char last = named ? static_cast<unsigned char>(next[next.GetLength() - 1]) : 0;
        if (!named || last < 0x20 || std::strchr("\\/:*?\"<>| .", last))
            throw ToolError{"the archive needs " + std::to_string(ends.size()) + " volumes, but the setup's names for them end with " +
                            paths.Shown(static_cast<LPCTSTR>(names.back())) + " (volume " + std::to_string(names.size()) + ")"};
        names.push_back(next);
    }
    size_t from = 0;
    for (size_t v = 0; v < ends.size(); ++v) {
        const CString& name = names[v];
        CPathFile file;
        file.OpenCreate(name);
        CTag tag;
        tag.Set(CMultiFileArchive::kTag, 1, CTag::kSize);
        BYTE raw[CTag::kSize];
        tag.Store(raw);
        file.Write(raw, sizeof raw);
        file.Write(stream.data() + from, static_cast<UINT>(ends[v] - from));
        file.Close();
        from = ends[v];
    }
    return 0;
}

std::string TimeText(DWORD time)
{
    time_t t = time;
    struct tm tm;
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

const char* MethodName(DWORD method)
{
    return method == CMultiFileArchive::kMethodStored ? "stored" : method == CMultiFileArchive::kMethodLh5 ? "lh5" : "?";
}

// Walks every member; extracts each into dir when dir is given, else reads
// past its stored data.
int Walk(const std::string& archivePath, const std::string* dir, bool print)
{
    CMediaArchive archive;
    archive.Open(archivePath.c_str());
    CMultiFileEntry entry(archive);
    while (archive.NextEntry(entry, FALSE)) {
        const CMultiFileEntryHeader& h = entry.m_header;
        CString name = h.StoredName();
        if (print) {
            std::printf("%s %lu %lu %s %u %02X %s %08lX\n", static_cast<LPCTSTR>(name),
                        static_cast<unsigned long>(h.unpackedSize), static_cast<unsigned long>(h.storedSize),
                        MethodName(h.method), h.destination, h.attributes & 0xFF, TimeText(h.time).c_str(),
                        static_cast<unsigned long>(h.check));
        }
        if (dir) {
            std::string problem = PlainNameProblem(name);
            if (!problem.empty()) throw ToolError{std::string(name) + ": " + problem};
            std::string out = *dir + "\\" + static_cast<LPCTSTR>(name);
            entry.SetOutputName(out.c_str());
            try {
                archive.Extract(entry);
            } catch (CException* e) {
                // Nothing half-extracted stays behind, as in the setup; a
                // member stamped read-only goes too.
                ::SetFileAttributesA(out.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileA(out.c_str());
                throw MemberError{std::string(name), e};
            }
        } else {
            // The next header lies behind this member's data, which may go on
            // in the next volume.
            archive.m_pCurrentEntry = &entry;
            std::vector<BYTE> skip(16384);
            for (DWORD left = h.storedSize; left > 0;) {
                UINT got = archive.Read(skip.data(), std::min<DWORD>(left, skip.size()));
                if (got == 0) {
                    archive.m_pCurrentEntry = nullptr;
                    AfxThrowFileException(CFileException::endOfFile, -1, NULL);
                }
                left -= got;
            }
            archive.m_pCurrentEntry = nullptr;
        }
    }
    return 0;
}

int Test(const Paths& paths, const std::string& archive)
{
    // Every member is extracted, and so checked, into a folder that goes away.
    std::string dir = paths.TempDirectory() + "\\MFARC" + std::to_string(::getpid());
    ::CreateDirectoryA(dir.c_str(), NULL);
    auto host = Machine::Current().ToHost(dir);
    struct Remove {
        std::optional<fs::path> host;
        ~Remove()
        {
            std::error_code ec;
            if (host) fs::remove_all(*host, ec);
        }
    } remove{host};
    return Walk(archive, &dir, false);
}

std::string Message(CException* e)
{
    std::unique_ptr<CXException, void (*)(CXException*)> own(nullptr, [](CXException* x) { x->Delete(); });
    CXException* x = dynamic_cast<CXException*>(e);
    if (!x) {
        x = CXException::FromMfcException(e);
        own.reset(x);
    }
    if (!x) return "out of memory";
    x->LoadMessage();
    return static_cast<LPCTSTR>(CXException::s_strMessage);
}

// The reader's message, followed by the file a file error names.
std::string Message(const Paths& paths, CException* e)
{
    std::string file;
    if (auto* f = dynamic_cast<CFileException*>(e); f && !f->m_strFileName.IsEmpty())
        file = " (" + paths.Shown(static_cast<LPCTSTR>(f->m_strFileName)) + ")";
    return Message(e) + file;
}

}  // namespace

int main(int argc, char** argv)
{
    return kCommandLine.Run(argc, argv, [](const std::vector<std::string>& args) {
        if (args.empty()) throw UsageError{"missing command"};
        std::string command = args[0];
        std::vector<std::string> rest(args.begin() + 1, args.end());
        bool fits = (command == "create" && rest.size() >= 2) || ((command == "list" || command == "test") && rest.size() == 1) ||
                    (command == "extract" && rest.size() == 2);
        if (!fits) throw UsageError{"bad command: " + command};
        Paths paths(rest);
        try {
            if (command == "create") return Create(paths, rest);
            std::string archive = paths.Windows(rest[0]);
            if (command == "list") return Walk(archive, nullptr, true);
            if (command == "test") return Test(paths, archive);
            std::string dir = paths.Windows(rest[1]);
            ::CreateDirectoryA(dir.c_str(), NULL);
            return Walk(archive, &dir, false);
        } catch (CException* e) {
            std::string what = Message(paths, e);
            e->Delete();
            return kCommandLine.Fail(what);
        } catch (const MemberError& m) {
            std::string what = m.member + ": " + Message(paths, m.error);
            m.error->Delete();
            return kCommandLine.Fail(what);
        }
    });
}

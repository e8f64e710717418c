// tw-calrender: draws a layout of the calendar engine over a date range, with
// events, into PNG files (a screen DC) or one PDF (a printer DC).
//   calrender --type N --from YYYY-MM-DD --to YYYY-MM-DD [--events FILE]
//             [--form K|--all-forms] [--pdf] --out PREFIX
#include "events_file.h"

#include <twengine.h>
#include <gdi/gdi.h>
#include <machine/machine.h>

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kPageWidth = 1100;  // Letter landscape at 100 units an inch
constexpr int kPageHeight = 850;
constexpr int kMargin = 25;
constexpr int kMaxForms = 9999;

struct Options {
    int type = -1;
    TWDate from, to;
    std::string events;
    int form = 1;
    bool allForms = false;
    bool pdf = false;
    std::string out;
};

const char kUsage[] =
    "usage: calrender --type N --from YYYY-MM-DD --to YYYY-MM-DD [--events FILE] [--form K|--all-forms] [--pdf] "
    "--out PREFIX\n";

int Fail(const std::string& what, int code = 1) {
    std::cerr << "calrender: " << what << "\n";
    return code;
}

// 0 on success, else the exit code.
int ParseArguments(int argc, char** argv, Options& o) {
    bool haveFrom = false, haveTo = false, haveForm = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help") {
            std::cout << kUsage;
            return -1;
        } else if (a == "--type" && value(v)) {
            char* end = nullptr;
            long t = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || t < 0 || t >= LAYOUT_TYPES) return Fail("bad layout type: " + v, 2);
            o.type = static_cast<int>(t);
        } else if (a == "--from" && value(v)) {
            if (!calrender::ParseDate(v, o.from)) return Fail("bad date: " + v, 2);
            haveFrom = true;
        } else if (a == "--to" && value(v)) {
            if (!calrender::ParseDate(v, o.to)) return Fail("bad date: " + v, 2);
            haveTo = true;
        } else if (a == "--events" && value(v)) {
            o.events = v;
        } else if (a == "--form" && value(v)) {
            char* end = nullptr;
            long k = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || k < 1 || k > kMaxForms) return Fail("bad form: " + v, 2);
            o.form = static_cast<int>(k);
            haveForm = true;
        } else if (a == "--all-forms") {
            o.allForms = true;
        } else if (a == "--pdf") {
            o.pdf = true;
        } else if (a == "--out" && value(v)) {
            o.out = v;
        } else {
            std::cerr << kUsage;
            return Fail("bad argument: " + a, 2);
        }
    }
    if (o.type < 0 || !haveFrom || !haveTo || o.out.empty()) {
        std::cerr << kUsage;
        return Fail("--type, --from, --to and --out are needed", 2);
    }
    if (haveForm && o.allForms) return Fail("--form and --all-forms exclude each other", 2);
    return 0;
}

// The machine the engine loads its plug-ins from: TIDEWICK_MACHINE's, or a
// temporary one for this run.
class RunMachine {
public:
    bool Open(std::string& error) {
        const char* named = std::getenv("TIDEWICK_MACHINE");
        try {
            if (!named || !*named) {
                std::string pattern = (fs::temp_directory_path() / "tw-calrender-XXXXXX").string();
                if (!::mkdtemp(pattern.data())) {
                    error = "cannot make a temporary machine";
                    return false;
                }
                temp_ = pattern;
                platform::machine::Machine::Create(temp_);
                platform::machine::Machine::Use(temp_);
            }
            platform::machine::Machine::Current();
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
        return true;
    }
    ~RunMachine() {
        std::error_code ec;
        if (!temp_.empty()) fs::remove_all(temp_, ec);
    }

private:
    fs::path temp_;
};

// The plug-in of this build, beside the tool, put into the machine's System
// directory unless the same file is there.
bool ProvidePlugin(int type, std::string& error) {
    CString file = TWEngineString(IDS_LAYOUT_FILE_FIRST + type);
    if (file.IsEmpty()) return true;
    std::string name(file);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    char self[4096];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return true;
    fs::path built = fs::path(std::string(self, static_cast<size_t>(n))).parent_path() / name;
    if (!fs::exists(built)) return true;  // not built here: the engine reports it missing
    char sysdir[MAX_PATH];
    ::GetSystemDirectory(sysdir, sizeof sysdir);
    auto host = platform::machine::Machine::Current().ToHost(std::string(sysdir) + "\\" + name);
    if (!host) return true;
    std::error_code ec;
    if (fs::exists(*host, ec) && fs::file_size(*host, ec) == fs::file_size(built, ec) &&
        fs::last_write_time(*host, ec) >= fs::last_write_time(built, ec))
        return true;
    fs::create_directories(host->parent_path(), ec);
    fs::path temp = host->string() + ".new";
    if (!fs::copy_file(built, temp, fs::copy_options::overwrite_existing, ec) || (fs::rename(temp, *host, ec), ec)) {
        error = "cannot put " + name + " into the machine: " + ec.message();
        return false;
    }
    return true;
}

CString YearText(const TWDate& from, const TWDate& to) {
    CString s;
    if (from.Year == to.Year) s.Format("%d", from.Year);
    else s.Format("%d - %d", from.Year, to.Year);
    return s;
}

void SetUpLayout(TWLayout& layout, const Options& o) {
    layout.StartDate = o.from;
    layout.EndDate = o.to;
    layout.TextItems[TEXTITEM_TITLE].Text = YearText(o.from, o.to);
    layout.TextItems[TEXTITEM_SUBTITLE].Text = TWLayoutCombo::LayoutName(o.type);
    CString footer;
    footer.Format("%04d-%02d-%02d to %04d-%02d-%02d", o.from.Year, o.from.Month, o.from.Day, o.to.Year, o.to.Month,
                  o.to.Day);
    layout.TextItems[TEXTITEM_FOOTER].Text = footer;
}

int NoSuchForm(int form, CCalendar& calendar) {
    return Fail("no form " + std::to_string(form) + ": the page has " + std::to_string(calendar.GetTotalFormsReq()) +
                (calendar.GetTotalFormsReq() == 1 ? " form" : " forms"));
}

int Render(TWLayoutPlugin& plugin, CCalendar& calendar, const Options& o) {
    if (o.pdf) {
        DEVMODE mode{};
        mode.dmSize = sizeof mode;
        mode.dmFields = DM_ORIENTATION;
        mode.dmOrientation = DMORIENT_LANDSCAPE;
        fs::path file = o.out + ".pdf";
        HDC hdc = platform::gdi::CreatePdfDC(file, &mode);
        if (!hdc) return Fail("cannot write " + file.string());
        CDC dc;
        dc.Attach(hdc);
        dc.m_bPrinting = TRUE;
        DOCINFO info{};
        info.cbSize = sizeof info;
        info.lpszDocName = "calrender";
        std::string out = file.string();
        info.lpszOutput = out.c_str();
        dc.StartDoc(&info);
        calendar.SetViewRect(CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)));
        // A page for each drawing call.
        int form = o.form;
        for (;;) {
            dc.StartPage();
            int shown = DrawCalendarForm(plugin, calendar, &dc, form);
            dc.EndPage();
            if (shown > calendar.GetTotalFormsReq()) {
                dc.AbortDoc();
                dc.Detach();
                ::DeleteDC(hdc);
                return NoSuchForm(form, calendar);
            }
            if (!o.allForms || form >= calendar.GetTotalFormsReq() || form >= kMaxForms) break;
            ++form;
        }
        int rc = dc.EndDoc();
        dc.Detach();
        ::DeleteDC(hdc);
        return rc > 0 ? 0 : Fail("cannot write " + file.string());
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight);
    HDC hdc = platform::gdi::CreateSurfaceDC(surface);
    CDC dc;
    dc.Attach(hdc);
    calendar.SetViewRect(CRect(kMargin, kMargin, kPageWidth - kMargin, kPageHeight - kMargin));
    CRect page(0, 0, kPageWidth, kPageHeight);
    int rc = 0;
    int form = o.form;
    for (;;) {
        dc.FillSolidRect(&page, RGB(255, 255, 255));
        int shown = DrawCalendarForm(plugin, calendar, &dc, form);
        if (shown > calendar.GetTotalFormsReq()) {
            rc = NoSuchForm(form, calendar);
            break;
        }
        std::string file = o.out + "-" + std::to_string(shown) + ".png";
        if (!platform::gdi::WritePng(surface, file)) {
            rc = Fail("cannot write " + file);
            break;
        }
        if (!o.allForms || form >= calendar.GetTotalFormsReq() || form >= kMaxForms) break;
        ++form;
    }
    dc.Detach();
    ::DeleteDC(hdc);
    cairo_surface_destroy(surface);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (int rc = ParseArguments(argc, argv, o)) return rc < 0 ? 0 : rc;

    RunMachine machine;
    std::string error;
    if (!machine.Open(error)) return Fail(error);

    CTwwinApp app;
    TWCalDoc& doc = *app.CurrentDoc();
    if (!o.events.empty()) {
        std::ifstream in(o.events);
        if (!in) return Fail("cannot read " + o.events);
        if (!calrender::ReadEvents(in, doc.Events(), error)) return Fail(o.events + ": " + error);
    }
    doc.SelectLayout(o.type);
    SetUpLayout(*doc.Layouts(o.type), o);
    CCalendar& calendar = *doc.Calendar();
    calendar.SetKeyDate(o.from);

    if (!ProvidePlugin(o.type, error)) return Fail(error);
    TWLayoutPlugin plugin;
    CString message;
    if (!plugin.Load(o.type, message)) return Fail(std::string(message));
    plugin.BuildCalendarCellTable(calendar);
    plugin.BuildCalendarOccurrenceTable(calendar);
    return Render(plugin, calendar, o);
}

// tw-calrender: draws a layout of the calendar engine over a date range, with
// events, into PNG files (a screen DC) or one PDF (a printer DC).
//   calrender --type N --from YYYY-MM-DD --to YYYY-MM-DD [--events FILE]
//             [--set FIELD=VALUE]... [--form K|--all-forms] [--overflow]
//             [--pdf] --out PREFIX
#include "command_line.h"
#include "events_file.h"

#include <twengine.h>
#include <gdi/gdi.h>
#include <machine/machine.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>
#include <strings.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kPageWidth = 1100;  // Letter landscape at 100 units an inch
constexpr int kPageHeight = 850;
constexpr int kMargin = 25;
constexpr int kMaxForms = 9999;

constexpr int kWeekDays = 7;

const tools::CommandLine kCommandLine(
    "calrender",
    {"--type N --from YYYY-MM-DD --to YYYY-MM-DD [--events FILE] [--set FIELD=VALUE]...\n"
     "                       [--form K|--all-forms] [--overflow] [--pdf] --out PREFIX"},
    "fields: FirstHour LastHour (0-23) TimeIncrement (0-4) UntimedRowMode (0-4) DayWidthMode (0-3)\n"
    "        IncrementShrinkPercent (0-99) TwoForms ShowSmallCalendars FullWidthMonths (0-1)\n"
    "        WeekStartDay (0-6, 0 Sunday) 24HourClock Monochrome (0-1)\n");


// A setting --set reaches: a field of the layout, or one of the program's
// (the clock, a monochrome printer).
struct Setting {
    const char* name;
    int min, max;
    std::function<void(TWLayout&, CCalendar&, int)> apply;
};

const std::vector<Setting>& Settings() {
    static const std::vector<Setting> settings = {
        {"FirstHour", 0, 23, [](TWLayout& l, CCalendar&, int v) { l.FirstHour = static_cast<short>(v); }},
        {"LastHour", 0, 23, [](TWLayout& l, CCalendar&, int v) { l.LastHour = static_cast<short>(v); }},
        {"TimeIncrement", 0, 4, [](TWLayout& l, CCalendar&, int v) { l.TimeIncrement = static_cast<short>(v); }},
        {"UntimedRowMode", 0, 4, [](TWLayout& l, CCalendar&, int v) { l.UntimedRowMode = static_cast<short>(v); }},
        {"DayWidthMode", 0, 3, [](TWLayout& l, CCalendar&, int v) { l.DayWidthMode = static_cast<short>(v); }},
        {"IncrementShrinkPercent", 0, 99,
         [](TWLayout& l, CCalendar&, int v) { l.IncrementShrinkPercent = static_cast<short>(v); }},
        {"TwoForms", 0, 1, [](TWLayout& l, CCalendar&, int v) { l.TwoForms = v; }},
        {"ShowSmallCalendars", 0, 1, [](TWLayout& l, CCalendar&, int v) { l.ShowSmallCalendars = v; }},
        {"FullWidthMonths", 0, 1, [](TWLayout& l, CCalendar&, int v) { l.FullWidthMonths = v; }},
        {"WeekStartDay", 0, 6, [](TWLayout& l, CCalendar&, int v) { l.WeekStartDay = v; }},
        {"24HourClock", 0, 1, [](TWLayout&, CCalendar&, int v) { TWTime::Set24HourFormat(v != 0); }},
        {"Monochrome", 0, 1, [](TWLayout&, CCalendar& c, int v) { c.SetMonochrome(v != 0); }},
    };
    return settings;
}

const Setting* FindSetting(const std::string& name) {
    for (const Setting& s : Settings())
        if (::strcasecmp(s.name, name.c_str()) == 0) return &s;
    return nullptr;
}

struct Options {
    int type = -1;
    TWDate from, to;
    std::string events;
    std::vector<std::pair<const Setting*, int>> settings;
    int form = 1;
    bool allForms = false;
    bool overflow = false;
    bool pdf = false;
    std::string out;
};

// FIELD=VALUE of --set; 0 on success, else the exit code.
int ParseSetting(const std::string& text, Options& o) {
    size_t eq = text.find('=');
    const Setting* setting = eq == std::string::npos ? nullptr : FindSetting(text.substr(0, eq));
    if (!setting) return kCommandLine.BadUsage("bad setting: " + text + " (FIELD=VALUE; see --help)");
    std::string v = text.substr(eq + 1);
    char* end = nullptr;
    long value = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end || value < setting->min || value > setting->max)
        return kCommandLine.BadUsage("bad value for " + std::string(setting->name) + ": " + v + " (" +
                                     std::to_string(setting->min) + " to " + std::to_string(setting->max) + ")");
    o.settings.emplace_back(setting, static_cast<int>(value));
    return 0;
}

// 0 on success, else the exit code.
int ParseArguments(const std::vector<std::string>& args, Options& o) {
    bool haveFrom = false, haveTo = false, haveForm = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            kCommandLine.Help();
            return -1;
        } else if (a == "--type" && value(v)) {
            char* end = nullptr;
            long t = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || t < 0 || t >= LAYOUT_TYPES) return kCommandLine.BadUsage("bad layout type: " + v);
            o.type = static_cast<int>(t);
        } else if (a == "--from" && value(v)) {
            if (!calrender::ParseDate(v, o.from)) return kCommandLine.BadUsage("bad date: " + v);
            haveFrom = true;
        } else if (a == "--to" && value(v)) {
            if (!calrender::ParseDate(v, o.to)) return kCommandLine.BadUsage("bad date: " + v);
            haveTo = true;
        } else if (a == "--events" && value(v)) {
            o.events = v;
        } else if (a == "--set" && value(v)) {
            if (int rc = ParseSetting(v, o)) return rc;
        } else if (a == "--overflow") {
            o.overflow = true;
        } else if (a == "--form" && value(v)) {
            char* end = nullptr;
            long k = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || k < 1 || k > kMaxForms) return kCommandLine.BadUsage("bad form: " + v);
            o.form = static_cast<int>(k);
            haveForm = true;
        } else if (a == "--all-forms") {
            o.allForms = true;
        } else if (a == "--pdf") {
            o.pdf = true;
        } else if (a == "--out" && value(v)) {
            o.out = v;
        } else {
            return kCommandLine.BadUsage("bad argument: " + a);
        }
    }
    if (o.type < 0 || !haveFrom || !haveTo || o.out.empty())
        return kCommandLine.BadUsage("--type, --from, --to and --out are needed");
    if (haveForm && o.allForms) return kCommandLine.BadUsage("--form and --all-forms exclude each other");
    // A range given backwards is the same range.
    if (o.to.JulianDate() < o.from.JulianDate()) std::swap(o.from, o.to);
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

CString RangeText(const TWDate& from, const TWDate& to) {
    CString s;
    s.Format("%04d-%02d-%02d to %04d-%02d-%02d", from.Year, from.Month, from.Day, to.Year, to.Month, to.Day);
    return s;
}

void SetUpLayout(TWLayout& layout, int type, const TWDate& from, const TWDate& to) {
    layout.StartDate = from;
    layout.EndDate = to;
    layout.TextItems[TEXTITEM_TITLE].Text = YearText(from, to);
    layout.TextItems[TEXTITEM_SUBTITLE].Text = TWLayoutCombo::LayoutName(type);
    layout.TextItems[TEXTITEM_FOOTER].Text = RangeText(from, to);
}

bool IsWeekType(int type) { return type == LAYOUT_WEEK || type == LAYOUT_WEEKSCHEDULE || type == LAYOUT_WEEKVIEWER; }

// The ranges drawn one after the other: the whole range, except that a week
// page shows at most a week, so a longer range is drawn a week at a time,
// each from the layout's week start (the first and last may be shorter).
std::vector<std::pair<TWDate, TWDate>> Ranges(int type, int weekStart, const TWDate& from, const TWDate& to) {
    long first = from.JulianDate(), last = to.JulianDate();
    if (!IsWeekType(type) || last - first < kWeekDays) return {{from, to}};
    std::vector<std::pair<TWDate, TWDate>> ranges;
    for (long day = first; day <= last;) {
        long end = day;
        while (end < last && TWDate(end + 1).Weekday() != weekStart) ++end;
        ranges.emplace_back(TWDate(day), TWDate(end));
        day = end + 1;
    }
    return ranges;
}

// Where the pages go: PNG files, or the pages of one PDF.
class Pages {
public:
    virtual ~Pages() = default;
    virtual CDC* dc() = 0;
    virtual CRect View() = 0;
    virtual void Begin() = 0;
    // Writes the page begun; false when it cannot be written.
    virtual bool End(const std::string& name) = 0;
    virtual bool Close() = 0;
    virtual void Abort() = 0;
    std::string error;
};

class PngPages : public Pages {
public:
    explicit PngPages(std::string prefix)
        : prefix_(std::move(prefix)),
          surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight)) {
        dc_.Attach(platform::gdi::CreateSurfaceDC(surface_));
    }
    ~PngPages() override {
        ::DeleteDC(dc_.Detach());
        cairo_surface_destroy(surface_);
    }
    CDC* dc() override { return &dc_; }
    CRect View() override { return CRect(kMargin, kMargin, kPageWidth - kMargin, kPageHeight - kMargin); }
    void Begin() override {
        CRect page(0, 0, kPageWidth, kPageHeight);
        dc_.FillSolidRect(&page, RGB(255, 255, 255));
    }
    bool End(const std::string& name) override {
        std::string file = prefix_ + "-" + name + ".png";
        if (platform::gdi::WritePng(surface_, file)) return true;
        error = "cannot write " + file;
        return false;
    }
    bool Close() override { return true; }
    void Abort() override {}

private:
    std::string prefix_;
    cairo_surface_t* surface_;
    CDC dc_;
};

class PdfPages : public Pages {
public:
    explicit PdfPages(const std::string& prefix) : file_(prefix + ".pdf") {}
    ~PdfPages() override {
        if (dc_.GetSafeHdc()) ::DeleteDC(dc_.Detach());
    }
    bool Open() {
        // The PNG form fails on a folder that is not there; so does this one,
        // writing nothing.
        std::error_code ec;
        if (file_.has_parent_path() && !fs::is_directory(file_.parent_path(), ec)) {
            error = "cannot write " + file_.string();
            return false;
        }
        DEVMODE mode{};
        mode.dmSize = sizeof mode;
        mode.dmFields = DM_ORIENTATION;
        mode.dmOrientation = DMORIENT_LANDSCAPE;
        HDC hdc = platform::gdi::CreatePdfDC(file_, &mode);
        if (!hdc) {
            error = "cannot write " + file_.string();
            return false;
        }
        dc_.Attach(hdc);
        dc_.m_bPrinting = TRUE;
        DOCINFO info{};
        info.cbSize = sizeof info;
        info.lpszDocName = "calrender";
        out_ = file_.string();
        info.lpszOutput = out_.c_str();
        dc_.StartDoc(&info);
        return true;
    }
    CDC* dc() override { return &dc_; }
    CRect View() override { return CRect(0, 0, dc_.GetDeviceCaps(HORZRES), dc_.GetDeviceCaps(VERTRES)); }
    void Begin() override { dc_.StartPage(); }
    bool End(const std::string&) override {
        dc_.EndPage();
        return true;
    }
    bool Close() override {
        if (dc_.EndDoc() > 0) return true;
        error = "cannot write " + file_.string();
        return false;
    }
    void Abort() override { dc_.AbortDoc(); }

private:
    fs::path file_;
    std::string out_;
    CDC dc_;
};

// Lays out every form of the calendar without drawing and gives their count.
int CountForms(TWLayoutPlugin& plugin, CCalendar& calendar, CDC* dc) {
    calendar.SetNoDisplay(TRUE);
    DrawCalendarForm(plugin, calendar, dc, kMaxForms);
    calendar.SetNoDisplay(FALSE);
    return std::max(1, calendar.GetTotalFormsReq());
}

// The run: the pages of each range and, when asked, their overflow pages.
class Run {
public:
    Run(const Options& o, TWCalDoc& doc, Pages& pages) : o_(o), doc_(doc), pages_(pages) {}

    int Draw(TWLayoutPlugin& plugin) {
        CCalendar& calendar = *doc_.Calendar();
        TWLayout& layout = *doc_.Layouts(o_.type);
        calendar.SetViewRect(pages_.View());
        for (const auto& [from, to] : Ranges(o_.type, layout.WeekStartDay, o_.from, o_.to)) {
            SetUpLayout(layout, o_.type, from, to);
            calendar.SetKeyDate(from);
            calendar.SetRedoRects(TRUE);
            plugin.BuildCalendarCellTable(calendar);
            plugin.BuildCalendarOccurrenceTable(calendar);
            int forms = CountForms(plugin, calendar, pages_.dc());
            bool drawn = false;
            for (int form = 1; form <= forms; ++form) {
                ++page_;
                if (!o_.allForms && page_ != o_.form) continue;
                pages_.Begin();
                DrawCalendarForm(plugin, calendar, pages_.dc(), form);
                if (!pages_.End(std::to_string(page_))) return kCommandLine.Fail(pages_.error);
                drawn = true;
            }
            if (drawn && o_.overflow)
                if (int rc = DrawOverflow(from, to)) return rc;
            if (!o_.allForms && page_ >= o_.form) break;
        }
        if (page_ < o_.form) {
            pages_.Abort();
            return kCommandLine.Fail("no form " + std::to_string(o_.form) + ": the page has " + std::to_string(page_) +
                        (page_ == 1 ? " form" : " forms"));
        }
        return pages_.Close() ? 0 : kCommandLine.Fail(pages_.error);
    }

private:
    // The overflow page of the forms just drawn, when anything overflowed.
    int DrawOverflow(const TWDate& from, const TWDate& to) {
        if (!doc_.Calendar()->IsOverflowOnAnyForm()) return 0;
        if (!overflowPlugin_) {
            std::string error;
            if (!ProvidePlugin(LAYOUT_TEXT, error)) return kCommandLine.Fail(error);
            overflowPlugin_ = std::make_unique<TWLayoutPlugin>();
            CString message;
            if (!overflowPlugin_->Load(LAYOUT_TEXT, message)) return kCommandLine.Fail(std::string(message));
        }
        TWLayout& text = *doc_.Layouts(LAYOUT_TEXT);
        SetUpLayout(text, LAYOUT_TEXT, from, to);
        text.TextItems[TEXTITEM_SUBTITLE].Text = "More events: " + TWLayoutCombo::LayoutName(o_.type);
        CCalendar& overflow = *doc_.OverflowCalendar();
        overflowPlugin_->BuildCalendarCellTable(overflow);
        overflowPlugin_->BuildCalendarOccurrenceTable(overflow);
        int forms = CountForms(*overflowPlugin_, overflow, pages_.dc());
        for (int form = 1; form <= forms; ++form) {
            pages_.Begin();
            DrawCalendarForm(*overflowPlugin_, overflow, pages_.dc(), form);
            if (!pages_.End("overflow-" + std::to_string(++overflowPage_))) return kCommandLine.Fail(pages_.error);
        }
        return 0;
    }

    const Options& o_;
    TWCalDoc& doc_;
    Pages& pages_;
    int page_ = 0, overflowPage_ = 0;
    std::unique_ptr<TWLayoutPlugin> overflowPlugin_;
};

int Main(const std::vector<std::string>& args) {
    Options o;
    if (int rc = ParseArguments(args, o)) return rc < 0 ? 0 : rc;

    RunMachine machine;
    std::string error;
    if (!machine.Open(error)) return kCommandLine.Fail(error);

    CTwwinApp app;
    TWCalDoc& doc = *app.CurrentDoc();
    if (!o.events.empty()) {
        std::ifstream in(o.events);
        if (!in) return kCommandLine.Fail("cannot read " + o.events);
        if (!calrender::ReadEvents(in, doc.Events(), error)) return kCommandLine.Fail(o.events + ": " + error);
    }
    doc.SelectLayout(o.type);
    TWLayout& layout = *doc.Layouts(o.type);
    CCalendar& calendar = *doc.Calendar();
    // A week schedule without its untimed row would show no untimed event.
    if (o.type == LAYOUT_WEEKSCHEDULE || o.type == LAYOUT_WEEKVIEWER) layout.UntimedRowMode = 1;
    for (const auto& [setting, value] : o.settings) setting->apply(layout, calendar, value);
    if (layout.FirstHour > layout.LastHour)
        return kCommandLine.BadUsage("FirstHour " + std::to_string(layout.FirstHour) + " is after LastHour " +
                                     std::to_string(layout.LastHour));

    if (!ProvidePlugin(o.type, error)) return kCommandLine.Fail(error);
    TWLayoutPlugin plugin;
    CString message;
    if (!plugin.Load(o.type, message)) return kCommandLine.Fail(std::string(message));
    if (o.pdf) {
        PdfPages pages(o.out);
        if (!pages.Open()) return kCommandLine.Fail(pages.error);
        return Run(o, doc, pages).Draw(plugin);
    }
    PngPages pages(o.out);
    return Run(o, doc, pages).Draw(plugin);
}

}  // namespace

int main(int argc, char** argv) {
    return kCommandLine.Run(argc, argv, Main);
}

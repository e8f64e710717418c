#include "media_content.h"

#include <canvas.h>

#include <cstdint>
#include <sstream>
#include <string_view>

namespace fs = std::filesystem;

namespace media {

namespace {

// Destinations of the profile; 5 to 7 hold the self-registering libraries
// where the setup looks for them, 3 gets the calendar program's Alarms
// folder, and the files of 1000 are the user's and stay at an uninstall.
const char kMainDestination[] = "[destinations]\r\n0=Tidewick|-1|C:\\TIDEWICK\\\r\n";
// The 16-bit setup writes destination 9 into the calendar program's settings
// as its tools folder.
const char kMainDestination16[] = "[destinations]\r\n0=TIDEWICK|-1|\r\n9=Tools|0|\r\n";
const char kDestinations[] =
    "1=Calendars|0|\r\n"
    "2=Pictures|0|\r\n"
    "3=Data|0|\r\n"
    "5=System|0|\r\n"
    "6=Filters|0|\r\n"
    "7=Filters\\Import|0|\r\n"
    "1000=My Calendars|0|\r\n";

const char kGroups[] =
    "[groups]\r\n"
    "program=Program Files|program|1|1|1\r\n"
    "samples=Sample Calendars|samples|0|1|1\r\n"
    "pictures=Pictures|pictures|0|0|1\r\n";

// A text that reads like the product's: a calendar month of notes, long
// enough to be worth packing.
std::string SampleCalendar(const char* month, int days, int seed)
{
    std::ostringstream out;
    out << "Tidewick 4.0 sample calendar: " << month << "\r\n";
    const char* notes[] = {"Team meeting", "Dentist", "Library books due", "Call the plumber", "Birthday dinner",
                           "Quarterly report", "Piano lesson", "Market day"};
    for (int day = 1; day <= days; ++day)
        out << month << " " << day << "\t" << notes[(day * 7 + seed) % 8] << "\r\n";
    return out.str();
}

std::string HelpText()
{
    std::ostringstream out;
    out << "Tidewick 4.0\r\n\r\n";
    for (int i = 1; i <= 120; ++i)
        out << "Topic " << i
            << ": choose a layout, place your events, and print the calendar on the paper of your choice.\r\n";
    return out.str();
}

Member File(const std::string& name, const fs::path& source, int destination, bool lh5)
{
    Member m;
    m.name = name;
    m.source = source;
    m.destination = destination;
    m.lh5 = lh5;
    return m;
}

Member Made(const std::string& name, std::string bytes, int destination, bool lh5)
{
    Member m;
    m.name = name;
    m.bytes = std::move(bytes);
    m.destination = destination;
    m.lh5 = lh5;
    return m;
}

// Deliverables of the build under their Windows names, as far as built; the
// layout plug-ins after them, as the build lists them.
struct Deliverable {
    std::string built;
    std::string name;
};

std::vector<Deliverable> Deliverables()
{
    std::vector<Deliverable> all = {
        {"qmnotes", "qmnotes.exe"}, {"snapstyl.dll", "snapstyl.dll"}, {"recstore.dll", "recstore.dll"}};
    std::string_view plugins = TW_LAYOUT_PLUGINS;
    while (!plugins.empty()) {
        size_t end = plugins.find(',');
        std::string file(plugins.substr(0, end));
        all.push_back({file, file});
        plugins = end == std::string_view::npos ? std::string_view() : plugins.substr(end + 1);
    }
    return all;
}

}  // namespace

size_t Member::Size() const
{
    return source.empty() ? bytes.size() : size_t(fs::file_size(source));
}

std::string SamplePicture(int width, int height, int seed)
{
    platform::gdi::Canvas canvas(width, height, platform::gdi::Rgb{0, 0, 0});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bands of colour: a sky, a sea and a sun, different for each seed
            // (y counts from the bottom, as the file stores the rows).
            int band = (y * 4 / height + seed) % 4;
            int r = band == 0 ? 40 : band == 1 ? 80 + x % 64 : band == 2 ? 200 : 250;
            int g = (x * 255 / width + seed * 40) % 256;
            int b = band == 3 ? 60 : 255 - (y * 200 / height);
            int dx = x - width / 2, dy = y - height / 3;
            if (dx * dx + dy * dy < (width / 8) * (width / 8)) r = 255, g = 220, b = 0;
            canvas.Set(x, height - 1 - y, platform::gdi::Rgb{uint8_t(r), uint8_t(g), uint8_t(b)});
        }
    }
    std::vector<uint8_t> bytes = platform::gdi::WriteBmp(canvas.ToDib(2835));
    return std::string(bytes.begin(), bytes.end());
}

Media Describe(const fs::path& binDir, const fs::path& standinDir)
{
    Media m;

    Archive program{"twwin.ar1", "program", {}, 0};
    for (const Deliverable& d : Deliverables())
        if (fs::exists(binDir / d.built)) program.members.push_back(File(d.name, binDir / d.built, 0, true));
    program.members.push_back(File("twsched.exe", standinDir / "twsched.exe", 0, true));
    // What the Program Manager item "Uninstall Tidewick 4.0" starts.
    program.members.push_back(File("unsetup.exe", standinDir / "unsetup.exe", 0, true));
    program.members.push_back(Made("twwin.hlp", HelpText(), 0, true));
    program.members.push_back(Made("twlogo.bmp", SamplePicture(64, 48, 3), 0, false));
    program.members.push_back(File("imgservr.dll", standinDir / "imgservr.dll", 5, false));
    program.members.push_back(File("proxy.dll", standinDir / "proxy.dll", 5, true));
    program.members.push_back(File("asfltr.dll", standinDir / "asfltr.dll", 6, true));
    program.members.push_back(File("imfltr.dll", standinDir / "imfltr.dll", 7, false));
    m.archives.push_back(program);

    // Stored members over two volumes, cut in the middle of the picture.
    Archive samples{"samples.ar1", "samples", {}, 0};
    samples.members.push_back(Made("january.cal", SampleCalendar("January", 31, 1), 1, false));
    samples.members.push_back(Made("harbour.bmp", SamplePicture(160, 120, 1), 2, false));
    samples.members.push_back(Made("february.cal", SampleCalendar("February", 28, 2), 1, false));
    samples.members.push_back(Made("mycal.cal", SampleCalendar("March", 31, 3), 1000, false));
    size_t stream = 0;
    for (const Member& member : samples.members) stream += 346 + member.Size();
    // Each volume starts with its 8-byte archive header.
    samples.volumeSize = 8 + stream / 2 + 1;
    m.archives.push_back(samples);

    Archive pictures{"pictures.ar1", "pictures", {}, 0};
    pictures.members.push_back(Made("sunrise.bmp", SamplePicture(200, 150, 0), 2, true));
    pictures.members.push_back(Made("meadow.bmp", SamplePicture(120, 90, 2), 2, true));
    m.archives.push_back(pictures);

    PlainFile readme;
    readme.name = "readme.txt";
    readme.bytes = "Tidewick 4.0\r\n\r\nThank you for choosing Tidewick. Start the calendar from the Tidewick folder.\r\n";
    readme.group = "program";
    m.plainFiles.push_back(readme);
    return m;
}

static std::string Profile(const Media& media, const char* mainDestination)
{
    std::ostringstream out;
    out << mainDestination << kDestinations << kGroups;
    for (const char* group : {"program", "samples", "pictures"}) {
        out << "[" << group << "]\r\n";
        for (const PlainFile& file : media.plainFiles)
            if (file.group == group) out << file.name << "=" << file.Size() << "|0|1|1|" << file.destination << "|\r\n";
        for (const Archive& archive : media.archives) {
            if (archive.group != group) continue;
            size_t size = 0;
            for (const Member& member : archive.members) size += member.Size();
            out << archive.name << "=" << size << "|1|" << archive.members.size() << "|1|0|\r\n";
        }
    }
    out << "[targets]\r\n";
    for (const Archive& archive : media.archives)
        for (const Member& member : archive.members)
            if (member.name == "qmnotes.exe")
                out << "qmnotes.exe=0|-1|0|Tidewick Notes|||C:\\TIDEWICK\\qmnotes.exe\r\n";
    out << "readme.txt=0|-1|0|Read Me|||C:\\TIDEWICK\\readme.txt\r\n";
    out << "[diskettes]\r\n1=Tidewick 4.0 CD-ROM\r\n";
    return out.str();
}

std::string InstallProfile(const Media& media) { return Profile(media, kMainDestination); }

std::string InstallProfile16(const Media& media) { return Profile(media, kMainDestination16); }

std::vector<SettingsFile> SettingsFiles16()
{
    // Windows 3.1's registry holds default texts under HKEY_CLASSES_ROOT only.
    return {
        {"qm_set16.ini", "[mediatypes]\r\n"
                         "count = \"2\"\r\n"
                         "shortname = \"TWPicture\"\r\n"
                         "longname = \"Tidewick Picture\"\r\n"
                         "file1 = \".twp\"\r\n"
                         "file2 = \".twc\"\r\n"
                         "option = \"0\"\r\n"
                         "[Registry]\r\n"
                         "key = \"HKEY_CLASSES_ROOT\\TWCalendar\"\r\n"
                         "data = \"Tidewick Calendar\"\r\n"
                         "option = \"1\"\r\n"},
        {"qm_set17.ini", "[Registry]\r\n"
                         "key = \"HKEY_CLASSES_ROOT\\TWCalendar\\DefaultIcon\"\r\n"
                         "data = \"?0?qmnotes.exe,0\"\r\n"
                         "option = \"1\"\r\n"},
        {"qm_set18.ini", "[Registry]\r\n"
                         "key = \"HKEY_CLASSES_ROOT\\.cal\"\r\n"
                         "data = \"TWCalendar\"\r\n"
                         "option = \"1\"\r\n"},
    };
}

std::string SettingsScript()
{
    return "[interface]\r\n"
           "FileCopyDelayInterval = \"5\"\r\n"
           "[Option]\r\n"
           "Option = \"1\"\r\n"
           "ParentOption = \"0\"\r\n"
           "DialogText = \"Program Files\"\r\n"
           "OptionDescription = \"The calendar program and its tools\"\r\n"
           "Group = \"program\"\r\n"
           "Typical = \"true\"\r\n"
           "Compact = \"true\"\r\n"
           "UserVisible = \"true\"\r\n"
           "[Option]\r\n"
           "Option = \"2\"\r\n"
           "ParentOption = \"0\"\r\n"
           "DialogText = \"Sample Calendars\"\r\n"
           "OptionDescription = \"Calendars to start from\"\r\n"
           "Group = \"samples\"\r\n"
           "Typical = \"true\"\r\n"
           "UserVisible = \"true\"\r\n"
           "UserChoose = \"true\"\r\n"
           "[Option]\r\n"
           "Option = \"3\"\r\n"
           "ParentOption = \"0\"\r\n"
           "DialogText = \"Pictures\"\r\n"
           "OptionDescription = \"Pictures for calendar backgrounds\"\r\n"
           "Group = \"pictures\"\r\n"
           "UserVisible = \"true\"\r\n"
           "UserChoose = \"true\"\r\n"
           "[Registry]\r\n"
           "key = \"HKEY_CURRENT_USER\\Software\\Quenmark\\Tidewick\\4.0\"\r\n"
           "name = \"Path\"\r\n"
           "data = \"?0?\"\r\n"
           "option = \"0\"\r\n"
           "[Registry]\r\n"
           "key = \"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenmark\\Tidewick\\4.0\"\r\n"
           "name = \"Pictures\"\r\n"
           "data = \"?2?\"\r\n"
           "option = \"0\"\r\n"
           "[SharedDLL95]\r\n"
           "name = \"?5?imgservr.dll\"\r\n"
           "option = \"0\"\r\n"
           "[SharedDLLNT]\r\n"
           "name = \"?5?imgservr.dll\"\r\n"
           "option = \"0\"\r\n"
           "[mediatypes]\r\n"
           "count = \"2\"\r\n"
           "shortname = \"TWPicture\"\r\n"
           "longname = \"Tidewick Picture\"\r\n"
           "file1 = \".twp\"\r\n"
           "file2 = \".twc\"\r\n"
           "option = \"0\"\r\n";
}

std::string LicenceText()
{
    return "TIDEWICK 4.0 LICENCE AGREEMENT\r\n\r\n"
           "This is a sample licence for the sample media. You may install the sample product on any\r\n"
           "number of machines, try it, and remove it again.\r\n\r\n"
           "Click Yes to accept the agreement.\r\n";
}

}  // namespace media

// What the sample media hold: the archives with their members, the plain
// files, and the texts of the install profile, settings script and licence.
// Kept apart from the tool so that tests can read the same description.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace media {

// One member: the bytes of a file made here, or a file of the build.
struct Member {
    std::string name;
    std::string bytes;
    std::filesystem::path source;
    int destination = 0;
    bool lh5 = false;
    size_t Size() const;
};

struct Archive {
    std::string name;   // the first volume, e.g. "samples.ar1"
    std::string group;  // the file group whose section lists it
    std::vector<Member> members;
    // Bytes a volume may hold; 0: one volume.
    size_t volumeSize = 0;
};

struct PlainFile : Member {
    std::string group;
};

struct Media {
    std::vector<Archive> archives;
    std::vector<PlainFile> plainFiles;
};

// The media for the deliverables found in binDir and the stand-ins in standinDir.
Media Describe(const std::filesystem::path& binDir, const std::filesystem::path& standinDir);

// The install profile (install.ini) of the media: destinations, groups with
// their source items, program items and the diskette label.
std::string InstallProfile(const Media& media);
std::string SettingsScript();

// The 16-bit setup's install profile (setup16.ini): the same groups and
// items, with no fixed main directory, so that its page proposes the first
// fixed disk.
std::string InstallProfile16(const Media& media);
// The 16-bit settings files, qm_set16.ini to qm_set18.ini, read after
// copying: file name and text.
struct SettingsFile {
    std::string name;
    std::string text;
};
std::vector<SettingsFile> SettingsFiles16();
std::string LicenceText();

// A 24-bit BMP file of that size with a pattern picked by seed.
std::string SamplePicture(int width, int height, int seed);

}  // namespace media

// Writes the fuzz seeds: the test dialogs and menu as their resource bytes
// (behind the byte that picks the reader), and the sample script.
#include <winresource.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

void Write(const std::filesystem::path& file, char mode, LPCSTR name, LPCSTR type)
{
    HRSRC found = FindResource(nullptr, name, type);
    if (!found)
        return;
    auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    std::ofstream out(file, std::ios::binary);
    out.put(mode);
    out.write(bytes, SizeofResource(nullptr, found));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    for (int id : {100, 200, 300})
        Write(dir / ("dialog-" + std::to_string(id)), '\0', MAKEINTRESOURCE(id), RT_DIALOG);
    Write(dir / "menu-400", '\1', MAKEINTRESOURCE(400), RT_MENU);
    std::filesystem::copy_file(argv[2], dir / "script", std::filesystem::copy_options::overwrite_existing);
    return 0;
}

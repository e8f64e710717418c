// Printing: a printer DC's job becomes a PDF document, a page per StartPage.
#include "device_context.h"
#include "print_job.h"

#include <gdi/gdi.h>

#include <machine/machine.h>

#include <atomic>
#include <mutex>
#include <string>
#include <unistd.h>

using namespace platform::gdi;

namespace {

std::filesystem::path OutputDirectory()
{
    try {
        return platform::machine::Machine::Current().Root() / "printed";
    } catch (const std::exception&) {
    }
    return std::filesystem::temp_directory_path() / "tidewick-printed";
}

// A document name as a safe file name: no separators, no leading dots.
std::string FileNameFor(const char* docName)
{
    std::string name;
    for (const char* p = docName ? docName : ""; *p && name.size() < 64; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        name += (c < 32 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
                 c == '>' || c == '|')
                    ? '_'
                    : char(c);
    }
    while (!name.empty() && name.front() == '.') name.erase(name.begin());
    if (name.empty()) name = "document";
    return name;
}

std::filesystem::path OutputFor(const DOCINFO* info, const PrintJob& job)
{
    if (info && info->lpszOutput && *info->lpszOutput) {
        std::string output = info->lpszOutput;
        // A Windows path goes through the machine's drive map.
        if (output.size() >= 2 && output[1] == ':') {
            try {
                if (auto host = platform::machine::Machine::Current().ToHost(output)) return *host;
            } catch (const std::exception&) {
            }
            return {};
        }
        return output;
    }
    if (!job.DefaultFile().empty()) return job.DefaultFile();
    static std::atomic<int> counter{0};
    std::string base = FileNameFor(info ? info->lpszDocName : nullptr);
    return OutputDirectory() / (base + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".pdf");
}

PrintJob* JobOf(HDC hdc, std::shared_ptr<DeviceContext>& holder)
{
    holder = GetDC(hdc);
    return holder && holder->kind == DeviceContext::Kind::Printer ? holder->job.get() : nullptr;
}

}  // namespace

int WINAPI StartDoc(HDC hdc, const DOCINFO* info)
{
    std::shared_ptr<DeviceContext> dc;
    PrintJob* job = JobOf(hdc, dc);
    if (!job) return SP_ERROR;
    std::filesystem::path file = OutputFor(info, *job);
    if (file.empty() || !job->StartDoc(file)) return SP_ERROR;
    static std::atomic<int> jobs{0};
    return ++jobs;
}

int WINAPI StartPage(HDC hdc)
{
    std::shared_ptr<DeviceContext> dc;
    PrintJob* job = JobOf(hdc, dc);
    if (!job || !job->StartPage()) return SP_ERROR;
    return 1;
}

int WINAPI EndPage(HDC hdc)
{
    std::shared_ptr<DeviceContext> dc;
    PrintJob* job = JobOf(hdc, dc);
    if (!job || !job->EndPage()) return SP_ERROR;
    // The DC keeps its attributes from page to page (the Windows NT rule).
    if (ABORTPROC proc = job->AbortProc(); proc && !proc(hdc, 0)) {
        job->Abort();
        return SP_ERROR;
    }
    return 1;
}

int WINAPI EndDoc(HDC hdc)
{
    std::shared_ptr<DeviceContext> dc;
    PrintJob* job = JobOf(hdc, dc);
    if (!job) return SP_ERROR;
    std::filesystem::path file = job->File();
    if (!job->EndDoc()) return SP_ERROR;
    // The machine's printer leaves a PDF file a job; the journal names it.
    try {
        platform::machine::Machine::Current().Journal("Printed " + file.string());
    } catch (const std::exception&) {
    }
    return 1;
}

int WINAPI AbortDoc(HDC hdc)
{
    std::shared_ptr<DeviceContext> dc;
    PrintJob* job = JobOf(hdc, dc);
    if (!job || !job->InDoc()) return SP_ERROR;
    job->Abort();
    return 1;
}

int WINAPI SetAbortProc(HDC hdc, ABORTPROC proc)
{
    std::shared_ptr<DeviceContext> dc;
    PrintJob* job = JobOf(hdc, dc);
    if (!job) return SP_ERROR;
    job->SetAbortProc(proc);
    return 1;
}

int WINAPI Escape(HDC hdc, int escape, int inSize, LPCSTR in, LPVOID out)
{
    // No printer escapes are offered.
    return 0;
}

// A print job on a printer DC: one PDF document from StartDoc to EndDoc, one
// PDF page from StartPage to EndPage.
#pragma once

#include <wingdi.h>

#include <cairo.h>

#include <filesystem>

namespace platform::gdi {

class PrintJob {
public:
    PrintJob(double widthPoints, double heightPoints) : width_(widthPoints), height_(heightPoints) {}
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    bool StartDoc(const std::filesystem::path& file);
    bool StartPage();
    bool EndPage();
    bool EndDoc();
    void Abort();  // closes and removes the partial document

    bool InDoc() const { return pdf_ != nullptr; }
    bool InPage() const { return inPage_; }
    int Pages() const { return pages_; }
    // The surface drawing goes to: the PDF while a page is open, else null.
    cairo_surface_t* PageSurface() const { return inPage_ ? pdf_ : nullptr; }
    const std::filesystem::path& File() const { return file_; }
    // The file a StartDoc without an output name writes (CreatePdfDC's).
    void SetDefaultFile(const std::filesystem::path& file) { defaultFile_ = file; }
    const std::filesystem::path& DefaultFile() const { return defaultFile_; }
    void SetAbortProc(ABORTPROC proc) { abortProc_ = proc; }
    ABORTPROC AbortProc() const { return abortProc_; }
    // The sheet's size for the next document or page.
    void SetPaper(double widthPoints, double heightPoints);

private:
    double width_, height_;
    cairo_surface_t* pdf_ = nullptr;
    bool inPage_ = false;
    int pages_ = 0;
    std::filesystem::path file_;
    std::filesystem::path defaultFile_;
    ABORTPROC abortProc_ = nullptr;
};

}  // namespace platform::gdi

#include "print_job.h"

#include <cairo-pdf.h>

#include <system_error>

namespace platform::gdi {

PrintJob::~PrintJob()
{
    if (pdf_) Abort();
}

bool PrintJob::StartDoc(const std::filesystem::path& file)
{
    if (pdf_) return false;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    cairo_surface_t* pdf = cairo_pdf_surface_create(file.c_str(), width_, height_);
    if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pdf);
        return false;
    }
    pdf_ = pdf;
    file_ = file;
    pages_ = 0;
    return true;
}

void PrintJob::SetPaper(double widthPoints, double heightPoints)
{
    width_ = widthPoints;
    height_ = heightPoints;
    if (pdf_ && !inPage_) cairo_pdf_surface_set_size(pdf_, width_, height_);
}

bool PrintJob::StartPage()
{
    if (!pdf_ || inPage_) return false;
    inPage_ = true;
    return true;
}

bool PrintJob::EndPage()
{
    if (!pdf_ || !inPage_) return false;
    cairo_surface_show_page(pdf_);
    inPage_ = false;
    ++pages_;
    return cairo_surface_status(pdf_) == CAIRO_STATUS_SUCCESS;
}

bool PrintJob::EndDoc()
{
    if (!pdf_) return false;
    if (inPage_) EndPage();
    // A document without pages still gets its one blank page: PDF needs one.
    cairo_surface_finish(pdf_);
    bool ok = cairo_surface_status(pdf_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pdf_);
    pdf_ = nullptr;
    return ok;
}

void PrintJob::Abort()
{
    if (!pdf_) return;
    cairo_surface_finish(pdf_);
    cairo_surface_destroy(pdf_);
    pdf_ = nullptr;
    inPage_ = false;
    std::error_code ec;
    std::filesystem::remove(file_, ec);
}

}  // namespace platform::gdi

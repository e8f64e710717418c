#include "trace.h"

#include "window.h"

#include <cstdlib>
#include <mutex>

#include <machine/machine.h>

namespace platform::user {

namespace {

const char* TracePath()
{
    const char* path = std::getenv("TIDEWICK_TRACE");
    return path && *path ? path : nullptr;
}

void TraceExitStatus(int status, void*)
{
    TraceLine("exit " + std::to_string(status));
}

}  // namespace

bool Tracing() { return TracePath() != nullptr; }

void StartTrace()
{
    static std::once_flag once;
    if (!TracePath())
        return;
    // The exit status as the process ends, however it ends through exit().
    std::call_once(once, [] { on_exit(TraceExitStatus, nullptr); });
}

void TraceLine(std::string_view line)
{
    if (!TracePath())
        return;
    StartTrace();
    platform::machine::Trace(line);
}

std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

std::string TraceName(const Window* w)
{
    if (w->templateId)
        return "#" + std::to_string(w->templateId);
    return "class:" + w->cls->name;
}

void TraceCreate(const Window* w)
{
    if (!w->layerInternal)
        TraceLine("create " + TraceName(w) + " " + Quoted(w->text));
}

void TraceDestroy(const Window* w)
{
    if (!w->layerInternal)
        TraceLine("destroy " + TraceName(w));
}

}  // namespace platform::user

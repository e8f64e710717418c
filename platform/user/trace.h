// Trace lines for TIDEWICK_TRACE: create/destroy of top-level windows, message
// boxes answered, a program's beeps, the exit status.
#pragma once

#include <string>
#include <string_view>

namespace platform::user {

struct Window;

bool Tracing();
// Arranges for the exit line; called once the layer is in use.
void StartTrace();
void TraceLine(std::string_view line);
// A text in double quotes with the script's escapes, so traces read back.
std::string Quoted(std::string_view text);
// "#132" for a dialog made from a template, else "class:NAME".
std::string TraceName(const Window* w);
void TraceCreate(const Window* w);
void TraceDestroy(const Window* w);
// A line in the machine's journal (and "journal LINE" in the trace).
void Journal(const std::string& line);

}  // namespace platform::user

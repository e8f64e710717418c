// calrender's events file: one event a line,
//   YYYY-MM-DD[..YYYY-MM-DD] [HH:MM-HH:MM] [!shade] [!frame] [!hidden] TEXT
// no time means untimed; a date range makes a banner. Blank lines are skipped.
// Texts are UTF-8, shown in the machine's code page.
#pragma once

#include <twengine.h>

#include <istream>
#include <string>

namespace calrender {

// Appends the file's events to list; false with error ("line N: ...") on
// the first line that does not read.
bool ReadEvents(std::istream& in, CEventList& list, std::string& error);

// YYYY-MM-DD as a valid date.
bool ParseDate(const std::string& text, TWDate& date);

}  // namespace calrender

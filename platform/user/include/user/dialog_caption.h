// The caption a dialog shows from the moment it is made, for a common dialog
// that serves two purposes from one template (Open and Save As).
#pragma once

#include <string>

namespace platform::user {

// The next dialog this thread makes from a template takes this caption in
// place of the template's; one dialog only.
void SetNextDialogCaption(std::string caption);

}  // namespace platform::user

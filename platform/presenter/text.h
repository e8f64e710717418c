// The host's text (UTF-8) in the machine's code page, as the windows read it.
#pragma once

#include <string>
#include <string_view>

namespace platform::presenter {

// Characters the code page lacks are left out, as no key of the machine types them.
std::string MachineText(std::string_view utf8);
// The other way: a caption in the code page as UTF-8 for the host.
std::string HostText(std::string_view machine);

}  // namespace platform::presenter

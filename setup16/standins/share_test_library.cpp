// The sharing test library of the media: answers whether file sharing is on.
#include <cstdlib>

extern "C" int ShareEnabled()
{
    const char* value = std::getenv("TW_SHARE_ENABLED");
    return value != nullptr ? std::atoi(value) : 1;
}

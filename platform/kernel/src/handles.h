// The process's table of kernel objects (open files, searches, processes)
// behind the HANDLE values the API gives out.
#pragma once

#include <windef.h>

#include <memory>

namespace platform::kernel {

class KernelObject {
public:
    virtual ~KernelObject() = default;
};

HANDLE AddHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> FindHandle(HANDLE handle);
// Drops the table's reference; false when the handle was not open.
bool RemoveHandle(HANDLE handle);

template <class T>
std::shared_ptr<T> Find(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(FindHandle(handle));
}

// The 16-bit file functions use small numbers for the same handles.
inline HFILE ToHfile(HANDLE h) { return static_cast<HFILE>(reinterpret_cast<intptr_t>(h)); }
inline HANDLE FromHfile(HFILE f) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(f)); }

}  // namespace platform::kernel

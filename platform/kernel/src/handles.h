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

}  // namespace platform::kernel

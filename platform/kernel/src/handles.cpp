#include "handles.h"

#include <mutex>
#include <vector>

namespace platform::kernel {
namespace {

// Handle values are multiples of 4 from 4 on, as Windows gives them; a freed
// slot is reused, so values stay small enough for HFILE.
struct Table {
    std::mutex mutex;
    std::vector<std::shared_ptr<KernelObject>> slots;
};

Table& TheTable() {
    static Table* table = new Table();  // outlives static destructors that close handles
    return *table;
}

size_t SlotOf(HANDLE h) {
    auto v = reinterpret_cast<uintptr_t>(h);
    if (v == 0 || v % 4 != 0) return SIZE_MAX;
    return v / 4 - 1;
}

}  // namespace

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    size_t i = 0;
    while (i < t.slots.size() && t.slots[i]) ++i;
    if (i == t.slots.size()) t.slots.emplace_back();
    t.slots[i] = std::move(object);
    return reinterpret_cast<HANDLE>((i + 1) * 4);
}

std::shared_ptr<KernelObject> FindHandle(HANDLE handle) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    size_t i = SlotOf(handle);
    return i < t.slots.size() ? t.slots[i] : nullptr;
}

bool RemoveHandle(HANDLE handle) {
    std::shared_ptr<KernelObject> dropped;  // destroyed outside the lock
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    size_t i = SlotOf(handle);
    if (i >= t.slots.size() || !t.slots[i]) return false;
    dropped = std::move(t.slots[i]);
    return true;
}

}  // namespace platform::kernel

// The table from handles to framework objects. An object that owns its handle
// (a window made through a CWnd, a pen made through a CPen) is permanent; any
// other handle asked for gets a temporary object, kept until the next idle
// time, that never destroys or deletes its handle.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

namespace platform::afx {

template <class Obj, class Handle>
class HandleMap {
public:
    Obj* LookupPermanent(Handle h) const
    {
        auto it = permanent_.find(h);
        return it == permanent_.end() ? nullptr : it->second;
    }

    void SetPermanent(Handle h, Obj* object) { permanent_[h] = object; }
    void RemovePermanent(Handle h) { permanent_.erase(h); }

    // The permanent object, else the temporary one, made by make(h) when there is none yet.
    template <class Make>
    Obj* FromHandle(Handle h, Make make)
    {
        if (h == Handle()) return nullptr;
        if (Obj* object = LookupPermanent(h)) return object;
        auto it = temporary_.find(h);
        if (it != temporary_.end()) return it->second.get();
        std::unique_ptr<Obj> made = make(h);
        Obj* object = made.get();
        temporary_.emplace(h, std::move(made));
        return object;
    }

    // Deletes the temporaries; release(object) first takes their handle away
    // so that their destructors leave it alone.
    template <class Release>
    void DeleteTemporaries(Release release)
    {
        auto doomed = std::move(temporary_);
        temporary_.clear();
        for (auto& [h, object] : doomed) release(*object);
    }

private:
    std::unordered_map<Handle, Obj*> permanent_;
    std::unordered_map<Handle, std::unique_ptr<Obj>> temporary_;
};

}  // namespace platform::afx

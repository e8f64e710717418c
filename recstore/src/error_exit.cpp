#include "error_exit.h"

#include "buffer_manager.h"
#include "record_state.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace platform::recstore {

namespace {
thread_local int exportDepth = 0;
}

ExportFrame::ExportFrame() : outermost_(exportDepth == 0) { ++exportDepth; }
ExportFrame::~ExportFrame() { --exportDepth; }

void TakeErrorExit(BMcontext* bm, const char* what)
{
    uint32_t mark = bm ? base::LoadU32(bm->bytes + BM_ERROR_EXIT_OFFSET) : 0;
    jmp_buf* target = bm ? StateAt<jmp_buf>(bm->bytes, BM_ERROR_EXIT_OFFSET + 8) : nullptr;
    if (mark == BM_ERROR_EXIT_ARMED && target) {
        if (BufferManager* m = BufferManager::Of(bm))
            m->Break();
        std::longjmp(*target, 1);
    }
    std::fprintf(stderr, "recstore: %s, and the caller armed no error exit\n", what ? what : "store failure");
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform::recstore

#include "program_item_work.h"

namespace {

CProgramItemWork g_noWork;
CProgramItemWork* g_pWork = &g_noWork;

}  // namespace

CProgramItemWork& TheProgramItemWork() { return *g_pWork; }

void SetProgramItemWork(CProgramItemWork* pWork) { g_pWork = pWork != NULL ? pWork : &g_noWork; }

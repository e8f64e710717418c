// Registration and query exports.
#include "dictionary.h"
#include "error_exit.h"
#include "query.h"

#include <recstore.h>

using namespace platform::recstore;

extern "C" {

int WINAPI SDregisterString(StrDict* sd, const rstring* r, DWORD textToken)
{
    Dictionary* d = Dictionary::Of(sd);
    if (!d || !r)
        return 0;
    return Exported(d->Context(), [&] { return d->Register(Text::Of(r), textToken) ? 1 : 0; });
}

int WINAPI SCdoQuery(StrDict* sd, SCquery* query, StrDict* dict)
{
    Dictionary* d = Dictionary::Of(dict ? dict : sd);
    if (!d || !query)
        return 0;
    return Exported(d->Context(), [&] {
        d->Settle();
        return Query::For(query).Run(*d, query);
    });
}

int WINAPI SCsetToken(StrDict* sd, SCquery* query)
{
    Dictionary* d = Dictionary::Of(sd);
    if (d && query)
        Query::For(query).Rewind();
    return 1;
}

LONG WINAPI SCgetToken(StrDict* sd, SCquery* query)
{
    Dictionary* d = Dictionary::Of(sd);
    Query* q = Query::Of(query);
    if (!d || !q)
        return -1;
    return q->Next();
}

int WINAPI SCendQuery(SCquery* query, StrDict* sd)
{
    Dictionary* d = Dictionary::Of(sd);
    if (d && query)
        Exported(d->Context(), [&] { Query::End(query, *d); });
    return 1;
}

}  // extern "C"

// The archive reader over arbitrary bytes: strings in every length form,
// lines, and objects with class references, as a note file or a damaged one
// would bring them.
#include <afx.h>

#include <cstdint>
#include <vector>

static std::vector<CObject*> g_made;

class CFuzzNode : public CObject {
    DECLARE_SERIAL(CFuzzNode)
public:
    CFuzzNode() { g_made.push_back(this); }
    ~CFuzzNode() override { std::erase(g_made, this); }
    void Serialize(CArchive& ar) override {
        ar >> text;
        ar >> child;  // owned by g_made, so cycles and shared references are harmless
    }
    CString text;
    CObject* child = NULL;
};
IMPLEMENT_SERIAL(CFuzzNode, CObject, 1)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
        CString s;
        ar >> s;
        ar.ReadString(s);
        CObject* root = NULL;
        ar >> root;
        while (!ar.IsBufferEmpty() || file.GetPosition() < file.GetLength()) ar >> s;
    } catch (CException* e) {
        e->Delete();
    }
    while (!g_made.empty()) delete g_made.back();
    return 0;
}

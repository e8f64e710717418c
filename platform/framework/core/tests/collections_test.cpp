#include <afxtempl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <class MAP, class KEY, class VALUE>
std::vector<KEY> KeysInOrder(const MAP& map) {
    std::vector<KEY> keys;
    KEY key;
    VALUE value;
    for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

TEST(MapOrder, StringKeysIterateInHashOrder) {
    // Buckets of 17 by h = h * 33 + c: "b" 98 -> 13, "a" 97 -> 12, "q" 113 -> 11,
    // "ab" 3299 -> 1, "ba" 3331 -> 16; "a" and "r" (114 -> 12) share bucket 12.
    CMapStringToString map;
    for (const char* k : {"a", "b", "q", "ab", "ba", "r"}) map.SetAt(k, k);
    const std::vector<CString> keys = KeysInOrder<CMapStringToString, CString, CString>(map);
    const std::vector<std::string> want = {"ab", "q", "r", "a", "b", "ba"};
    ASSERT_EQ(keys.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_STREQ(keys[i], want[i].c_str()) << i;
}

TEST(MapOrder, BytesAboveAsciiHashAsSignedCharacters) {
    // 0xE9 counts as -23: bucket (-23 mod 2^32) % 17 = 12, the bucket of "a".
    EXPECT_EQ(HashKey("\xE9"), 0xFFFFFFE9u);
    CMapStringToPtr map;
    map.SetAt("a", NULL);
    map.SetAt("\xE9", NULL);
    map.SetAt("ab", NULL);
    const std::vector<CString> keys = KeysInOrder<CMapStringToPtr, CString, void*>(map);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_STREQ(keys[0], "ab");
    EXPECT_STREQ(keys[1], "\xE9");
    EXPECT_STREQ(keys[2], "a");
}

TEST(MapOrder, WordKeysAndTableSize) {
    // key >> 4, modulo the table size: 65534 -> 4095 % 17 = 15, 1 -> 0, 16 -> 1, 32 -> 2.
    CMapWordToPtr map;
    for (WORD k : {WORD(32), WORD(65534), WORD(1), WORD(16), WORD(2)}) map.SetAt(k, NULL);
    const std::vector<WORD> keys = KeysInOrder<CMapWordToPtr, WORD, void*>(map);
    EXPECT_EQ(keys, (std::vector<WORD>{2, 1, 16, 32, 65534}));

    CMapWordToPtr small;
    small.InitHashTable(3);
    for (WORD k : {WORD(16), WORD(32), WORD(48)}) small.SetAt(k, NULL);  // buckets 1, 2, 0
    small.InitHashTable(101);  // too late: the map is not empty
    EXPECT_EQ(small.GetHashTableSize(), 3u);
    EXPECT_EQ((KeysInOrder<CMapWordToPtr, WORD, void*>(small)), (std::vector<WORD>{48, 16, 32}));
}

TEST(MapOrder, ReplacingKeepsThePlaceAndRemovingForgets) {
    CMapStringToString map;
    map.SetAt("a", "1");
    map.SetAt("r", "2");  // same bucket, in front of "a"
    map.SetAt("a", "3");
    EXPECT_EQ(map.GetCount(), 2);
    std::vector<CString> keys = KeysInOrder<CMapStringToString, CString, CString>(map);
    EXPECT_STREQ(keys[0], "r");
    CString value;
    ASSERT_TRUE(map.Lookup("a", value));
    EXPECT_STREQ(value, "3");
    EXPECT_FALSE(map.Lookup("A", value));  // keys compare with case
    EXPECT_TRUE(map.RemoveKey("r"));
    EXPECT_FALSE(map.RemoveKey("r"));
    map["r"] = "4";
    keys = KeysInOrder<CMapStringToString, CString, CString>(map);
    EXPECT_STREQ(keys[0], "r");
    map.RemoveAll();
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(Lists, PositionsWalkBothWaysAndInsertAnywhere) {
    CStringList list;
    list.AddTail("b");
    list.AddHead("a");
    POSITION last = list.AddTail("d");
    list.InsertBefore(last, "c");
    list.InsertAfter(last, "e");
    std::string forward, backward;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;) forward += static_cast<LPCTSTR>(list.GetNext(pos));
    for (POSITION pos = list.GetTailPosition(); pos != NULL;) backward += static_cast<LPCTSTR>(list.GetPrev(pos));
    EXPECT_EQ(forward, "abcde");
    EXPECT_EQ(backward, "edcba");
    EXPECT_EQ(list.Find("c"), list.FindIndex(2));
    EXPECT_EQ(list.Find("a", list.GetHeadPosition()), nullptr);
    list.RemoveAt(list.FindIndex(1));
    EXPECT_STREQ(list.RemoveHead(), "a");
    EXPECT_STREQ(list.RemoveTail(), "e");
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_STREQ(list.GetHead(), "c");
    EXPECT_STREQ(list.GetTail(), "d");

    CStringList other;
    other.AddTail("x");
    other.AddTail("y");
    list.AddHead(&other);
    list.AddTail(&other);
    forward.clear();
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;) forward += static_cast<LPCTSTR>(list.GetNext(pos));
    EXPECT_EQ(forward, "xycdxy");
}

struct Tracked {
    int* alive;
};
int g_constructed = 0;
int g_destructed = 0;
void ConstructElements(Tracked* p, int n) {
    for (int i = 0; i < n; ++i) p[i].alive = new int(++g_constructed);
}
void DestructElements(Tracked* p, int n) {
    for (int i = 0; i < n; ++i) {
        delete p[i].alive;
        ++g_destructed;
    }
}

TEST(Arrays, ElementHelpersRunForMadeAndRemovedElementsOnly) {
    g_constructed = g_destructed = 0;
    {
        CArray<Tracked, const Tracked&> array;
        array.SetSize(3);
        EXPECT_EQ(g_constructed, 3);
        array.SetSize(100);  // the block moves: no element is made twice
        EXPECT_EQ(g_constructed, 100);
        EXPECT_EQ(*array[0].alive, 1);
        array.SetSize(2);
        EXPECT_EQ(g_destructed, 98);
    }
    EXPECT_EQ(g_destructed, 100);
}

TEST(Arrays, GrowInsertRemove) {
    CStringArray a;
    a.Add("one");
    a.SetAtGrow(3, "four");
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_STREQ(a[1], "");
    a.InsertAt(1, "two", 2);
    a.RemoveAt(3);
    std::string joined;
    for (int i = 0; i < a.GetSize(); ++i) joined += std::string(a[i]) + ",";
    EXPECT_EQ(joined, "one,two,two,,four,");
    a.RemoveAt(1, 99);
    EXPECT_EQ(a.GetSize(), 1);
    EXPECT_EQ(a.GetUpperBound(), 0);
    // Adding an element of the array itself survives the move to a larger block.
    for (int i = 0; i < 50; ++i) a.Add(a[0]);
    EXPECT_STREQ(a[50], "one");

    CDWordArray d;
    d.SetSize(5);
    EXPECT_EQ(d[4], 0u);
    CStringArray copy;
    copy.Copy(a);
    copy.Append(a);
    EXPECT_EQ(copy.GetSize(), 102);
}

class CItem : public CObject {
    DECLARE_DYNAMIC(CItem)
public:
    explicit CItem(int n) : number(n) {}
    int number;
};
IMPLEMENT_DYNAMIC(CItem, CObject)

TEST(TypedPointers, WrapThePointerCollections) {
    CItem one(1), two(2);
    CTypedPtrList<CObList, CItem*> list;
    list.AddTail(&one);
    list.AddTail(&two);
    POSITION pos = list.GetHeadPosition();
    EXPECT_EQ(list.GetNext(pos)->number, 1);
    EXPECT_EQ(list.GetNext(pos)->number, 2);

    CTypedPtrArray<CPtrArray, CItem*> array;
    array.Add(&two);
    EXPECT_EQ(array[0]->number, 2);

    CTypedPtrMap<CMapStringToPtr, CString, CItem*> map;
    map.SetAt("one", &one);
    CItem* found = NULL;
    EXPECT_TRUE(map.Lookup("one", found));
    EXPECT_EQ(found, &one);
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CObList)));
    EXPECT_STREQ(CStringArray().GetRuntimeClass()->m_lpszClassName, "CStringArray");
}

}  // namespace

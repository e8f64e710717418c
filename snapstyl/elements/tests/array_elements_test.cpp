#include <elements/array_elements.h>

#include <gtest/gtest.h>

#include <new>

TEST(ArrayElements, EachElementOwnsOneEventAndTheEngineFieldIsKept) {
    int before = TWEvent::LiveCount();
    strEventPointer elements[3] = {{0x11111111u, nullptr}, {0x22222222u, nullptr}, {0x33333333u, nullptr}};
    ConstructElements(elements, 3);
    EXPECT_EQ(TWEvent::LiveCount(), before + 3);
    for (auto& e : elements) {
        ASSERT_NE(e.Event, nullptr);
        EXPECT_EQ(e.Event->StartMinute, TWEvent::UNTIMED);  // the default event
    }
    TWEvent* second = elements[1].Event;
    DestructElements(elements, 3);
    EXPECT_EQ(TWEvent::LiveCount(), before);
    EXPECT_EQ(elements[0].Engine, 0x11111111u);
    EXPECT_EQ(elements[1].Engine, 0x22222222u);
    EXPECT_EQ(elements[2].Engine, 0x33333333u);
    EXPECT_EQ(elements[1].Event, second);  // the pointer is left as it was
}

TEST(ArrayElements, NullPointersAndZeroCountsDoNothing) {
    int before = TWEvent::LiveCount();
    strEventPointer elements[2] = {{7, nullptr}, {8, nullptr}};
    DestructElements(elements, 2);
    ConstructElements(elements, 0);
    EXPECT_EQ(elements[0].Event, nullptr);
    EXPECT_EQ(TWEvent::LiveCount(), before);
}

TEST(ArrayElements, EventListsAreBuiltAndDestroyedInPlace) {
    int before = TWEvent::LiveCount();
    alignas(CEventList) unsigned char storage[2 * sizeof(CEventList)];
    auto* lists = reinterpret_cast<CEventList*>(storage);
    ConstructElements(lists, 2);
    EXPECT_EQ(lists[0].GetCount(), 0);
    lists[1].Add(new TWEvent);
    DestructElements(lists, 2);
    EXPECT_EQ(TWEvent::LiveCount(), before);  // a list deletes the events it holds
}

#include "events_file.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(CalrenderEvents, ReadsDatesRangesTimesFlagsAndText) {
    std::istringstream in(
        "2027-01-04 09:00-10:30 Team  meeting \n"
        "\n"
        "2027-03-08..2027-03-12 !frame !shade Spring conference\n"
        "2027-04-01 !hidden 10:00-11:00 looks like a time\r\n");
    CEventList list;
    std::string error;
    ASSERT_TRUE(calrender::ReadEvents(in, list, error)) << error;
    ASSERT_EQ(list.GetCount(), 3);
    POSITION pos = list.Events.GetHeadPosition();
    TWEvent* meeting = list.Events.GetNext(pos);
    EXPECT_EQ(meeting->StartMinute, 9 * 60);
    EXPECT_EQ(meeting->EndMinute, 10 * 60 + 30);
    EXPECT_STREQ(meeting->Text, "Team  meeting");
    EXPECT_FALSE(meeting->IsMultiDay());
    TWEvent* conference = list.Events.GetNext(pos);
    EXPECT_FALSE(conference->IsTimed());
    EXPECT_EQ(conference->LastJulian() - conference->FirstJulian(), 4);
    EXPECT_EQ(conference->DisplayFlags, TWEvent::FLAG_FRAME | TWEvent::FLAG_SHADE);
    TWEvent* hidden = list.Events.GetNext(pos);
    EXPECT_TRUE(hidden->Hidden);
    EXPECT_FALSE(hidden->IsTimed());  // a time after a flag is text
    EXPECT_STREQ(hidden->Text, "10:00-11:00 looks like a time");
}

TEST(CalrenderEvents, NamesTheFirstLineThatDoesNotRead) {
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {"2027-02-30 Not a day\n", "line 1: bad date"},
        {"2027-01-01 ok\n2027-1-2 short\n", "line 2: bad date"},
        {"2027-03-12..2027-03-08 Backwards\n", "line 1: end date before start date"},
        {"2027-03-12..2027-13-01 Bad end\n", "line 1: bad end date"},
        {"2027-03-12 09:00-10:00\n", "line 1: no text"},
        {"2027-03-12 !shade\n", "line 1: no text"},
        {std::string("2027-03-12 \0\0 hidden\n", 21), "line 1: NUL byte"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        CEventList list;
        std::string error;
        EXPECT_FALSE(calrender::ReadEvents(in, list, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(CalrenderEvents, Utf8TextsComeInTheCodePage) {
    std::istringstream in("2027-05-01 Caf\xc3\xa9 cr\xc3\xa8me \xe2\x82\xac" "5\n2027-05-02 Caf\xe9 as it stands\n");
    CEventList list;
    std::string error;
    ASSERT_TRUE(calrender::ReadEvents(in, list, error)) << error;
    POSITION pos = list.Events.GetHeadPosition();
    EXPECT_STREQ(list.Events.GetNext(pos)->Text, "Caf\xe9 cr\xe8me \x80" "5");  // 1252: e-acute, e-grave, euro
    EXPECT_STREQ(list.Events.GetNext(pos)->Text, "Caf\xe9 as it stands");
}

// The presenter's translation of host input: keys, double clicks and text.
#include "clicks.h"
#include "keys.h"
#include "text.h"

#include <winuser.h>

#include "temp_machine.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::presenter;

TEST(PresenterKeys, HostKeysHaveTheirVirtualKeys)
{
    struct Case {
        SDL_Keycode key;
        UINT vk;
        bool text;
    } cases[] = {
        {SDLK_a, 'A', true},          {SDLK_z, 'Z', true},          {SDLK_0, '0', true},
        {SDLK_RETURN, VK_RETURN, false}, {SDLK_KP_ENTER, VK_RETURN, false}, {SDLK_TAB, VK_TAB, false},
        {SDLK_ESCAPE, VK_ESCAPE, false}, {SDLK_BACKSPACE, VK_BACK, false}, {SDLK_SPACE, VK_SPACE, true},
        {SDLK_LEFT, VK_LEFT, false},  {SDLK_DOWN, VK_DOWN, false},  {SDLK_F1, VK_F1, false},
        {SDLK_F4, VK_F4, false},      {SDLK_F12, VK_F12, false},    {SDLK_LALT, VK_MENU, false},
        {SDLK_RCTRL, VK_CONTROL, false}, {SDLK_RSHIFT, VK_SHIFT, false}, {SDLK_DELETE, VK_DELETE, false},
        {SDLK_KP_0, VK_NUMPAD0, true}, {SDLK_KP_9, VK_NUMPAD0 + 9, true}, {SDLK_SEMICOLON, 0xBA, true},
        {SDLK_QUOTE, 0xDE, true},     {SDLK_F13, 0, false},         {SDLK_APPLICATION, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualKeyOf(c.key), c.vk) << "key " << c.key;
        EXPECT_EQ(KeyTypesText(c.key), c.text) << "key " << c.key;
    }
}

TEST(PresenterClicks, ASecondPressNearAndSoonIsADoubleClickAndTheThirdStartsOver)
{
    struct Press {
        int button;
        POINT at;
        DWORD time;
        bool twice;
    } presses[] = {
        {1, {100, 100}, 1000, false},
        {1, {102, 98}, 1300, true},    // inside the 4 x 4 rectangle, within 500 ms
        {1, {102, 98}, 1400, false},   // the third press starts over
        {1, {102, 98}, 2000, false},   // too late (600 ms)
        {1, {105, 98}, 2100, false},   // too far (3 pixels)
        {3, {105, 98}, 2200, false},   // another button
        {1, {105, 98}, 2300, false},
        {1, {105, 98}, 2800, true},    // exactly the double-click time
    };
    ClickCounter counter(500, 4, 4);
    for (const Press& p : presses)
        EXPECT_EQ(counter.Press(p.button, p.at, p.time), p.twice) << "at " << p.time;
}

TEST(PresenterText, HostTextIsTheMachinesCodePageAndBack)
{
    platform::machine::testing::TempMachine machine;
    EXPECT_EQ(MachineText("Tidewick 4"), "Tidewick 4");
    EXPECT_EQ(MachineText("caf\xC3\xA9 \xE2\x82\xAC"), "caf\xE9 \x80");  // e acute and the euro sign of 1252
    EXPECT_EQ(MachineText("\xE6\x97\xA5x"), "x");                       // no such character: left out
    EXPECT_EQ(HostText("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
}

}  // namespace

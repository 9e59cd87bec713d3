// SPDX-License-Identifier: Apache-2.0
// A map click adding its square to the area slots of page 2.
#include "location/add_marsden_square.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cruise_form.h"
#include "location/area_slots.h"
#include "support/scripted_platform.h"

namespace kelvas {
namespace {

using testing::ScriptedPlatform;

// Clicks on a map are replayed as a button, a modifier state and a square's text, and the form's
// area slots are read back afterwards. FillSlots takes the first slots with X0, X1 and so on, so a
// test can choose which slot is the next free one and notice an overwritten one. The scripted
// platform stands in for the message box, and a message a test provokes is announced to it before
// the click.
void FillSlots(CruiseForm& form, int count) {
    for (int i = 0; i < count; ++i) form.SetText(AreaSlot(i), "X" + std::to_string(i));
}

TEST(AddMarsdenSquare, ButtonAndKeysChooseTheSquareSize) {
    struct Case {
        int button;
        int shiftState;
        const char* written;
    };
    // Only a plain left or right click shortens the text: "215;436" becomes "215;4" with the left
    // button and "215" with the right. The middle button or a modifier key keeps it whole.
    const Case cases[] = {
        {kButtonLeft, 0, "215;4"},
        {kButtonRight, 0, "215"},
        {kButtonLeft, kShiftKey, "215;436"},
        {kButtonRight, kShiftKey, "215;436"},
        {kButtonLeft, kCtrlKey, "215;436"},
        {kButtonRight, kAltKey, "215;436"},
        {kButtonMiddle, 0, "215;436"},
        {kButtonLeft, kShiftKey | kCtrlKey | kAltKey, "215;436"},
    };
    for (const Case& c : cases) {
        // A fresh form for each case keeps slot 0 free and the change mark at its start.
        CruiseForm form;
        ScriptedPlatform platform;
        AddMarsdenSquare(c.button, c.shiftState, "215;436", form, platform);
        EXPECT_EQ(form.Text(AreaSlot(0)), c.written) << c.button << " " << c.shiftState;
        EXPECT_EQ(form.Text(AreaSlot(1)), "");
        EXPECT_EQ(form.Changed(), 1);
    }
}

TEST(AddMarsdenSquare, SkipsTakenSlotsAndRefillsAnEmptiedOne) {
    CruiseForm form;
    ScriptedPlatform platform;
    FillSlots(form, 3);
    // Slots 0 to 2 were taken; emptying slot 1 makes it the first free one, ahead of slot 3.
    form.SetText(AreaSlot(1), "");
    AddMarsdenSquare(kButtonRight, 0, "146;132", form, platform);
    EXPECT_EQ(form.Text(AreaSlot(1)), "146");
    // A blank is text: the slot is taken.
    form.SetText(AreaSlot(3), " ");
    AddMarsdenSquare(kButtonRight, 0, "146;132", form, platform);
    EXPECT_EQ(form.Text(AreaSlot(3)), " ");
    EXPECT_EQ(form.Text(AreaSlot(4)), "146");
}

TEST(AddMarsdenSquare, BeforeAnyPointerMoveWritesNothingAndSaysNothing) {
    CruiseForm form;
    ScriptedPlatform platform;
    AddMarsdenSquare(kButtonLeft, 0, "", form, platform);
    for (const FieldRef& slot : AreaSlots()) EXPECT_EQ(form.Text(slot), "");
    EXPECT_EQ(form.Changed(), 0);
}

TEST(AddMarsdenSquare, EighteenthSlotFillsSilentlyTheNextClickIsRefused) {
    CruiseForm form;
    ScriptedPlatform platform;
    // Leaves just the last slot, index 17, free.
    FillSlots(form, kAreaSlotCount - 1);
    AddMarsdenSquare(kButtonLeft, 0, "215;436", form, platform);
    EXPECT_EQ(form.Text(AreaSlot(kAreaSlotCount - 1)), "215;4");
    EXPECT_TRUE(platform.shown.empty());

    platform.ExpectMessage("Sorry, you cannot Enter any more Marsden Squares", "KELVAS");
    // Filling the slots has marked the form as changed; the reset lets the last check show that a
    // refused click leaves the mark alone.
    form.SetChanged(0);
    AddMarsdenSquare(kButtonRight, 0, "001;100", form, platform);
    EXPECT_EQ(form.Text(AreaSlot(kAreaSlotCount - 1)), "215;4");
    EXPECT_EQ(form.Text(AreaSlot(0)), "X0");
    EXPECT_EQ(form.Changed(), 0);
}

}  // namespace
}  // namespace kelvas

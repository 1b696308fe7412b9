/*
 * Drives GamePads with virtual SDL joysticks and checks the merged state it reports. A button or
 * axis set on a stick reaches pads_ in a fixed order: SDL_JoystickUpdate queues the events,
 * take_events hands them over, and only then does state() show the change. Plugging in and pulling
 * out arrive through the same queue.
 */
#include "host/sdl/game_pads.h"

#include <gtest/gtest.h>

#include <string>

namespace host::sdl {
namespace {

// SDL's virtual joystick, a game controller whose buttons and axes are SDL's own in order: the
// pad plugged in, pressed and pulled out as a real one would be.
class GamePadsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }

  // Returns a device index, which SDL renumbers as devices go. On failure it is negative, and the
  // caller's SDL_JoystickOpen assertion then ends the test.
  int plug_in() {
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    take_events();
    return index;
  }
  void take_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) pads_.take_event(event);
  }

  // Constructed before SetUp starts SDL and destroyed after TearDown has quit it.
  GamePads pads_;
};

TEST_F(GamePadsTest, APadPluggedInIsReadAndOnePulledOutIsGone) {
  EXPECT_TRUE(pads_.state().names.empty());
  int index = plug_in();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  ASSERT_EQ(pads_.state().names.size(), 1u);

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  SDL_JoystickUpdate();
  take_events();
  PadState held = pads_.state();
  EXPECT_TRUE(held.held(PadButton::a));
  EXPECT_TRUE(held.held(PadButton::dpad_right));
  EXPECT_FALSE(held.held(PadButton::b));
  EXPECT_FALSE(held.held(PadButton::start));
  // Both ends of the uneven axis range must come out exact: -32768 as -1 here, 32767 as 1 with two
  // pads.
  EXPECT_DOUBLE_EQ(held.left_x, -1);

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
  SDL_JoystickUpdate();
  take_events();
  EXPECT_FALSE(pads_.state().held(PadButton::a));
  EXPECT_TRUE(pads_.state().held(PadButton::start));

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  take_events();
  EXPECT_TRUE(pads_.state().names.empty());
  // START was still down when the pad went, so its held buttons must go with it.
  EXPECT_EQ(pads_.state().buttons, 0u);
}

TEST_F(GamePadsTest, TwoPadsAreReadTogether) {
  int first = plug_in();
  int second = plug_in();
  SDL_Joystick* stick = SDL_JoystickOpen(second);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickUpdate();
  take_events();
  PadState held = pads_.state();
  EXPECT_EQ(held.names.size(), 2u);
  EXPECT_TRUE(held.held(PadButton::b));
  EXPECT_DOUBLE_EQ(held.left_x, 1);
  SDL_JoystickClose(stick);
  // The higher index goes first, so that `first` still names the right device.
  SDL_JoystickDetachVirtual(second);
  SDL_JoystickDetachVirtual(first);
}

}  // namespace
}  // namespace host::sdl

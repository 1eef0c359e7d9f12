// The device's vibration behind the player's switch in the settings: every buzz of the game
// goes through here, so turning it off silences the punch, the stomp, the beam and the hurt.
#pragma once

class Haptics {
 public:
  // Vibrates (a pad's rumble on a desktop) unless the stored switch is off.
  static void Vibrate();
};

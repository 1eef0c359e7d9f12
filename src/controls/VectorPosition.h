// A control's default anchored position in the layout editor; z is carried but never used.
#pragma once

struct VectorPosition {
  float x = 0;  // canvas units
  float y = 0;  // canvas units
  float z = 0;
};

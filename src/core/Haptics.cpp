/*
 * Checks the stored switch at each call before asking the device to vibrate.
 */
#include "core/Haptics.h"

#include "core/Constants.h"
#include "platform/device/DeviceServices.h"

void Haptics::Vibrate() {
  if (Constants::Haptics()) eng::DeviceServices::Current().Vibrate();
}

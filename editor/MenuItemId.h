#pragma once

namespace QVA
{
// The items of the settings menu. Ids 1 to 11 are also the stored values of
// the knob mode, the knob sensitivity and the GUI size.
enum MenuItemId : int
{
    knobModeLinear = 1,
    knobModeCircular,
    sensitivityNormal,
    sensitivityMedium,
    sensitivityLow,
    guiSizeXS,
    guiSizeS,
    guiSizeM,
    guiSizeL,
    guiSizeXL,
    guiSizeXXL,
    checkForUpdates,
    openManual,
    about,
    pluginInfo,
    savePreset
};
} // namespace QVA

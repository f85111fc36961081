#pragma once

#include "editor/MenuItemId.h"

#include <algorithm>
#include <array>

namespace QVA
{
// One GUI size: its menu item, the window's global scale factor and the text
// that stands for it in the settings file.
struct GuiSize
{
    int id;
    const char* menuText;
    float scale;
    const char* settingText;
};

inline constexpr std::array<GuiSize, 6> guiSizes { {
    { guiSizeXS, "XS (80%)", 0.8f, "xs" },
    { guiSizeS, "S (90%)", 0.9f, "s" },
    { guiSizeM, "M (100%)", 1.0f, "m" },
    { guiSizeL, "L (110%)", 1.1f, "l" },
    { guiSizeXL, "XL (150%)", 1.5f, "xl" },
    { guiSizeXXL, "XXL (200%)", 2.0f, "xxl" },
} };

inline constexpr const GuiSize& defaultGuiSize = guiSizes[2];
static_assert(defaultGuiSize.id == guiSizeM);

// The size of a menu id; M for any id that is not a size.
inline const GuiSize& guiSizeForId(int id)
{
    const auto found = std::find_if(guiSizes.begin(), guiSizes.end(),
                                    [id](const GuiSize& size) { return size.id == id; });
    return found != guiSizes.end() ? *found : defaultGuiSize;
}
} // namespace QVA

#pragma once

// Texts the window and the information box show about the plug-in itself.
namespace QVA::ProductInfo
{
inline constexpr const char* name = "Tanglo";
inline constexpr const char* makerFolder = "Quorvane";
inline constexpr const char* version = "3.0.0";
inline constexpr const char* build = "332";
} // namespace QVA::ProductInfo

#pragma once
// Numbers of the messages of export, print and the macros that have no
// documented number (range 2800 to 2849 of data/languages/designer-output.txt).

namespace qiro {

inline constexpr int kMsgSizeTooSmall = 2800;
inline constexpr int kMsgSizeTooLarge = 2801;
inline constexpr int kMsgMacroFailedEnd = 2802; // after 291 and the path
inline constexpr int kMsgNoShapeRecorded = 2803;
inline constexpr int kMsgNoExtractFolder = 2804;
inline constexpr int kMsgNotADrawing = 2805;
inline constexpr int kMsgPrintPreview = 2806;
inline constexpr int kMsgTransparency = 2807;
inline constexpr int kMsgDefaultColour = 2808;
inline constexpr int kMsgCurrentSize = 2809;
inline constexpr int kMsgOutputSize = 2810;
inline constexpr int kMsgPercent = 2811;
inline constexpr int kMsgFormat = 2812;
inline constexpr int kMsgCompression = 2813;
inline constexpr int kMsgMacroSummary = 2814;
inline constexpr int kMsgPrintFailed = 2815;
inline constexpr int kMsgNoFiltersValidated = 2816;

} // namespace qiro

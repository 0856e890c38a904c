#pragma once
// Numbers of the messages of printing at a physical size and of the PNG
// export (range 3200 to 3249 of data/languages/designer-print.txt).

namespace qiro {

inline constexpr int kMsgPrintSizeTitle = 3200;
inline constexpr int kMsgPrintFit = 3201;
inline constexpr int kMsgPrintWidthMm = 3202;
inline constexpr int kMsgPrintHeightMm = 3203;
inline constexpr int kMsgPrintPpi = 3204;
inline constexpr int kMsgPrintOnPage = 3205;  // %1 x %2 millimetres
inline constexpr int kMsgPrintReduced = 3206; // %1 x %2 millimetres
inline constexpr int kMsgPrintSizeRefused = 3207;
inline constexpr int kMsgPrintCancelled = 3208;
inline constexpr int kMsgPrintFailedNothing = 3209; // %1: the cause

} // namespace qiro

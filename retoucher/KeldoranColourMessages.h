#pragma once
// The numbers of the retoucher's messages about colours, in its own
// language table (data/languages/keldoran-colours.txt). Each is marked with
// tag() so that the check of the delivered table finds it.

#include "LanguageTable.h"

namespace keldoran {

// The label of the colour dialog when it sets the foreground or the
// background colour.
inline constexpr int kMsgForegroundLabel = qiro::tag(105);
inline constexpr int kMsgBackgroundLabel = qiro::tag(106);
// The windows' own texts.
inline constexpr int kMsgColourWindow = qiro::tag(2500); // the colour window's title
inline constexpr int kMsgColourDialog = qiro::tag(2501); // the colour dialog's title
inline constexpr int kMsgValidate = qiro::tag(2502);
inline constexpr int kMsgCancel = qiro::tag(2503);
inline constexpr int kMsgSwapHint = qiro::tag(2504);
inline constexpr int kMsgBlackWhiteHint = qiro::tag(2505);
inline constexpr int kMsgPaletteHint = qiro::tag(2506);
inline constexpr int kMsgColourBarHint = qiro::tag(2507);
inline constexpr int kMsgCloseHint = qiro::tag(2508);
inline constexpr int kMsgRestoreHint = qiro::tag(2509);
inline constexpr int kMsgRollUpHint = qiro::tag(2510);
inline constexpr int kMsgTolerance = qiro::tag(2511); // "Tolérance :"

} // namespace keldoran

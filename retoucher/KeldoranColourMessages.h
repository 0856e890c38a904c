#pragma once
// The numbers of the retoucher's messages about colours, in its own
// language table (data/languages/keldoran-colours.txt).

namespace keldoran {

// The label of the colour dialog when it sets the foreground or the
// background colour.
inline constexpr int kMsgForegroundLabel = 105;
inline constexpr int kMsgBackgroundLabel = 106;
// The windows' own texts.
inline constexpr int kMsgColourWindow = 2500; // the colour window's title
inline constexpr int kMsgColourDialog = 2501; // the colour dialog's title
inline constexpr int kMsgValidate = 2502;
inline constexpr int kMsgCancel = 2503;
inline constexpr int kMsgSwapHint = 2504;
inline constexpr int kMsgBlackWhiteHint = 2505;
inline constexpr int kMsgPaletteHint = 2506;
inline constexpr int kMsgColourBarHint = 2507;
inline constexpr int kMsgCloseHint = 2508;
inline constexpr int kMsgRestoreHint = 2509;
inline constexpr int kMsgRollUpHint = 2510;
inline constexpr int kMsgTolerance = 2511; // "Tolérance :"

} // namespace keldoran

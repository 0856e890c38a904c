#pragma once
// The documented name of every in-memory record beside the type that holds it.
//
// The user's and developer's documentation name the records of a drawing by
// their short historical names (an image of the stack is an "Insv", its
// opacity map a "Trans"…). The code gives them descriptive names; this table
// is the one place that joins the two. The names of the members and fields of
// the files on disk are data and keep their documented form (PtgFormat.h).

#include <array>
#include <string_view>

namespace qiro {

struct RecordName {
    std::string_view documented; // the record as the documentation names it
    std::string_view typeName;   // the type in this source tree
    std::string_view header;     // where it is declared
};

inline constexpr auto kRecordNames = std::to_array<RecordName>({
    {"Insv", "ImageLayer", "designer/document/DrawingContent.h"},
    {"TInsv", "ImageStack", "designer/document/DrawingContent.h"},
    {"Wrep", "GuideLine", "designer/document/DrawingContent.h"},
    {"EWrep", "GuideLineList", "designer/document/DrawingContent.h"},
    {"Imfd", "CompositeBuffer", "designer/document/Drawing.h"},
    {"Ensv", "Overlay", "designer/colouring/PartitionSession.h"},
    {"TEnsv", "OverlayStack", "designer/colouring/PartitionSession.h"},
    {"Trans", "OpacityMap", "common/Bitmap.h"},
    {"TRGB", "RowTable", "common/Bitmap.h"},
});

} // namespace qiro

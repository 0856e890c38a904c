#pragma once
// A drawing of traces: the header values of the trace file and the traces
// in drawing order.

#include "Trace.h"

#include <QString>
#include <array>
#include <vector>

namespace qiro::curves {

// The colour of the traces in the edit view unless the preferences say
// otherwise: green (a 0x00BBGGRR word). With it, a trace's start and the
// segment under edit are marked in red; with any other, in green.
inline constexpr int kDefaultTraceColour = 65280;

struct TraceDrawing {
    int previewWidth = 1;                  // pen width of the trace rendering, 1..30
    int traceColour = kDefaultTraceColour; // colour of traces in the edit view
    int backgroundColour = 16777215;       // colour of the work area
    int previewColour = 0;                 // pen colour of the trace rendering
    int reservedInt = 0;
    QString backgroundImage;                   // full path, empty when none
    QString backgroundX = QStringLiteral("0"); // drawing units, integer text
    QString backgroundY = QStringLiteral("0");
    std::array<QString, 5> reservedTexts;
    std::vector<Trace> traces;

    // "Tr 1", "Tr 2"... after the traces' positions.
    void renumber()
    {
        for (size_t i = 0; i < traces.size(); ++i)
            traces[i].name = QStringLiteral("Tr %1").arg(i + 1);
    }
    void toView(const ViewTransform& view)
    {
        for (Trace& t : traces)
            t.toView(view);
    }

    bool operator==(const TraceDrawing&) const = default;
};

} // namespace qiro::curves

// Laying out and drawing a 200-letter motto along a 10-segment curve, as
// the curves editor's view does at zoom 100 %, against drawing the same text
// in a straight line with QPainter::drawText in the same font, and against
// one repaint of the editor's view (2000 x 2000, grid and traces) without
// the text, all in the same run.
#include "BenchRatio.h"

#include "curves/CurvesEditor.h"
#include "curves/TextPainter.h"
#include "curves/ui/CurvesView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

using namespace qiro;
using namespace qiro::curves;

namespace {

// A wave of 10 segments across the work area with the motto.
TraceDrawing motto()
{
    Trace t;
    for (int k = 0; k <= 10; ++k) {
        const double x = 100 + 180 * k, y = 1000 + (k % 2 ? 120 : -120);
        t.points.insert(t.points.end(), {{x - 60, y}, {x, y}, {x + 60, y}});
    }
    t.fitLengths();
    QString text;
    const QString words = QStringLiteral("NEC SPE NEC METU SEMPER FIDELIS ");
    while (text.size() < 200)
        text += words;
    t.text = text.left(200);
    t.format.fontSize = 14;
    t.format.borderWidth = 1;
    TraceDrawing d;
    d.traces = {t};
    d.renumber();
    d.toView(ViewTransform{});
    return d;
}

QImage& canvas()
{
    static QImage img(2000, 2000, QImage::Format_ARGB32_Premultiplied);
    return img;
}

void BM_LayoutAndDrawMotto(benchmark::State& state)
{
    const TraceDrawing d = motto();
    size_t letters = TextPainter::layout(d.traces[0]).size();
    for (auto _ : state) {
        QPainter p(&canvas());
        TextPainter::draw(p, d, 1.0);
    }
    state.counters["letters"] = double(letters);
}
BENCHMARK(BM_LayoutAndDrawMotto)->Unit(benchmark::kMillisecond);

void BM_LayoutOnly(benchmark::State& state)
{
    const TraceDrawing d = motto();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextPainter::layout(d.traces[0]));
}
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMillisecond);

void BM_DrawTextInALine(benchmark::State& state)
{
    const TraceDrawing d = motto();
    const QFont font = TextPainter::font(d.traces[0].format);
    for (auto _ : state) {
        QPainter p(&canvas());
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(20, 500), d.traces[0].text);
    }
}
BENCHMARK(BM_DrawTextInALine)->Unit(benchmark::kMillisecond);

// One repaint of the editor's view, with and without the texts.
void repaint(benchmark::State& state, bool texts)
{
    CurvesEditor editor;
    editor.edit() = motto();
    editor.refresh();
    CurvesView view(editor);
    view.resize(2000, 2000);
    view.showTexts = texts;
    QImage target(2000, 2000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        view.render(&target);
}
void BM_ViewRepaintWithoutText(benchmark::State& state)
{
    repaint(state, false);
}
void BM_ViewRepaintWithText(benchmark::State& state)
{
    repaint(state, true);
}
BENCHMARK(BM_ViewRepaintWithoutText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewRepaintWithText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runWithRatios(argc, argv,
                                {{"BM_LayoutAndDrawMotto", "BM_DrawTextInALine"},
                                 {"BM_LayoutOnly", "BM_DrawTextInALine"},
                                 {"BM_LayoutAndDrawMotto", "BM_ViewRepaintWithoutText"},
                                 {"BM_ViewRepaintWithText", "BM_ViewRepaintWithoutText"}},
                                2.0);
}

// qiro-figurative-sheet m|a|b|o OUT.png [BOX [CODE…]]: every entry (or those of the codes) of a
// family of the figurative catalogue (b: the blurred twins of a) on one labelled contact sheet, to
// look at them the way an armorial's plates are looked at. "icons OUT.png BOX NAME…" shows raw Game
// Icons silhouettes drawn the same way, for choosing new ones.
#include "FigurativeArt.h"
#include "FigurativeCatalogue.h"

#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <ctime>

using namespace qiro::elements;

namespace {

struct Cell {
    QImage picture;
    QString label;
};

QImage sheet(const std::vector<Cell>& cells, int box)
{
    const int columns = std::max(1, std::min(8, int(cells.size())));
    const int cellW = std::max(box, 150) + 16, cellH = box + 48;
    const int rows = (int(cells.size()) + columns - 1) / columns;
    QImage out(columns * cellW, std::max(1, rows) * cellH, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    p.setFont(font);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int x = int(i % size_t(columns)) * cellW, y = int(i / size_t(columns)) * cellH;
        const QImage& img = cells[i].picture;
        p.drawImage(x + (cellW - img.width()) / 2, y + 4 + (box - img.height()) / 2, img);
        p.setPen(Qt::black);
        p.drawText(QRect(x + 2, y + box + 6, cellW - 4, 40), Qt::AlignHCenter | Qt::TextWordWrap,
                   cells[i].label);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: qiro-figurative-sheet m|a|b|o OUT.png [BOX [CODE...]]\n");
        return 2;
    }
    const QString family = args[1];
    const int box = args.size() > 3 ? args[3].toInt() : 120;
    if (box < 16 || box > 1000) {
        std::fprintf(stderr, "qiro-figurative-sheet: BOX is 16 to 1000\n");
        return 2;
    }
    std::vector<Cell> cells;
    QElapsedTimer timer;
    timer.start();
    if (family == QLatin1String("time")) {
        // Every picture the catalogue asks for: charges in the four size
        // boxes and the display box, the blurred twins of the second set in
        // the two large boxes, ornaments at natural and display size.
        const std::clock_t start = std::clock();
        long pictures = 0;
        for (char f : {'m', 'a', 'o'})
            for (const FigurativeElement& e : figurativeElements(f))
                for (int k = 0; k < e.entries.size(); ++k) {
                    if (f == 'o') {
                        drawFigurative(e.code, k, e.naturalSize);
                        drawFigurative(e.code, k,
                                       e.naturalSize.scaled(200, 200, Qt::KeepAspectRatio));
                        pictures += 2;
                        continue;
                    }
                    for (int side : {600, 420, 270, 150, 80}) {
                        drawFigurative(e.code, k, QSize(side, side));
                        ++pictures;
                        if (f == 'a' && side >= 420) {
                            drawFigurative(e.code, k, QSize(side, side), true);
                            ++pictures;
                        }
                    }
                }
        std::printf("%ld pictures in %.1f s of processor time\n", pictures,
                    double(std::clock() - start) / CLOCKS_PER_SEC);
        return 0;
    }
    if (family == QLatin1String("icons")) {
        for (int i = 4; i < args.size(); ++i) {
            const Art art = icon(args[i]);
            cells.push_back({drawArt(art, QSize(box, box), false), args[i]});
        }
    } else if (family.size() == 1 && QStringLiteral("maob").contains(family)) {
        // "b" shows the blurred-outline twins of the second set.
        const bool blurred = family == QLatin1String("b");
        const char f = blurred ? 'a' : family[0].toLatin1();
        const QStringList only = args.mid(4); // CODE… keeps those elements only
        for (const FigurativeElement& e : figurativeElements(f))
            for (int k = 0; k < e.entries.size(); ++k) {
                if (!only.isEmpty() && !only.contains(e.code)) continue;
                const QSize size = f == 'o' ? e.naturalSize.scaled(box, box, Qt::KeepAspectRatio)
                                            : QSize(box, box);
                const QString code = blurred ? u'b' + e.code.mid(1) : e.code;
                cells.push_back({drawFigurative(code, k, size, blurred),
                                 code + u' ' + e.nameFr + u'\n' + e.entries[k]});
            }
    } else {
        std::fprintf(stderr, "qiro-figurative-sheet: unknown family \"%s\"\n", qPrintable(family));
        return 2;
    }
    const qint64 ms = timer.elapsed();
    const QImage whole = sheet(cells, box);
    if (!whole.save(args[2])) {
        std::fprintf(stderr, "qiro-figurative-sheet: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    // A long sheet is also cut into pages of about 1200 pixels, easier to view.
    const int rowH = box + 48, rowsPerPage = std::max(1, 1200 / rowH);
    const int pages = (whole.height() / rowH + rowsPerPage - 1) / rowsPerPage;
    if (pages > 1) {
        QString base = args[2];
        if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) base.chop(4);
        for (int k = 0; k < pages; ++k) {
            const int top = k * rowsPerPage * rowH;
            whole.copy(0, top, whole.width(), std::min(rowsPerPage * rowH, whole.height() - top))
                .save(QStringLiteral("%1.page%2.png").arg(base).arg(k + 1));
        }
    }
    std::printf("%zu pictures in %lld ms\n", cells.size(), static_cast<long long>(ms));
    return 0;
}

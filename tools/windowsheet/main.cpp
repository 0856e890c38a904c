// qiro-window-sheet FOLDER OUT.png: one contact sheet of the window pictures
// of FOLDER (*.png, in name order), each scaled down into a cell with its
// file name under it, for a person to look the windows over at once.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: qiro-window-sheet FOLDER OUT.png\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QFileInfoList files = folder.entryInfoList({"*.png"}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        std::fprintf(stderr, "qiro-window-sheet: no picture in %s\n", argv[1]);
        return 1;
    }
    // Cells of a quarter of the 1366 x 768 screen: a whole window stays
    // readable enough to spot a cut text or a missing button.
    constexpr int kCellWidth = 480, kCellHeight = 300, kCaption = 18, kGap = 8, kColumns = 4;
    const int rows = (int(files.size()) + kColumns - 1) / kColumns;
    QImage sheet(kColumns * (kCellWidth + kGap) + kGap,
                 rows * (kCellHeight + kCaption + kGap) + kGap, QImage::Format_RGB32);
    sheet.fill(QColor(96, 96, 96));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    for (int i = 0; i < files.size(); ++i) {
        const QRect cell(kGap + (i % kColumns) * (kCellWidth + kGap),
                         kGap + (i / kColumns) * (kCellHeight + kCaption + kGap), kCellWidth,
                         kCellHeight);
        QImage picture(files[i].filePath());
        if (!picture.isNull()) {
            // Small windows keep their size; large ones are scaled down.
            if (picture.width() > cell.width() || picture.height() > cell.height())
                picture =
                    picture.scaled(cell.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            p.drawImage(cell.topLeft(), picture);
        }
        p.setPen(Qt::white);
        p.drawText(QRect(cell.left(), cell.bottom() + 2, cell.width(), kCaption),
                   Qt::AlignLeft | Qt::AlignVCenter, files[i].completeBaseName());
    }
    p.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "qiro-window-sheet: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

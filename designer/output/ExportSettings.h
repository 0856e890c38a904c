#pragma once
// The formats of the export window and what the window remembers from one
// opening to the next until the program ends: the last folder of each
// format, and at each closing the sizes, percentage, format and quality,
// which the extraction macro uses.

#include <QSize>
#include <QString>
#include <array>
#include <optional>

namespace qiro {

enum class ExportFormat { Bmp = 0, Jpeg = 1, Gif = 2, Png = 3 };

struct ExportSettings {
    // ".bmp", ".jpg", ".gif", ".png".
    static QString extension(ExportFormat format);
    // "*.bmp"…
    static QString mask(ExportFormat format);
    // ".BMP", ".JPG", ".GIF", ".PNG", as the format list shows them.
    static QString label(ExportFormat format);
    // The format of a name ("bmp", "jpg", "jpeg", "gif", any case).
    static std::optional<ExportFormat> fromName(const QString& name);

    QSize current;
    QSize output;
    QString percent = QStringLiteral("100");
    ExportFormat format = ExportFormat::Bmp;
    int quality = 75;

    // Whether the output size differs from the current size, which makes
    // the extraction macro scale every preview by the percentage.
    bool scales() const { return output != current; }
    // The size the extraction gives a picture of `size`: its own size when
    // the output equals the current size, else each side times the
    // percentage, truncated (never below 1).
    QSize extractedSize(QSize size) const;
};

// Program-wide memory of the export window (empty at start).
class ExportMemory {
public:
    static ExportMemory& instance();

    // Set when the window closes.
    std::optional<ExportSettings> last;
    // Last folder of each format's save dialog ("" until one was used).
    std::array<QString, 4> folders;
    // The folder the last save dialog was in: the extraction's destination.
    QString lastSaveFolder;

    QString folder(ExportFormat f) const { return folders[size_t(f)]; }
    void setFolder(ExportFormat f, const QString& folder)
    {
        folders[size_t(f)] = folder;
        lastSaveFolder = folder;
    }
};

} // namespace qiro

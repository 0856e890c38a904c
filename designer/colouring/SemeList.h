#pragma once
// The user's saved semés: the ".bmp" files of the semé folder in alphabetical
// order, shown eight to a tab; saving a semé under a name and deleting one.

#include <QImage>
#include <QString>
#include <QStringList>

namespace qiro {

class SemeList {
public:
    static constexpr int kPerTab = 8;
    static constexpr int kSlotPitch = 122; // the frames' vertical step on a tab
    // The tab captions, in order; tabs beyond them are numbered.
    static constexpr const char* kTabLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    explicit SemeList(QString folder = {});

    // Reads the folder again.
    void reload();
    const QString& folder() const { return folder_; }
    const QStringList& files() const { return files_; } // full paths
    int count() const { return int(files_.size()); }
    // The semé's name: its file name without the extension (the hint).
    QString nameOf(int n) const;
    // The index of a semé by name (as typed when saving), -1 when absent.
    int indexOf(const QString& name) const;

    static int tabCount(int count);
    static QString tabCaption(int tab);
    static int tabOf(int n) { return n / kPerTab; }
    static int slotOf(int n) { return n % kPerTab; }
    static int topOf(int n) { return slotOf(n) * kSlotPitch; }

    // A name the user may give a semé: not empty, and safe as a file name.
    static bool acceptableName(const QString& name);
    // Writes picture as FOLDER/name.bmp through the safe save (replacing a semé
    // of that name) and reloads; false and error set on failure.
    bool save(const QImage& picture, const QString& name, QString* error = nullptr);
    // Deletes semé n and reloads; false when it is not there.
    bool remove(int n);

private:
    QString folder_;
    QStringList files_;
};

} // namespace qiro

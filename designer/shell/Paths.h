#pragma once
// Every data path of the designer, built from the program folder.
//
// Paths are the program folder followed by a literal written with "/"
// separators; folders end with "/". The program folder itself has no trailing
// separator.

#include <QString>
#include <QStringList>

namespace qiro {

class Paths {
public:
    Paths() = default;
    explicit Paths(QString programFolder) { setProgramFolder(std::move(programFolder)); }

    void setProgramFolder(QString folder);
    const QString& programFolder() const { return folder_; }
    // folder + literal; a literal written with "\" separators is accepted.
    QString path(const QString& literal) const;

    // A folder as a settings file stores it: relative to the program folder
    // ("imgptg/", "./" for the program folder itself) when it lies inside
    // it, so that a copied or moved program folder goes on using its own
    // folders; any other folder is returned as it is.
    QString storedFolder(const QString& folder) const;
    // The folder a stored path names: a relative path (either separator)
    // lies in the program folder; an absolute path is returned as it is.
    QString resolvedFolder(const QString& stored) const;

    // Folders.
    QString sources() const { return path("/sources/"); }
    QString temp() const { return path("/temp/"); }
    QString images() const { return path("/images/"); }
    QString drawings() const { return path("/imgptg/"); } // "imgptg"
    QString armorials() const { return path("/armoriaux/"); }
    QString personalLibrary() const { return path("/bibliopers/"); }
    QString extraLibrary() const { return path("/biblioplus/"); }
    QString personalSemes() const { return path("/semes_pers/"); }
    QString personalMotifs() const { return path("/motif_pers/"); }
    QString furs() const { return path("/sources/fourrures/"); }
    QString motifs() const { return path("/sources/motifs/"); }
    QString plus() const { return path("/sources/plus/"); }
    QString plusDisplay() const { return path("/sources/plus_aff/"); }
    QString filterModels() const { return path("/modfiltxt/"); }
    QString registers() const { return path("/dessins"); } // no trailing separator

    // Files.
    QString languageTable() const { return path("/sources/QALLangues.txt"); }
    QString userLanguage() const { return path("/sources/QUSLangues.txt"); }
    QString preferences() const { return path("/sources/preferences.txt"); }
    QString libraryList() const { return path("/sources/Bibliotheques.txt"); }
    QString keywordIndex() const { return path("/sources/Index.txt"); }
    QString wordLinks() const { return path("/sources/Indexlien.txt"); }
    QString keywordPairs() const { return path("/sources/Clefmots.txt"); }
    QString recentDrawings() const { return path("/sources/Anciens.txt"); }
    QString formats() const { return path("/sources/Formats.txt"); }
    QString shieldFilters() const { return path("/sources/Ecus filtres.txt"); }
    QString blazonPage() const { return path("/temp/hqds.html"); }

    // Folders the start-up creates when missing, in this order.
    QStringList foldersCreatedAtStart() const
    {
        return {armorials(),    images(),        temp(),           personalLibrary(),
                extraLibrary(), personalSemes(), personalMotifs(), drawings()};
    }

    // The designer's paths, set at start-up.
    static Paths& global();

private:
    QString folder_;
};

} // namespace qiro

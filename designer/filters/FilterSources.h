#pragma once
// The filter source files of the program folder: light fields, contours and
// textures under "sources/filtres22/", each family in a full-size folder and
// a folder of display thumbnails ("_aff") holding the same file names, and
// the shield filter codes of "sources/Ecus filtres.txt" (characters 1 to 5
// the code, the rest its name).
//
// Families: light fields of arms drawings ("champsar"), light fields of
// shield drawings ("champsec", then the files of "champsecp" whose names
// start with the shield filter code), contours of shield drawings (files of
// "formes" starting with the code; the preview of a code in "formes_pre"),
// textures ("textures"). Files are listed in alphabetical order of their
// names; links and sub-folders are ignored.

#include "FilterSettings.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace qiro {

class FilterSources {
public:
    struct ShieldCode {
        QString code; // five characters
        QString name;
    };
    // A file of a family: its folder ("champsec"…) and name.
    struct Entry {
        QString folder;
        QString name;
        bool operator==(const Entry&) const = default;
    };

    // programFolder: the folder holding "sources/".
    explicit FilterSources(QString programFolder);

    const QString& programFolder() const { return folder_; }
    // The codes and names of "Ecus filtres.txt" (empty when it is missing).
    const std::vector<ShieldCode>& shieldCodes() const { return codes_; }
    // The code of a file name: its first five characters when they are a
    // known code (compared without regard to case), else empty.
    QString codeOf(const QString& fileName) const;

    std::vector<Entry> lightFields(bool shield, const QString& code) const;
    std::vector<Entry> contours(const QString& code) const;
    std::vector<Entry> textures() const;
    // The contour preview picture of a code (empty when there is none).
    QString contourPreview(const QString& code) const;

    // Full-size file and display thumbnail of an entry.
    QString file(const Entry& e) const;
    QString thumbnail(const Entry& e) const;

    // The entry of a settings file in the lists of the given code, looked up
    // by bare name inside the family (without regard to case): light fields
    // as the documented renames say (a shield drawing's field of an old
    // "champs" folder becomes "chsec" + its name from the sixth character;
    // an arms drawing's field "chsar" + that), textures with ".gif" read as
    // ".jpg" and tried again as ".gif". Nothing when it is not found.
    std::optional<Entry> findLight(const FilterSettings::File& f, bool shield,
                                   const QString& code) const;
    std::optional<Entry> findContour(const FilterSettings::File& f, const QString& code) const;
    std::optional<Entry> findTexture(const FilterSettings::File& f) const;

    // The shield filter code that settings select: the code of the first
    // light field or contour whose name starts with a known code; else the
    // first code of the list (empty when there is none).
    QString codeForSettings(const FilterSettings& s) const;

private:
    QString base() const; // ".../sources/filtres22/"
    std::vector<Entry> list(const QString& folder, const QString& prefix) const;

    QString folder_;
    std::vector<ShieldCode> codes_;
};

} // namespace qiro

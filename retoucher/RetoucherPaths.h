#pragma once
// Every data path of the retoucher, built from the program folder (shared
// with the designer, but the retoucher has its own language files, its own
// temporary folder "tempi/" and its own pictures folder "images/").

#include <QString>

namespace keldoran {

class RetoucherPaths {
public:
    RetoucherPaths() = default;
    explicit RetoucherPaths(const QString& programFolder);

    const QString& programFolder() const { return folder_; }
    QString path(const QString& literal) const { return folder_ + literal; }

    QString languageTable() const { return path(QStringLiteral("/sources/ZYLLangues.txt")); }
    QString userLanguage() const { return path(QStringLiteral("/sources/ZYSLangues.txt")); }
    // Folders, without trailing separator.
    QString temporary() const { return path(QStringLiteral("/tempi")); }
    QString images() const { return path(QStringLiteral("/images")); }

private:
    QString folder_;
};

} // namespace keldoran

#pragma once
// The checks the manual's build makes before the manual is installed: a
// fault fails the build, so a link, a picture or a help command never leads
// nowhere.
//
//  - fr/ and en/ hold the same pages;
//  - every link and picture of every page resolves, sections included, and
//    every picture reads as a picture;
//  - every place of the help table leads to a page and section of both
//    languages, every help command names a place, and every documented
//    window of the designer has a place.

#include <QString>
#include <QStringList>

namespace qiro::manual {

// The faults of the manual in folder (share/doc/qiro/manual), one line each;
// empty when there is none.
QStringList checkManual(const QString& folder);

} // namespace qiro::manual

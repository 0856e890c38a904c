#pragma once
// The analysis of a blazon: its text normalised to one paragraph, cut into
// words, and every word of two characters or more that a keyword pair knows
// (ignoring case) becoming a link to that pair's keyword; and the page
// "temp/hqds.html" that shows the links.
//
// The page is three lines, each ended by CR LF: the header, the content and
// the footer. The content is, for each link, " <a href=\"TARGET\">LABEL</a>"
// with target and label both the keyword, "&", "<", ">" and "\"" written as
// entities; with no link it is empty, and before any analysis it is the
// page's invitation (message 124).

#include <QString>
#include <QStringList>

namespace qiro {

class KeywordTables;

class BlazonAnalysis {
public:
    static const QString& pageHeader();
    static const QString& pageFooter();

    // Every line break (CR LF, CR, LF, the line and paragraph separators)
    // and every tab become a space, then runs of spaces become one space.
    static QString normalise(const QString& text);
    // The keywords of the text's known words, sorted without regard to case,
    // each once (the order of the page).
    static QStringList links(const QString& text, const KeywordTables& tables);
    // The content line of the page for these links.
    static QString content(const QStringList& links);
    // The three lines of the page around a content line.
    static QStringList page(const QString& content);
    // Writes the page (CR LF lines) over file; false when it cannot be
    // written.
    static bool writePage(const QString& file, const QString& content, QString* error = nullptr);
    // The keyword a page link names: the last component of its target,
    // decoded; empty for the page itself ("hqds.html").
    static QString keywordOfTarget(const QString& decodedTarget);
    static QString escape(const QString& text);
};

} // namespace qiro

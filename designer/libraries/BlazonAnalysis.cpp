/*
 * Builds the page of links for a typed blazon. normalise flattens its breaks and tabs into single
 * spaces, and links keeps the keyword of each known word once, in a case-insensitive order.
 * content turns the keywords into escaped anchors, and page and writePage wrap that line in the
 * fixed header and footer and write it out. keywordOfTarget maps a clicked link back to its
 * keyword.
 */
#include "BlazonAnalysis.h"

#include "libraries/KeywordTables.h"
#include "libraries/LibraryIndex.h"

#include "Fields.h"
#include "SafeFile.h"
#include "TextCodec.h"
#include "TextFile.h"

#include <QSet>

#include <algorithm>

namespace qiro {

const QString& BlazonAnalysis::pageHeader()
{
    static const QString header = QStringLiteral(
        "<html><body leftmargin=\"0\" topmargin=\"0\"><head></head><font "
        "face=\"Arial,Helvetica,Geneva,Swiss,SunSans-Regular\" size=\"2\">");
    return header;
}

const QString& BlazonAnalysis::pageFooter()
{
    static const QString footer = QStringLiteral("</font></body></html>");
    return footer;
}

QString BlazonAnalysis::normalise(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = text[i];
        switch (c.unicode()) {
        case '\r':
            // CR LF is one break.
            if (i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            c = QLatin1Char(' ');
            break;
        case '\n':
        case '\t':
        case 0x2028: // line separator
        case 0x2029: // paragraph separator (what a text edit gives for a break)
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
        // A space is dropped when the output already ends with one, so runs collapse; a single
        // leading or trailing space is kept. Example: "a\r\n\tb" gives "a b", since the LF is
        // skipped and the tab's space is dropped.
        if (c == QLatin1Char(' ') && out.endsWith(QLatin1Char(' '))) continue;
        out += c;
    }
    return out;
}

QStringList BlazonAnalysis::links(const QString& text, const KeywordTables& tables)
{
    QStringList found;
    QSet<QString> seen;
    for (const QString& word : LibraryIndex::words(normalise(text))) {
        // One-letter words never become links.
        if (word.size() < 2) continue;
        const auto keyword = tables.keywordOf(word);
        // It is the keyword, not the word, that is deduplicated, so two words giving the same
        // keyword produce one link.
        if (!keyword || seen.contains(*keyword)) continue;
        seen.insert(*keyword);
        found << *keyword;
    }
    // The links are sorted on "target¤label", which is "keyword¤keyword".
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
        // Each key is the keyword, the separator and the keyword again. The case-insensitive
        // comparison decides first, and an exact comparison breaks ties, so keywords that differ
        // only in case still keep a fixed order.
        const QString ka = a + Fields::kSeparator + a;
        const QString kb = b + Fields::kSeparator + b;
        const int c = ka.compare(kb, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : ka < kb;
    });
    return found;
}

QString BlazonAnalysis::escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        // Each character is replaced on its own, so the '&' of an entity just written is never
        // escaped a second time.
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString BlazonAnalysis::content(const QStringList& links)
{
    QString out;
    for (const QString& k : links) {
        const QString e = escape(k);
        // Each link starts with a space; an empty list gives an empty content line.
        out += QLatin1String(" <a href=\"") + e + QLatin1String("\">") + e +
               QLatin1String("</a>");
    }
    return out;
}

QStringList BlazonAnalysis::page(const QString& content)
{
    return {pageHeader(), content, pageFooter()};
}

// The three lines are joined and encoded by TextCodec, and the result replaces the whole file.
bool BlazonAnalysis::writePage(const QString& file, const QString& content, QString* error)
{
    // The page lives in the temporary folder for the run only: it is
    // rewritten whole after every key stroke and need not reach the disk.
    return SafeFile::write(file, TextCodec::encode(TextFile::joinLines(page(content))), error,
                           SafeFile::Sync::No);
}

QString BlazonAnalysis::keywordOfTarget(const QString& decodedTarget)
{
    // When there is no '/', lastIndexOf gives -1, so mid(0) keeps the whole target. Example:
    // "temp/hqds.html" gives "hqds.html" and so an empty result, while "x/Lion" gives "Lion".
    const QString last = decodedTarget.mid(decodedTarget.lastIndexOf(QLatin1Char('/')) + 1);
    if (last.compare(QLatin1String("hqds.html"), Qt::CaseInsensitive) == 0) return {};
    return last;
}

} // namespace qiro

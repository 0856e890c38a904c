/*
 * Builds the element catalogue and checks it. Geometric elements are read from a messages file and
 * a drawings file. Figurative elements are placed into the free figurative message slots.
 * Figurative elements then get their other-language names, and entry hints are named from a table
 * that can compose names out of qualifiers. Nothing stops on bad input: each step appends to
 * caller-owned problem and warning lists. nameFigurative only touches elements marked figurative,
 * so it has to run on a list that already holds placeFigurative's output, and nameEntries takes
 * the table from readEntryNames and the hints from entryHints.
 */
#include "Catalogue.h"

#include "figurative/FigurativeArt.h"

#include "TextFile.h"

#include <QFile>
#include <QMap>
#include <QSet>

namespace qiro::elements {

namespace {

// Splits a charge's name into "Category - Sub-category", with spaces on both sides. nameProblem
// requires exactly one of these in names of families 'm' and 'a'.
const QString kSeparator = QStringLiteral(" - ");
// The ¤ character that separates the language fields in every source line. It is also the field
// separator of the table that nameEntries writes, so no name may contain it.
const QChar kField(0xa4);

// If the file cannot be opened, this records a problem and returns no lines, so callers carry on
// and simply find nothing to read. The contents are decoded as UTF-8 before being split.
QStringList readLines(const QString& file, QStringList& problems)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        problems << "cannot read " + file;
        return {};
    }
    return TextFile::splitLines(QString::fromUtf8(in.readAll()));
}

// Blank or whitespace-only lines are skipped, and so are lines whose very first character is '#'.
// An indented '#' does not make a comment. "#same" markers are comments too, and nameFigurative
// finds them by looking at the raw line above a name line.
bool isComment(const QString& line)
{
    return line.trimmed().isEmpty() || line.startsWith('#');
}

} // namespace

// The table is built once, and its inclusive ranges tile 1000 to 1300 without gaps or overlaps.
// checkCatalogue relies on that when it counts empty messages. Family 'm' has three ranges:
// geometric 1068–1097, figurative 1098–1217 and geometric 1293–1300.
const QList<Slots>& slotPlan()
{
    static const QList<Slots> plan = {
        {'p', 1000, 1019, false}, {'z', 1020, 1059, false}, {'e', 1060, 1067, false},
        {'m', 1068, 1097, false}, {'m', 1098, 1217, true},  {'a', 1218, 1267, true},
        {'o', 1268, 1292, true},  {'m', 1293, 1300, false},
    };
    return plan;
}

// Example: tag "cross" with index 0 gives "cross001_", and index 11 gives "cross012_". Tags longer
// than five characters are cut to five. rightJustified does not truncate, so an index of 999 or
// more gives four digits and a longer prefix.
QString entryPrefix(const QString& tag, int index)
{
    return tag.left(5) + QString::number(index + 1).rightJustified(3, '0') + '_';
}

// The checks run in order and only the first failure is reported. The size check comes before
// at(8), so that index is always in range. Nine prefix characters plus ".gif" make 13, so the name
// part is mid(9, size - 13); "cross001_Or.gif" (15 characters) gives "Or".
QString entryNameProblem(const QString& name)
{
    if (!name.endsWith(".gif")) return "does not end with .gif";
    if (name.size() <= 13) return "has no name after its prefix";
    if (name.contains('/') || name.contains('\\')) return "holds a folder separator";
    for (QChar c : name)
        if (c.unicode() < 32 || c.unicode() == 127) return "holds a control character";
    if (name.at(8) != '_') return "has no nine-character prefix";
    if (name.mid(9, name.size() - 13).trimmed() != name.mid(9, name.size() - 13))
        return "has spaces around its name";
    if (name.size() > 120) return "is longer than 120 characters";
    return {};
}

// For 'm' and 'a', a separator at 0 or missing, or one with nothing after it, is rejected.
// Example: "Animal - Lion" has the separator at 6, and 6 + 3 = 9 < 13, so it passes. A second
// separator found after the first is also rejected.
QString nameProblem(QChar family, const QString& name)
{
    if (name.trimmed().isEmpty()) return "is empty";
    if (name.contains(kField)) return "holds the field separator";
    if (family == 'm' || family == 'a') {
        const qsizetype at = name.indexOf(kSeparator);
        if (at <= 0 || at + kSeparator.size() >= name.size())
            return "is not \"Category - Sub-category\"";
        if (name.indexOf(kSeparator, at + 1) >= 0) return "holds \" - \" more than once";
    }
    return {};
}

// Works in two passes. Message lines create the elements and index them by code. Drawing lines
// then fill in each element's drawing and entries through that index. Each message field starts
// with the five-character code: the French name is the rest of field 0 and the English name the
// rest of field 1.
QList<Element> readGeometric(const QString& messagesFile, const QString& drawingsFile,
                             const QList<ShieldShape>& shields, QStringList& problems)
{
    QList<Element> elements;
    QMap<QString, int> byCode;
    const QStringList messages = readLines(messagesFile, problems);
    for (int i = 0; i < messages.size(); ++i) {
        const QString& l = messages[i];
        if (isComment(l)) continue;
        const QString where = QString("%1:%2").arg(messagesFile).arg(i + 1);
        const qsizetype tab = l.indexOf('\t');
        bool ok = false;
        // A missing tab (-1) or a tab at column 0 leaves ok false, so the line is rejected before
        // its fields are used.
        const int n = tab > 0 ? l.left(tab).toInt(&ok) : 0;
        const QStringList fields = l.mid(tab + 1).split(kField);
        if (!ok || fields.size() < 2) {
            problems << where + ": expected \"N<TAB>French¤English\"";
            continue;
        }
        Element e;
        e.message = n;
        e.code = fields[0].left(5);
        e.french = fields[0].mid(5);
        e.english = fields[1].mid(5);
        for (const QString& f : fields)
            if (f.left(5) != e.code)
                problems << where + ": every language must begin with the code " + e.code;
        // A repeated code is reported, but both elements stay in the list. The map then points at
        // the later one, so drawing lines attach only to it.
        if (byCode.contains(e.code)) problems << where + ": code " + e.code + " given twice";
        byCode.insert(e.code, int(elements.size()));
        elements << e;
    }

    const QStringList drawings = readLines(drawingsFile, problems);
    QSet<QString> drawn;
    for (int i = 0; i < drawings.size(); ++i) {
        const QString& l = drawings[i];
        if (isComment(l)) continue;
        const QString where = QString("%1:%2").arg(drawingsFile).arg(i + 1);
        const QStringList f = l.split('\t');
        if (f.size() != 3) {
            problems << where + ": expected code<TAB>drawing<TAB>entries";
            continue;
        }
        if (!byCode.contains(f[0])) {
            problems << where + ": " + f[0] + " has no message";
            continue;
        }
        // An unknown drawing is still stored and counts as drawn, so the only report is this one
        // problem.
        if (!isKnownDrawing(f[1])) problems << where + ": no drawing called " + f[1];
        drawn.insert(f[0]);
        Element& e = elements[byCode[f[0]]];
        e.drawing = f[1];
        const QString entries = f[2];
        const auto& variants = lineVariants();
        // The entries field takes one of three forms. "lines" gives every line variant;
        // "lines=0,3" gives chosen variant indices; "shields" gives one entry per shield. Anything
        // else is a "|"-separated list of ARGUMENT:Name pairs.
        if (entries == "lines" || entries.startsWith("lines=")) {
            QList<int> wanted;
            // Any piece after "lines=" that is not a number reads as 0. Indices outside the
            // variant list are reported and skipped below.
            if (entries == "lines")
                for (int k = 0; k < variants.size(); ++k)
                    wanted << k;
            else
                for (const QString& k : entries.mid(6).split(','))
                    wanted << k.toInt();
            for (int k : wanted) {
                if (k < 0 || k >= variants.size()) {
                    problems << where + ": no line " + QString::number(k);
                    continue;
                }
                // Line entries take the variant's French text as their name and carry no argument.
                // The variant's line style is what the drawer receives.
                e.entries << EntryRecipe{
                    QString::fromUtf8(variants[k].french), {}, variants[k].line, {}};
            }
        } else if (entries == "shields") {
            // Shield entries carry the shield's index as their argument. Drawers such as bordure
            // and escutcheon read it back with toInt.
            for (int k = 0; k < shields.size(); ++k)
                e.entries << EntryRecipe{shields[k].french, QString::number(k), Line::Straight, {}};
        } else {
            for (const QString& item : entries.split('|')) {
                const qsizetype colon = item.indexOf(':');
                // Rejects an item with no colon or an empty argument. An empty name after the
                // colon is let through here and caught later by checkCatalogue's entry-name check.
                if (colon <= 0) {
                    problems << where + ": expected ARGUMENT:Name in " + item;
                    continue;
                }
                e.entries << EntryRecipe{item.mid(colon + 1), item.left(colon), Line::Straight, {}};
            }
        }
    }
    // Every element that got a message line must also appear in the drawings file.
    for (const Element& e : elements)
        if (!drawn.contains(e.code)) problems << "geometric element " + e.code + " has no drawing";
    return elements;
}

// For each family 'm', 'a' and 'o', this collects the numbers of that family's figurative slots in
// plan order and gives them to the artwork's elements in list order. Example: family 'o' has 25
// slots (1268–1292). With 30 elements, a problem is recorded and only the first 25 are placed.
// With 20 elements, the warning reads "5 of the 25".
QList<Element> placeFigurative(QStringList& problems, QStringList& warnings)
{
    QList<Element> out;
    for (const char family : {'m', 'a', 'o'}) {
        const auto& list = figurativeElements(family);
        QList<int> free;
        for (const Slots& s : slotPlan())
            if (s.family == family && s.figurative)
                for (int n = s.first; n <= s.last; ++n)
                    free << n;
        if (qsizetype(list.size()) > free.size())
            problems << QString("%1 figurative elements of family %2 for %3 slots")
                            .arg(list.size())
                            .arg(family)
                            .arg(free.size());
        if (qsizetype(list.size()) < free.size())
            warnings << QString("%1 of the %2 figurative slots of family %3 are empty")
                            .arg(free.size() - qsizetype(list.size()))
                            .arg(free.size())
                            .arg(family);
        for (size_t i = 0; i < list.size() && qsizetype(i) < free.size(); ++i) {
            const FigurativeElement& f = list[i];
            Element e;
            e.message = free[qsizetype(i)];
            e.code = f.code;
            e.french = f.nameFr;
            e.english = f.nameEn;
            e.figurative = true;
            e.naturalSize = f.naturalSize;
            // The artwork's code must start with the family letter it was listed under. Otherwise
            // checkCatalogue would also find the message outside its family's slots.
            if (f.code.isEmpty() || f.code[0] != QLatin1Char(family))
                problems << "figurative element " + f.code + " is not of family " + QString(family);
            // value(k) gives an empty keyword list when the artwork lists fewer keyword sets than
            // entries.
            for (qsizetype k = 0; k < f.entries.size(); ++k)
                e.entries << EntryRecipe{
                    f.entries[k], {}, Line::Straight, f.entryKeywords.value(k)};
            out << e;
        }
    }
    return out;
}

// Matches name lines to figurative elements by exact English name. If two figurative elements
// share an English name, the map keeps the later one. Each name is checked with the element's
// family rules, so charges need "Category - Sub-category" in every language. Names are still
// assigned when a check fails.
void nameFigurative(const QString& namesFile, QList<Element>& all, QStringList& problems,
                    QStringList& warnings)
{
    constexpr int kOthers = 6;
    QMap<QString, Element*> byEnglish;
    for (Element& e : all)
        if (e.figurative) byEnglish.insert(e.english, &e);
    QSet<QString> named;
    const QStringList lines = readLines(namesFile, problems);
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        if (isComment(l)) continue;
        const QString where = QString("%1:%2").arg(namesFile).arg(i + 1);
        const qsizetype tab = l.indexOf('\t');
        const QStringList names = tab > 0 ? l.mid(tab + 1).split(kField) : QStringList();
        if (names.size() != kOthers) {
            problems << where +
                            QString(": expected \"English name<TAB>\" and %1 names").arg(kOthers);
            continue;
        }
        const QString english = l.left(tab);
        Element* e = byEnglish.value(english);
        if (!e) {
            problems << where + ": no figurative element is called \"" + english + "\"";
            continue;
        }
        // A repeated English name is reported and the later line ignored, so the first line of
        // names wins.
        if (named.contains(english)) {
            problems << where + ": \"" + english + "\" is named twice";
            continue;
        }
        named.insert(english);
        for (const QString& name : names)
            if (const QString p = nameProblem(e->code.isEmpty() ? QChar() : e->code[0], name);
                !p.isEmpty())
                problems << where + ": the name \"" + name + "\" " + p;
        e->others = names;
        // The marker must be the raw line directly above; a blank line in between drops it. It is
        // itself a comment line, so the loop never treats it as names.
        e->sameWords = i > 0 && lines[i - 1].trimmed() == QLatin1String("#same");
    }
    for (const Element& e : all)
        if (e.figurative && !named.contains(e.english))
            warnings << "figurative element " + e.code + " (" + e.english +
                            ") has no names in the other languages";
}

// The key is everything before the first tab, so it can be a French name, "tag:French name" or
// "~words". A repeated key is reported and the first kept. A line with any bad name is left out
// entirely, so its hint is then reported unnamed by nameEntries.
EntryNameTable readEntryNames(const QString& file, QStringList& problems)
{
    constexpr int kOthers = 7;
    EntryNameTable names;
    const QStringList lines = readLines(file, problems);
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        if (isComment(l)) continue;
        const QString where = QString("%1:%2").arg(file).arg(i + 1);
        const qsizetype tab = l.indexOf('\t');
        const QStringList others = tab > 0 ? l.mid(tab + 1).split(kField) : QStringList();
        if (others.size() != kOthers) {
            problems << where +
                            QString(": expected \"French name<TAB>\" and %1 names").arg(kOthers);
            continue;
        }
        const QString french = l.left(tab);
        if (names.contains(french)) {
            problems << where + ": \"" + french + "\" is named twice";
            continue;
        }
        bool good = true;
        for (const QString& name : others) {
            QString p;
            if (name.trimmed().isEmpty())
                p = "is empty";
            else if (name.trimmed() != name)
                p = "has spaces around it";
            else if (name.contains('\t'))
                p = "holds a tab";
            if (!p.isEmpty()) {
                problems << where + ": a name of \"" + french + "\" " + p;
                good = false;
            }
        }
        if (good) names.insert(french, others);
    }
    return names;
}

// Duplicates are found on "tag:hint". The first occurrence keeps its place, so element entries
// come before the extra hints. For element entries, the tag is the element's code.
QList<EntryHint> entryHints(const QList<Element>& all, const QList<EntryHint>& more)
{
    QList<EntryHint> hints;
    QSet<QString> seen;
    const auto add = [&](const EntryHint& h) {
        const QString key = h.tag + ':' + h.hint;
        if (!seen.contains(key)) {
            seen.insert(key);
            hints << h;
        }
    };
    for (const Element& e : all)
        for (const EntryRecipe& entry : e.entries)
            add({e.code, entry.name});
    for (const EntryHint& h : more)
        add(h);
    return hints;
}

namespace {

// A qualifier's separators: "name words" or "name, words".
const QString kQualifierSeparators[] = {QStringLiteral(", "), QStringLiteral(" ")};
// The genders a name may be marked with, after its last word: "{m}",
// "{f}", "{mp}", "{fp}".
const QStringList kGenders = {QStringLiteral("m"), QStringLiteral("f"), QStringLiteral("mp"),
                              QStringLiteral("fp")};

// The gender mark of a name ("" when it has none) and the name without it.
QString genderOf(const QString& name, QString* bare = nullptr)
{
    // "{m}" cannot match a name ending "{mp}" because of the closing brace, so the order of
    // kGenders does not matter here.
    for (const QString& g : kGenders) {
        const QString mark = u'{' + g + u'}';
        if (name.endsWith(mark)) {
            if (bare) *bare = name.left(name.size() - mark.size());
            return g;
        }
    }
    if (bare) *bare = name;
    return {};
}

// The French words of a qualifier with their participles ("contourné",
// "renversée"…) in `gender`.
QString inflected(const QString& words, const QString& gender)
{
    QStringList out;
    // Each word is handled on its own. The first ending that matches, longest first, is replaced
    // by "é", plus "e" for a feminine gender and "s" for a plural one. Example: "contourné" with
    // "fp" becomes "contournées", and "renversée" with "m" becomes "renversé". Words of three
    // characters or fewer are left alone.
    for (QString w : words.split(u' ')) {
        for (const char* ending : {"ées", "és", "ée", "é"})
            if (w.endsWith(QString::fromUtf8(ending)) && w.size() > 3) {
                w = w.left(w.size() - QString::fromUtf8(ending).size()) + u'é' +
                    (gender.startsWith(u'f') ? QStringLiteral("e") : QString()) +
                    (gender.endsWith(u'p') ? QStringLiteral("s") : QString());
                break;
            }
        out << w;
    }
    return out.join(u' ');
}

QStringList nameOf(const QString& tag, const QString& hint, const EntryNameTable& names,
                   QStringList& used, int depth)
{
    // The depth limit stops runaway recursion when a hint is split again and again into name and
    // qualifier parts.
    if (hint.isEmpty() || depth > 4) return {};
    // A tag-scoped line takes precedence over the plain French line. The key that matched is
    // recorded so nameEntries can tell the two apart and spot stale lines.
    for (const QString& key : {tag + ':' + hint, hint})
        if (const auto it = names.constFind(key); it != names.constEnd()) {
            used << key;
            return *it;
        }
    // The longest qualifier the hint ends with whose name part is named. In
    // a language where the name part is marked with a gender, the qualifier
    // takes that gender there ("corno{m}" with "contournée": "rivoltato").
    QStringList best;
    qsizetype bestLength = 0;
    QStringList bestUsed;
    // Only qualifier keys ('~') are tried. A candidate no longer than the current best is skipped,
    // so the longest qualifier that succeeds wins.
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (!it.key().startsWith('~')) continue;
        const QString words = it.key().mid(1);
        if (words.size() <= bestLength) continue;
        // ", " is tried before " ", so a hint "name, words" loses its comma before the name part
        // is looked up. The hint must have something left before the tail.
        for (const QString& sep : kQualifierSeparators) {
            const QString tail = sep + words;
            if (!hint.endsWith(tail) || hint.size() == tail.size()) continue;
            QStringList partUsed;
            // The remaining name part is named recursively, so it may itself be a line of its own
            // or another composed name. Its keys go into partUsed and count only if this candidate
            // is kept.
            const QStringList part =
                nameOf(tag, hint.left(hint.size() - tail.size()), names, partUsed, depth + 1);
            if (part.isEmpty()) continue;
            best.clear();
            partUsed << it.key();
            for (qsizetype i = 0; i < part.size(); ++i) {
                QString bare, qualifier = it->value(i);
                // When the part's name in language i carries a gender mark, the qualifier is
                // re-inflected for that gender. If a "~" line exists for the inflected words, its
                // name in that language is used instead.
                if (const QString gender = genderOf(part[i], &bare); !gender.isEmpty()) {
                    const QString agreeing = u'~' + inflected(words, gender);
                    if (const auto a = names.constFind(agreeing); a != names.constEnd()) {
                        qualifier = a->value(i);
                        partUsed << agreeing;
                    }
                }
                // Gender marks are stripped from the qualifier, and from the part through bare, so
                // the composed text "name, qualifier" carries no marks.
                genderOf(qualifier, &qualifier);
                best << bare + QStringLiteral(", ") + qualifier;
            }
            bestLength = words.size();
            bestUsed = partUsed;
            break;
        }
    }
    // Only the keys of the winning candidate are recorded. Keys tried by shorter candidates that
    // were later beaten do not count as used.
    used += bestUsed;
    return best;
}

} // namespace

// Strips any gender mark left on a name that came straight from a line. Keys are appended to used
// only when the caller asked for them.
QStringList entryName(const EntryHint& h, const EntryNameTable& names, QStringList* used)
{
    QStringList keys;
    QStringList name = nameOf(h.tag, h.hint, names, keys, 0);
    for (QString& n : name)
        genderOf(n, &n);
    if (used) *used += keys;
    return name;
}

QStringList nameEntries(const QList<EntryHint>& hints, const EntryNameTable& names,
                        QStringList& problems)
{
    QStringList lines;
    QSet<QString> used, written;
    for (const EntryHint& h : hints) {
        QStringList keys;
        const QStringList name = entryName(h, names, &keys);
        if (name.isEmpty()) {
            problems << "the entry \"" + h.hint + "\" of " + h.tag +
                            " is not named in every language";
            continue;
        }
        // Keys are gathered only from hints that got a name. A table line never reached by any
        // hint stays out of used and is reported as stale below.
        used.unite(QSet<QString>(keys.begin(), keys.end()));
        // A name that its tag's own line gave is shipped for that tag only.
        bool scoped = false;
        // A name counts as scoped if any key behind it was tag-scoped, including a scoped name
        // part inside a composed name.
        for (const QString& k : keys)
            scoped = scoped || k.startsWith(h.tag + ':');
        const QString key = scoped ? h.tag + ':' + h.hint : h.hint;
        // Two tags with the same unscoped hint give one shipped line, because the written key is
        // then the bare hint.
        if (written.contains(key)) continue;
        written.insert(key);
        lines << (QStringList{key} + name).join(kField);
    }
    QStringList stale;
    for (auto it = names.begin(); it != names.end(); ++it)
        if (!used.contains(it.key())) stale << it.key();
    // Sorted so that stale lines are reported in a stable order rather than the hash table's.
    stale.sort();
    for (const QString& key : stale)
        problems << "the name line \"" + key + "\" names no entry";
    return lines;
}

// Runs whole-catalogue checks on every element. Codes must be unique, five ASCII letters, digits
// or underscores. Messages must be unique and sit in a slot whose family letter matches the code.
// Names must pass the family rules. Entries must make valid, distinct file names. Some families
// must reach minimum counts, and unused messages in 1000–1300 are counted.
void checkCatalogue(const QList<Element>& all, QStringList& problems, QStringList& warnings)
{
    QSet<QString> codes;
    QSet<int> numbers;
    QMap<char, int> perFamily;
    for (const Element& e : all) {
        const QString what = QString("element %1 (message %2)").arg(e.code).arg(e.message);
        if (e.code.size() != 5) problems << what + ": the code is not five characters";
        // isLetterOrNumber accepts accented and other non-ASCII letters, so code points above 127
        // are rejected separately.
        for (QChar c : e.code)
            if (!(c.isLetterOrNumber() || c == '_') || c.unicode() > 127)
                problems << what + ": the code holds " + QString(c);
        if (codes.contains(e.code)) problems << what + ": code given twice";
        codes.insert(e.code);
        if (numbers.contains(e.message)) problems << what + ": message given twice";
        numbers.insert(e.message);
        bool placed = false;
        // The slot ranges do not overlap, so at most one range sets placed. A message outside
        // 1000–1300 is never placed.
        for (const Slots& s : slotPlan())
            if (e.message >= s.first && e.message <= s.last)
                placed = !e.code.isEmpty() && e.code[0] == QLatin1Char(s.family);
        if (!placed) problems << what + ": not in a slot of its family";
        for (const QString& name : {e.french, e.english})
            if (const QString p = nameProblem(e.code.isEmpty() ? QChar() : e.code[0], name);
                !p.isEmpty())
                problems << what + ": the name \"" + name + "\" " + p;
        // An element with no entries would produce an empty archive.
        if (e.entries.isEmpty()) problems << what + ": no entry (an empty archive)";
        QSet<QString> names;
        for (int i = 0; i < e.entries.size(); ++i) {
            const QString entry = entryPrefix(e.code, i) + e.entries[i].name + ".gif";
            if (const QString p = entryNameProblem(entry); !p.isEmpty())
                problems << what + ": the entry \"" + entry + "\" " + p;
            if (names.contains(e.entries[i].name))
                problems << what + ": the entry name \"" + e.entries[i].name + "\" is given twice";
            names.insert(e.entries[i].name);
        }
        // Only five-character codes count towards a family, so a bad code is not also counted.
        if (e.code.size() == 5) ++perFamily[e.code[0].toLatin1()];
    }
    // These minimums equal the slot counts of families p (1000–1019), z (1020–1059) and e
    // (1060–1067), so those families must fill every slot they have.
    const QMap<char, int> least = {{'p', 20}, {'z', 40}, {'e', 8}};
    for (auto it = least.begin(); it != least.end(); ++it)
        if (perFamily.value(it.key()) < it.value())
            problems << QString("family %1 has %2 elements, fewer than %3")
                            .arg(it.key())
                            .arg(perFamily.value(it.key()))
                            .arg(it.value());
    // Counts the numbers in 1000–1300 that no element uses, geometric or figurative. A gap is only
    // a warning.
    int empty = 0;
    for (int n = 1000; n <= 1300; ++n)
        if (!numbers.contains(n)) ++empty;
    if (empty) warnings << QString("%1 of the messages 1000 to 1300 hold no element").arg(empty);
}

} // namespace qiro::elements

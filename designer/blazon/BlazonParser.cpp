#include "blazon/BlazonParser.h"

#include <optional>

namespace qiro::blazon {

namespace {

// The quarter an ordinal or a number names ("1", "1er", "first"…), or 0.
int quarterNumber(const QString& plain)
{
    static const QHash<QString, int> words = {
        {QStringLiteral("1"), 1},       {QStringLiteral("1er"), 1},
        {QStringLiteral("1e"), 1},      {QStringLiteral("1st"), 1},
        {QStringLiteral("premier"), 1}, {QStringLiteral("first"), 1},
        {QStringLiteral("2"), 2},       {QStringLiteral("2e"), 2},
        {QStringLiteral("2eme"), 2},    {QStringLiteral("2nd"), 2},
        {QStringLiteral("2d"), 2},      {QStringLiteral("deuxieme"), 2},
        {QStringLiteral("second"), 2},  {QStringLiteral("3"), 3},
        {QStringLiteral("3e"), 3},      {QStringLiteral("3eme"), 3},
        {QStringLiteral("3rd"), 3},     {QStringLiteral("troisieme"), 3},
        {QStringLiteral("third"), 3},   {QStringLiteral("4"), 4},
        {QStringLiteral("4e"), 4},      {QStringLiteral("4eme"), 4},
        {QStringLiteral("4th"), 4},     {QStringLiteral("quatrieme"), 4},
        {QStringLiteral("fourth"), 4},
    };
    return words.value(plain, 0);
}

bool isDigits(const QString& s)
{
    if (s.isEmpty() || s.size() > 3) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

const LexiconEntry* firstOf(const QList<const LexiconEntry*>& entries, WordKind kind)
{
    for (const LexiconEntry* e : entries)
        if (e->kind == kind) return e;
    return nullptr;
}

int partitionTinctures(const QString& partition)
{
    return partition.startsWith(QStringLiteral("tiercé")) ? 3 : 2;
}

} // namespace

// One shield's worth of words, read left to right. Every element created
// becomes "the last one": the tinctures, lines, attitudes and details that
// follow belong to it, as they do in a blazon.
class BlazonParser::Reader {
public:
    Reader(const BlazonLexicon& lexicon, const QList<BlazonToken>& tokens, QStringList& unknown)
        : lexicon_(lexicon), t_(tokens), unknown_(unknown)
    {
    }

    Shield read(qsizetype from, qsizetype to)
    {
        for (i_ = from; i_ < to;) {
            const BlazonToken& tok = t_[i_];
            if (tok.separator()) {
                endDetails();
                count_ = 0;
                ++i_;
                continue;
            }
            const BlazonLexicon::Match m = lexicon_.match(t_, i_);
            if (m.length == 0 || i_ + m.length > to) {
                if (isDigits(tok.key)) {
                    count_ = tok.key.toInt();
                } else {
                    unplaced(i_, 1);
                }
                ++i_;
                continue;
            }
            const qsizetype at = i_;
            i_ += m.length;
            take(m.entries, at, m.length, to);
        }
        endDetails();
        if (!arrangement_.isEmpty()) unplaced(arrangementAt_.first, arrangementAt_.second);
        return s_;
    }

private:
    // Seme: the strewn charge, whose attitudes are said but not drawn.
    enum class Last { None, Field, Ordinary, Charge, Seme };

    bool fieldStarted() const
    {
        return !s_.field.partition.isEmpty() || !s_.field.tinctures.isEmpty();
    }
    bool fieldComplete() const
    {
        if (s_.field.partition.isEmpty()) return !s_.field.tinctures.isEmpty();
        return s_.field.tinctures.size() >= partitionTinctures(s_.field.partition);
    }

    // A phrase is reported as one entry, as typed ("d'or").
    void unplaced(qsizetype at, qsizetype n)
    {
        QString phrase;
        for (qsizetype k = at; k < at + n; ++k) {
            if (!phrase.isEmpty() && !phrase.endsWith(QLatin1Char('\'')))
                phrase += QLatin1Char(' ');
            phrase += t_[k].text;
        }
        unknown_ << phrase;
    }

    // Whether a tincture follows, after "de"/"of" (details: "armé de gueules",
    // "armed and langued azure").
    bool tinctureFollows(qsizetype j, qsizetype to) const
    {
        while (j < to) {
            const BlazonLexicon::Match m = lexicon_.match(t_, j);
            if (m.length == 0) return false;
            if (firstOf(m.entries, WordKind::Tincture)) return true;
            const LexiconEntry* c = firstOf(m.entries, WordKind::Connector);
            const LexiconEntry* d = firstOf(m.entries, WordKind::Detail);
            if (!d &&
                !(c && (c->french == QLatin1String("de") || c->french == QLatin1String("et") ||
                        c->french == QStringLiteral("de même"))))
                return false;
            if (c && c->french == QStringLiteral("de même")) return true;
            j += m.length;
        }
        return false;
    }

    const LexiconEntry* choose(const QList<const LexiconEntry*>& e, qsizetype next,
                               qsizetype to) const
    {
        if (!fieldStarted()) {
            for (const LexiconEntry* x : e)
                if (x->kind == WordKind::Partition || x->kind == WordKind::Tincture) return x;
        }
        const LexiconEntry* detail = firstOf(e, WordKind::Detail);
        const LexiconEntry* attitude = firstOf(e, WordKind::Attitude);
        const LexiconEntry* arrangement = firstOf(e, WordKind::Arrangement);
        if (detail && attitude) return tinctureFollows(next, to) ? detail : attitude;
        // "trois croix", "chargé de trois sautoirs": couped pieces, charges.
        const LexiconEntry* charge = firstOf(e, WordKind::Charge);
        if (charge && firstOf(e, WordKind::Ordinary) && (count_ > 1 || !on_.isEmpty()))
            return charge;
        if (arrangement && attitude)
            return last_ == Last::Charge && s_.charges.last().count == 1 ? attitude : arrangement;
        for (const LexiconEntry* x : e)
            if (x->kind != WordKind::Partition) return x;
        return e.first();
    }

    void take(const QList<const LexiconEntry*>& entries, qsizetype at, int length, qsizetype to)
    {
        const LexiconEntry* e = choose(entries, at + length, to);
        // "a": the French "à" and the English article at once.
        const LexiconEntry* one = firstOf(entries, WordKind::Number);
        if (e->kind == WordKind::Connector && e->french == QStringLiteral("à") && one) {
            connector(*e, at, length);
            count_ = 1;
            return;
        }
        if (e->kind != WordKind::Detail && e->kind != WordKind::Connector &&
            e->kind != WordKind::Tincture)
            endDetails();
        switch (e->kind) {
        case WordKind::Tincture:
            tincture(e->french, at, length);
            break;
        case WordKind::Partition:
            if (fieldStarted()) {
                unplaced(at, length);
            } else {
                s_.field.partition = e->french;
                last_ = Last::Field;
            }
            break;
        case WordKind::Ordinary: {
            Ordinary o;
            o.name = e->french;
            o.count = count_ > 0 ? count_ : 1;
            s_.ordinaries << o;
            last_ = Last::Ordinary;
            count_ = 0;
            break;
        }
        case WordKind::Charge:
            charge(e->french);
            break;
        case WordKind::Line:
            if (last_ == Last::Ordinary) {
                append(s_.ordinaries.last().line, e->french);
            } else if (last_ == Last::Field && !s_.field.partition.isEmpty()) {
                append(s_.field.line, e->french);
            } else if (last_ == Last::Charge) {
                append(s_.charges.last().attitude, e->french);
            } else {
                unplaced(at, length);
            }
            break;
        case WordKind::Attitude:
            if (last_ == Last::Seme) break;
            if (last_ == Last::Charge)
                append(s_.charges.last().attitude, e->french);
            else
                unplaced(at, length);
            break;
        case WordKind::Detail:
            if (last_ == Last::Charge || last_ == Last::Ordinary)
                details_ << PendingDetail{e->french, at, length};
            else
                unplaced(at, length);
            break;
        case WordKind::Arrangement:
            arrangement(e->french, at, length);
            break;
        case WordKind::Number:
            count_ = e->french.toInt();
            break;
        case WordKind::Connector:
            connector(*e, at, length);
            break;
        }
    }

    static void append(QString& to, const QString& word)
    {
        if (to.split(QLatin1Char(' ')).contains(word)) return;
        if (!to.isEmpty()) to += QLatin1Char(' ');
        to += word;
    }

    void tincture(const QString& word, qsizetype at, int length)
    {
        seen_ << word;
        if (seme_ && !s_.field.seme.isEmpty() && s_.field.semeTincture.isEmpty()) {
            s_.field.semeTincture = word;
            seme_ = false;
            return;
        }
        if (!fieldComplete()) {
            s_.field.tinctures << word;
            if (last_ == Last::None) last_ = Last::Field;
            return;
        }
        if (!details_.isEmpty()) {
            for (const PendingDetail& d : std::as_const(details_)) {
                if (last_ == Last::Charge) s_.charges.last().details << Detail{d.part, word};
            }
            details_.clear();
            // "au lion couronné de gueules": the lion is of gueules too.
            if (last_ == Last::Charge && s_.charges.last().tincture.isEmpty()) fillTinctures(word);
            return;
        }
        if (last_ == Last::Ordinary && s_.ordinaries.last().tincture.isEmpty()) {
            fillTinctures(word);
            if (hostNext_) {
                on_ = s_.ordinaries.last().name;
                accompanying_ = false;
                hostNext_ = false;
            }
            return;
        }
        if (last_ == Last::Charge && s_.charges.last().tincture.isEmpty()) {
            fillTinctures(word);
            if (hostNext_) {
                on_ = s_.charges.last().name;
                hostNext_ = false;
            }
            return;
        }
        unplaced(at, length);
    }

    // Every element still without a tincture takes the next one said: "une
    // étoile et un croissant d'or", "a fess between six crosses crosslet or".
    void fillTinctures(const QString& word)
    {
        for (Ordinary& o : s_.ordinaries)
            if (o.tincture.isEmpty()) o.tincture = word;
        for (ChargeGroup& c : s_.charges)
            if (c.tincture.isEmpty()) c.tincture = word;
    }

    void charge(const QString& name)
    {
        if (seme_ && s_.field.seme.isEmpty()) {
            s_.field.seme = name;
            last_ = Last::Seme;
            count_ = 0;
            return;
        }
        ChargeGroup g;
        g.count = count_ > 0 ? count_ : 1;
        g.name = name;
        g.on = on_;
        g.accompanying = accompanying_ && on_.isEmpty();
        g.arrangement = arrangement_;
        arrangement_.clear();
        s_.charges << g;
        last_ = Last::Charge;
        count_ = 0;
    }

    void arrangement(const QString& word, qsizetype at, int length)
    {
        if (last_ != Last::Charge && arrangement_.isEmpty()) arrangementAt_ = {at, length};
        QString& a = last_ == Last::Charge ? s_.charges.last().arrangement : arrangement_;
        if (count_ > 0) {
            // "deux en chef et une en pointe"
            if (!a.isEmpty()) a += QStringLiteral(" et ");
            a += QString::number(count_) + QLatin1Char(' ') + word;
            count_ = 0;
        } else if (a.isEmpty()) {
            a = word;
        } else {
            a += QLatin1Char(' ') + word;
        }
    }

    void connector(const LexiconEntry& e, qsizetype at, int length)
    {
        const QString& c = e.french;
        if (c == QStringLiteral("à")) {
            endDetails();
            if (!hostNext_) on_.clear();
            accompanying_ = false;
        } else if (c == QStringLiteral("chargé")) {
            endDetails();
            if (last_ == Last::Ordinary) {
                on_ = s_.ordinaries.last().name;
            } else if (last_ == Last::Charge) {
                on_ = s_.charges.last().name;
            } else {
                unplaced(at, length);
                return;
            }
            accompanying_ = false;
            count_ = 0;
        } else if (c == QStringLiteral("accompagné")) {
            endDetails();
            on_.clear();
            accompanying_ = true;
            count_ = 0;
        } else if (c == QStringLiteral("pièce")) {
            // "fascé d'or et d'azur de six pièces"; "de seize rais"
            if (last_ == Last::Field && count_ > 0) s_.field.pieces = count_;
            count_ = 0;
        } else if (c == QLatin1String("sur")) {
            hostNext_ = true;
        } else if (c == QStringLiteral("semé")) {
            seme_ = true;
        } else if (c == QStringLiteral("fleurdelisé")) {
            seme_ = true;
            s_.field.seme = QStringLiteral("fleur de lys");
        } else if (c == QStringLiteral("de même")) {
            if (seen_.isEmpty())
                unplaced(at, length);
            else
                tincture(seen_.last(), at, length);
        } else if (c == QLatin1String("du champ")) {
            if (s_.field.tinctures.isEmpty())
                unplaced(at, length);
            else
                tincture(s_.field.tinctures.first(), at, length);
        } else if (c == QLatin1String("du premier") || c == QLatin1String("du second")) {
            QStringList distinct;
            for (const QString& s : std::as_const(seen_))
                if (!distinct.contains(s)) distinct << s;
            const qsizetype n = c == QLatin1String("du premier") ? 0 : 1;
            if (n < distinct.size())
                tincture(distinct[n], at, length);
            else
                unplaced(at, length);
        }
        // The other joining words ("de", "et", "le", "rangé", "brochant"…)
        // carry nothing of their own.
    }

    // Details that never met their tincture are attitudes ("couronné").
    void endDetails()
    {
        for (const PendingDetail& d : std::as_const(details_)) {
            if (last_ == Last::Charge)
                append(s_.charges.last().attitude, d.part);
            else
                unplaced(d.at, d.length);
        }
        details_.clear();
    }

    struct PendingDetail {
        QString part;
        qsizetype at;
        int length;
    };

    const BlazonLexicon& lexicon_;
    const QList<BlazonToken>& t_;
    QStringList& unknown_;
    qsizetype i_ = 0;
    Shield s_;
    Last last_ = Last::None;
    int count_ = 0;
    QString on_;
    bool accompanying_ = false;
    bool hostNext_ = false;
    bool seme_ = false;
    QString arrangement_; // said before its charges ("chargé en cœur d'une coquille")
    std::pair<qsizetype, int> arrangementAt_;
    QList<PendingDetail> details_;
    QStringList seen_;
};

BlazonParser::BlazonParser(const BlazonLexicon& lexicon) : lexicon_(lexicon) {}

namespace {

struct QuarterMark {
    QList<int> quarters;
    qsizetype end = 0;
};

// "aux 1 et 4", "au 2", "1 and 4", "1st and 4th" at token at, followed by
// the quarter's own words (not by the end or a separator: "2 et 1" after a
// list of charges is an arrangement).
std::optional<QuarterMark> quarterMark(const QList<BlazonToken>& t, qsizetype at, bool needArticle)
{
    qsizetype j = at;
    bool article = false;
    if (j < t.size() && (t[j].plain == QLatin1String("au") || t[j].plain == QLatin1String("aux") ||
                         t[j].plain == QLatin1String("in") || t[j].plain == QLatin1String("the"))) {
        article = true;
        ++j;
    }
    if (needArticle && !article) return std::nullopt;
    QuarterMark m;
    while (j < t.size()) {
        const int q = quarterNumber(t[j].plain);
        if (q == 0) break;
        m.quarters << q;
        ++j;
        if (j + 1 < t.size() &&
            (t[j].plain == QLatin1String("et") || t[j].plain == QLatin1String("and") ||
             t[j].plain == QLatin1String(",")) &&
            quarterNumber(t[j + 1].plain) != 0)
            ++j;
    }
    if (m.quarters.isEmpty() || j >= t.size() || t[j].separator()) return std::nullopt;
    m.end = j;
    return m;
}

} // namespace

BlazonReading BlazonParser::read(const QString& text) const
{
    BlazonReading r;
    const QList<BlazonToken> t = BlazonLexicon::tokens(text);
    for (const BlazonToken& tok : t)
        if (!tok.separator()) ++r.words;

    // Quartered arms: "Écartelé : aux 1 et 4 …; aux 2 et 3 …".
    qsizetype first = 0;
    while (first < t.size() && t[first].separator())
        ++first;
    const BlazonLexicon::Match head = lexicon_.match(t, first);
    const LexiconEntry* quarterly = firstOf(head.entries, WordKind::Partition);
    if (quarterly && quarterly->french == QStringLiteral("écartelé")) {
        qsizetype j = first + head.length;
        while (j < t.size() && t[j].separator())
            ++j;
        if (auto mark = quarterMark(t, j, false)) {
            r.arms.quarters.resize(4);
            while (mark) {
                // The quarter runs to the next mark after a separator.
                qsizetype end = mark->end;
                std::optional<QuarterMark> next;
                for (; end < t.size(); ++end) {
                    if (!t[end].separator()) continue;
                    qsizetype k = end;
                    while (k < t.size() && t[k].separator())
                        ++k;
                    if ((next = quarterMark(t, k, false))) break;
                }
                QStringList unknown;
                Reader reader(lexicon_, t, unknown);
                const Shield s = reader.read(mark->end, end);
                r.unknown << unknown;
                for (int q : std::as_const(mark->quarters))
                    r.arms.quarters[q - 1] = s;
                mark = next;
            }
            return r;
        }
    }
    Reader reader(lexicon_, t, r.unknown);
    r.arms.quarters << reader.read(0, t.size());
    return r;
}

QStringList BlazonParser::describe(const ArmsDescription& arms)
{
    QStringList out;
    const auto shield = [&](const Shield& s) {
        QString field = QStringLiteral("field ");
        if (!s.field.seme.isEmpty())
            field += QStringLiteral("semé de ") + s.field.seme + QLatin1Char(' ');
        if (!s.field.partition.isEmpty()) field += s.field.partition + QLatin1Char(' ');
        field += s.field.tinctures.join(QLatin1Char(' '));
        if (!s.field.semeTincture.isEmpty()) field += QLatin1Char(' ') + s.field.semeTincture;
        out << field.trimmed();
        for (const Ordinary& o : s.ordinaries)
            for (int n = 0; n < o.count; ++n)
                out << (QStringLiteral("ordinary ") + o.name + QLatin1Char(' ') + o.tincture)
                           .trimmed();
        for (const ChargeGroup& c : s.charges) {
            QString line = QStringLiteral("charge %1 %2 %3").arg(c.count).arg(c.name, c.tincture);
            line = line.trimmed();
            if (!c.on.isEmpty()) line += QStringLiteral(" on ") + c.on;
            out << line;
        }
    };
    if (arms.quartered()) {
        out << QStringLiteral("field écartelé");
        for (int q = 0; q < 4; ++q) {
            out << QStringLiteral("quarter %1").arg(q + 1);
            shield(arms.quarters[q]);
        }
    } else {
        for (const Shield& s : arms.quarters)
            shield(s);
    }
    return out;
}

} // namespace qiro::blazon
